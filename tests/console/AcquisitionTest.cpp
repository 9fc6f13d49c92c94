// Grab, Freerun and the free-run tick, with the recording fakes.
#include <QElapsedTimer>

#include "tests/console/ConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class AcquisitionTest : public ConsoleTest {
protected:
    // Counts "device.Capture" entries in the fakes' shared log.
    int Captures() { return world().Count("device.Capture"); }

    // Starts free-run and waits for its first tick to reach the device.
    void StartFreerun(CQuadrellDlg& dialog) {
        const int before = Captures();
        Click(dialog, IDC_FREERUN);
        // PumpUntil returns false when it gives up, which ends the test here.
        ASSERT_TRUE(PumpUntil([&] { return Captures() > before; })) << "no tick reached the device";
    }

    // Stopped means the free-run flag is false, both buttons are enabled and the caption is back
    // to "Freerun". A further 150 ms with no new capture proves no timer remains.
    void ExpectStopped(CQuadrellDlg& dialog) {
        EXPECT_FALSE(CQuadrellDlgProbe(dialog).Freerun());
        EXPECT_TRUE(Enabled(dialog, IDC_GRAB));
        EXPECT_TRUE(Enabled(dialog, IDC_FREERUN));
        EXPECT_EQ(Text(dialog, IDC_FREERUN), "Freerun");
        // No timer left: nothing captures any more.
        const int before = Captures();
        Pump(150);
        EXPECT_EQ(Captures(), before);
    }

    // The log of one whole grab sequence.
    static std::vector<std::string> Sequence() {
        // The stopwatch starts before the capture and is read right after it. Pages 0 to 3 are
        // then each selected and shown on display n. Selecting page 0 last leaves page zero
        // current.
        return {"stopwatch.Start",    "device.Capture",       "stopwatch.GetElapsed", "buffer.SelectPage(0)",
                "display0.ShowImage", "buffer.SelectPage(1)", "display1.ShowImage",   "buffer.SelectPage(2)",
                "display2.ShowImage", "buffer.SelectPage(3)", "display3.ShowImage",   "buffer.SelectPage(0)"};
    }

    // The usual start with the main dialog driven by `actions`, then `after` for the windows
    // opened inside them.
    void RunWithSteps(std::function<void(CQuadrellDlg&)> actions, std::vector<ModalScript::Step> after) {
        // The terms are agreed to, the configuration path is typed, and then the main dialog is
        // driven. The `after` steps answer windows that the actions open. The script must meet no
        // unexpected window and must use up every step.
        script.Then(Agree()).Then(TypePath(kConfigPath)).Then(Drive(std::move(actions)));
        for (ModalScript::Step& step : after) script.Then(std::move(step));
        RunConsole();
        EXPECT_FALSE(script.AnyUnexpected());
        EXPECT_EQ(script.StepsLeft(), 0u);
    }

    // Boxes() holds only message-box texts, while Seen() lists every modal window. The loop
    // therefore counts message boxes alone to find the one at `index`, then checks its caption and
    // its exclamation-mark, OK-only style.
    void ExpectErrorBox(std::size_t index, const std::string& text) {
        ASSERT_GT(script.Boxes().size(), index);
        EXPECT_EQ(script.Boxes()[index], text);
        std::size_t seen = 0;
        for (const SeenWindow& window : script.Seen()) {
            if (window.kind != platform::ModalKind::MessageBox) continue;
            if (seen++ != index) continue;
            EXPECT_EQ(window.caption, "エラー");
            EXPECT_EQ(window.style, static_cast<unsigned>(MB_ICONEXCLAMATION | MB_OK));
        }
    }
};

TEST_F(AcquisitionTest, GrabAndTickRunTheSameSequenceAndLeavePageZeroCurrent) {
    RunOpened([&](CQuadrellDlg& dialog) {
        EXPECT_EQ(Text(dialog, IDC_ELAPSED), "") << "the first capture of set-up shows no time";
        world().ClearLog();
        // Starting from page 3 shows that the grab itself moves the current page back to 0.
        world().currentPage = 3;
        Click(dialog, IDC_GRAB);
        EXPECT_THAT(world().log, ElementsAreArray(Sequence()));
        EXPECT_EQ(world().currentPage, 0);
        EXPECT_EQ(Text(dialog, IDC_ELAPSED), "12.35ms");
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(world().shownPage[slot], slot);
            EXPECT_EQ(world().shownCapture[slot], world().captures);
        }

        // 1234.5 must appear as "1234.50ms", padded to two decimals.
        world().elapsed = 1234.5;
        world().ClearLog();
        StartFreerun(dialog);
        // Stopping right after the first tick keeps at least one whole tick at the front of the
        // log.
        Click(dialog, IDC_FREERUN);
        ASSERT_GE(world().log.size(), Sequence().size());
        EXPECT_THAT(std::vector<std::string>(world().log.begin(), world().log.begin() + 12),
                    ElementsAreArray(Sequence()));
        EXPECT_EQ(world().currentPage, 0);
        EXPECT_EQ(Text(dialog, IDC_ELAPSED), "1234.50ms");
    });
}

TEST_F(AcquisitionTest, FreerunThenStopReturnsExactlyToTheStoppedState) {
    RunOpened([&](CQuadrellDlg& dialog) {
        Click(dialog, IDC_FREERUN);
        EXPECT_TRUE(CQuadrellDlgProbe(dialog).Freerun());
        EXPECT_FALSE(Enabled(dialog, IDC_GRAB));
        EXPECT_EQ(Text(dialog, IDC_FREERUN), "Stop");
        const int before = Captures();
        ASSERT_TRUE(PumpUntil([&] { return Captures() >= before + 2; }));

        Click(dialog, IDC_FREERUN);
        ExpectStopped(dialog);
        // Stopped twice over: a second start and stop behaves the same.
        StartFreerun(dialog);
        Click(dialog, IDC_FREERUN);
        ExpectStopped(dialog);
    });
}

TEST_F(AcquisitionTest, AFailedGrabReportsOnlyANonZeroNumberAndStillShowsTheSet) {
    std::string lastCallUnderTheBox;
    RunWithSteps(
        [&](CQuadrellDlg& dialog) {
            // Number 0: no box, and the sequence goes on as after a good capture.
            world().Fail("device.Capture", E_FAIL, 0, 1);
            world().elapsed = 3.5;
            world().ClearLog();
            Click(dialog, IDC_GRAB);
            std::vector<std::string> expected = Sequence();
            expected.insert(expected.begin() + 2, "device.GetErrorCode");
            EXPECT_THAT(world().log, ElementsAreArray(expected));
            EXPECT_EQ(Text(dialog, IDC_ELAPSED), "3.50ms");
            EXPECT_TRUE(script.Boxes().empty());

            // A number: the box shows it, then the time is read and the set is shown.
            world().Fail("device.Capture", E_FAIL, 7, 1);
            world().elapsed = 480.0;
            world().ClearLog();
            Click(dialog, IDC_GRAB);
            EXPECT_THAT(world().log, ElementsAreArray(expected));
            EXPECT_EQ(Text(dialog, IDC_ELAPSED), "480.00ms");
            EXPECT_EQ(world().currentPage, 0);
            EXPECT_FALSE(CQuadrellDlgProbe(dialog).Freerun());
            EXPECT_TRUE(Enabled(dialog, IDC_GRAB));
        },
        {Inspect([&](platform::ModalWindow&) { lastCallUnderTheBox = world().log.back(); }, PressOk())});
    ASSERT_EQ(script.Boxes().size(), 1u);
    // The grab's box format differs from the tick's "取込エラー発生( n )".
    ExpectErrorBox(0, "取込エラー発生 ( 7,)");
    EXPECT_EQ(lastCallUnderTheBox, "device.GetErrorCode");
}

TEST_F(AcquisitionTest, AFailedTickAlwaysReportsThenStopsAndTheNextPressStartsAgain) {
    // A tick failure opens a box even for error number 0, unlike Grab. Free-run is still on while
    // the box is open and stops only after OK.
    bool freerunUnderTheBox = false;
    RunWithSteps(
        [&](CQuadrellDlg& dialog) {
            world().Fail("device.Capture", E_FAIL, 0, 1);
            Click(dialog, IDC_FREERUN);
            ASSERT_TRUE(PumpUntil([&] { return !script.Boxes().empty(); }));
            ExpectStopped(dialog);

            StartFreerun(dialog);
            EXPECT_TRUE(CQuadrellDlgProbe(dialog).Freerun());
            EXPECT_EQ(Text(dialog, IDC_FREERUN), "Stop");
            Click(dialog, IDC_FREERUN);
        },
        {Inspect(
            [&](platform::ModalWindow&) {
                freerunUnderTheBox =
                    CQuadrellDlgProbe(*dynamic_cast<CQuadrellDlg*>(AfxGetMainWnd())).Freerun();
            },
            PressOk())});
    ASSERT_EQ(script.Boxes().size(), 1u);
    ExpectErrorBox(0, "取込エラー発生( 0 )");
    EXPECT_TRUE(freerunUnderTheBox) << "free-run stops only once the box is closed";
}

TEST_F(AcquisitionTest, ATickForAnotherTimerOrWithTheDeviceClosedCallsNothing) {
    RunOpened([&](CQuadrellDlg& dialog) {
        world().ClearLog();
        // A timer id other than 1 is ignored. Id 1 is ignored while the device is marked closed
        // and captures once it is open again.
        Deliver(dialog, WM_TIMER, 2);
        EXPECT_THAT(world().log, IsEmpty());
        EXPECT_EQ(Text(dialog, IDC_ELAPSED), "");

        CQuadrellDlgProbe(dialog).SetOpened(false);
        Deliver(dialog, WM_TIMER, 1);
        EXPECT_THAT(world().log, IsEmpty());
        EXPECT_EQ(Text(dialog, IDC_ELAPSED), "");
        CQuadrellDlgProbe(dialog).SetOpened(true);

        Deliver(dialog, WM_TIMER, 1);  // the same message with the device open does capture
        EXPECT_THAT(world().log, ElementsAreArray(Sequence()));
    });
}

TEST_F(AcquisitionTest, ATickFailingAfterTheCaptureLeavesTheRestUndone) {
    RunWithSteps(
        [&](CQuadrellDlg& dialog) {
            Click(dialog, IDC_GRAB);
            const int earlier = world().captures;
            world().elapsed = 99.0;
            world().Fail("display2.ShowImage", E_FAIL, 0, 1);
            Click(dialog, IDC_FREERUN);
            ASSERT_TRUE(PumpUntil([&] { return !script.Boxes().empty(); }));
            // Only displays 0 and 1 received the new capture, and page 2 stays current. The field
            // keeps the earlier grab's "12.35ms" rather than "99.00ms", so the text is written
            // only after all four displays succeed.
            EXPECT_EQ(world().captures, earlier + 1);
            EXPECT_EQ(world().shownCapture[0], earlier + 1);
            EXPECT_EQ(world().shownCapture[1], earlier + 1);
            EXPECT_EQ(world().shownCapture[2], earlier);
            EXPECT_EQ(world().shownCapture[3], earlier);
            EXPECT_EQ(world().currentPage, 2);
            EXPECT_EQ(Text(dialog, IDC_ELAPSED), "12.35ms");
            ExpectStopped(dialog);
        },
        {PressOk()});
    ExpectErrorBox(0, "取込エラー発生( 0 )");
}

TEST_F(AcquisitionTest, ADeviceFailingEveryCaptureOpensOneBoxWhileTicksGoOn) {
    int capturesUnderTheBox = -1;
    RunWithSteps(
        [&](CQuadrellDlg& dialog) {
            // Without a count, every capture fails, with number 9.
            world().Fail("device.Capture", E_FAIL, 9);
            Click(dialog, IDC_FREERUN);
            ASSERT_TRUE(PumpUntil([&] { return !script.Boxes().empty(); }));
            ExpectStopped(dialog);
        },
        {Inspect(
            [&](platform::ModalWindow&) {
                // Ticks keep arriving while the box is open; none may capture or open a box.
                Pump(400);
                capturesUnderTheBox = Captures();
            },
            PressOk())});
    EXPECT_EQ(script.Boxes().size(), 1u);
    ExpectErrorBox(0, "取込エラー発生( 9 )");
    // Two captures in 400 ms of open box: set-up's capture and the single failed tick. The later
    // ticks neither capture nor open a second box.
    EXPECT_EQ(capturesUnderTheBox, 2) << "set-up's capture and the one failed tick";
}

// Free-run must stop before the configuration dialog appears. Grab is disabled under that dialog
// because set-up closed the device, and no tick may capture during it. Confirming the path runs
// set-up again, which captures once and does not restart the timer.
TEST_F(AcquisitionTest, ReselectStopsFreerunBeforeTheConfigurationDialogOpens) {
    CQuadrellDlg* main = nullptr;
    int capturesBefore = 0;
    RunWithSteps(
        [&](CQuadrellDlg& dialog) {
            main = &dialog;
            StartFreerun(dialog);
            Click(dialog, IDC_RESELECT_CONFIG);
            // Set-up captured once more; the timer did not come back.
            EXPECT_EQ(Captures(), capturesBefore + 1);
            EXPECT_TRUE(CQuadrellDlgProbe(dialog).Opened());
            ExpectStopped(dialog);
        },
        {Inspect(
            [&](platform::ModalWindow& window) {
                EXPECT_EQ(window.Kind(), platform::ModalKind::Dialog);
                EXPECT_FALSE(CQuadrellDlgProbe(*main).Freerun());
                EXPECT_EQ(Text(*main, IDC_FREERUN), "Freerun");
                EXPECT_FALSE(Enabled(*main, IDC_GRAB));  // set-up closed the device
                capturesBefore = Captures();
                Pump(200);
                EXPECT_EQ(Captures(), capturesBefore) << "a tick captured under the configuration dialog";
            },
            TypePath(kConfigPath))});
}

// A failed trigger-mode change opens a box but leaves free-run on. At least two captures must
// still happen within 1000 ms while the box is open.
TEST_F(AcquisitionTest, TicksGoOnUnderAnotherModalWindow) {
    int capturesUnder = 0;
    RunWithSteps(
        [&](CQuadrellDlg& dialog) {
            StartFreerun(dialog);
            world().Fail("device.SetTriggerMode", E_FAIL, 3, 1);
            Choose(dialog, IDC_TRIGGER, 1);
            EXPECT_TRUE(CQuadrellDlgProbe(dialog).Freerun());
            Click(dialog, IDC_FREERUN);
        },
        {Inspect(
            [&](platform::ModalWindow&) {
                const int before = Captures();
                EXPECT_TRUE(PumpUntil([&] { return Captures() >= before + 2; }, 1000));
                capturesUnder = Captures() - before;
            },
            PressOk())});
    EXPECT_THAT(script.Boxes(), ElementsAre("トリガーモードの変更はできませんでした 3"));
    EXPECT_GE(capturesUnder, 2);
}

}  // namespace
}  // namespace testing_support
