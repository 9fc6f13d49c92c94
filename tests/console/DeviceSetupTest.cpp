// Device set-up with the recording fakes: choosing the configuration (typed or browsed), opening,
// four images per capture, the first set shown, the lists and parameters read back, the three
// reported failures and re-selecting.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "console/SampleFolder.h"
#include "tests/console/ConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The path typed when the configuration is chosen again; tests check that device.SetConfigFile
// receives it unchanged.
constexpr const char* kOtherPath = "/opt/board/other.ini";

// Expected log tail after every set-up: each page is selected and shown on the display with its
// own number, then page 0 is selected again, which is why the tests find world().currentPage back
// at 0.
const std::vector<std::string> kShowFourPages = {
    "buffer.SelectPage(0)", "display0.ShowImage", "buffer.SelectPage(1)", "display1.ShowImage",
    "buffer.SelectPage(2)", "display2.ShowImage", "buffer.SelectPage(3)", "display3.ShowImage",
    "buffer.SelectPage(0)"};

// Tests run the console against the recording fakes and compare the fakes' call log with the
// expected order of set-up calls.
class DeviceSetupTest : public ConsoleTest {
protected:
    // The log from the first set-up call on (what initialisation did before is its own business).
    std::vector<std::string> SetUpCalls() const {
        // The log is shared with the fixture's sleep hook, so "Sleep(...)" entries appear in it
        // too.
        const std::vector<std::string>& log = components.world.log;
        // If the console never set the page count, find returns end and the result is empty rather
        // than a failure.
        auto first = std::find(log.begin(), log.end(), "buffer.SetPageCount(4)");
        // Returns a copy, so later calls by the console do not change what a test already holds.
        return {first, log.end()};
    }
    // head is taken by value so the caller's literal list can be extended and returned without a
    // separate copy.
    static std::vector<std::string> Concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    }
};

// Types into the configuration dialog's path edit; Japanese text arrives as an input method commits
// it, in one piece.
void TypeInto(platform::ModalWindow& window, const std::string& text) {
    // Takes the first QLineEdit found under the window; the configuration dialog is assumed to
    // hold exactly the one path edit.
    auto* edit = window.Window()->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // clear() then a single insert() replaces the text in one edit, as a committed input-method
    // string would, instead of key by key.
    edit->clear();
    edit->insert(QString::fromStdString(text));
}

// Used where the typed text must reach the edit unchanged; pressing OK ends the configuration
// dialog with that text.
ModalScript::Step TypeAndConfirm(const std::string& path) {
    return [path](platform::ModalWindow& window) {
        TypeInto(window, path);
        window.Press(IDOK);
    };
}

// ---- the usual way through -------------------------------------------------------------------------

TEST_F(DeviceSetupTest, AFirstStartOpensSetsFourCapturesAndShowsTheFourPages) {
    // Expected order: the page count is set before the path, Open is followed by the 350 ms
    // settling sleep, the simultaneous count is read and set to 4, then one capture is taken
    // before channel count, level, exposure and offset are read back.
    RunOpened([&](CQuadrellDlg& dialog) {
        EXPECT_THAT(SetUpCalls(),
                    ElementsAreArray(Concat({"buffer.SetPageCount(4)", std::string("device.SetConfigFile(") + kConfigPath + ")",
                                             "device.Open", "Sleep(350)", "device.GetSimultaneousCount",
                                             "device.SetSimultaneousCount(4)", "device.PrepareBuffer", "device.Capture",
                                             "device.GetChannelCount", "device.GetBinarizeLevel", "device.GetExposure",
                                             "device.GetOffset"},
                                            kShowFourPages)));
        CQuadrellDlgProbe probe(dialog);
        EXPECT_TRUE(probe.Opened());
        EXPECT_TRUE(probe.BinEnabled());
        EXPECT_TRUE(Enabled(dialog, IDC_GRAB));
        EXPECT_TRUE(Enabled(dialog, IDC_FREERUN));
        EXPECT_TRUE(Enabled(dialog, IDC_BINMODE));
        EXPECT_THAT(Entries(dialog, IDC_CHANNEL), ElementsAre("CH0-3", "CH4-7"));
        EXPECT_THAT(Entries(dialog, IDC_TRIGGER), ElementsAre("ノーマル", "内部トリガ(SW)", "外部トリガ(Ext)"));
        EXPECT_THAT(Entries(dialog, IDC_BINMODE), ElementsAre("無し", "1画素1bitで2値化", "1画素8bitで2値化(0/255)",
                                                              "1画素8bitで閾値以上を255に"));
        for (int list : {IDC_CHANNEL, IDC_TRIGGER, IDC_BINMODE}) EXPECT_EQ(Selected(dialog, list), 0) << list;
        // The fakes report level 128, 20000 µs and offset 5.
        EXPECT_EQ(Text(dialog, IDC_BINLEVEL_EDIT), "128");
        EXPECT_EQ(SliderPosition(dialog, IDC_SLIDER_BINLEVEL), 128);
        EXPECT_EQ(Text(dialog, IDC_EXPOSURE_EDIT), "20");
        EXPECT_EQ(SliderPosition(dialog, IDC_SLIDER_EXPOSURE), 20);
        EXPECT_EQ(Text(dialog, IDC_OFFSET_EDIT), "5");
        EXPECT_EQ(SliderPosition(dialog, IDC_SLIDER_OFFSET), 5);
        // Each slot shows the page with its own index from capture 1, the one capture taken during
        // set-up.
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_EQ(world().shownPage[slot], slot);
            EXPECT_EQ(world().shownCapture[slot], 1);
        }
        EXPECT_EQ(world().currentPage, 0);
    });
}

// Escape leaves the configuration dialog without a path: only the page count is set and the empty
// pages are shown, with no device call at all.
TEST_F(DeviceSetupTest, AFirstStartLeftWithEscapeOpensNothingButStillShowsThePages) {
    script.Then(Agree()).Then(PressKey(Qt::Key_Escape)).Then(Drive([&](CQuadrellDlg& dialog) {
        EXPECT_THAT(SetUpCalls(), ElementsAreArray(Concat({"buffer.SetPageCount(4)"}, kShowFourPages)));
        EXPECT_FALSE(CQuadrellDlgProbe(dialog).Opened());
        EXPECT_FALSE(Enabled(dialog, IDC_GRAB));
        EXPECT_FALSE(Enabled(dialog, IDC_FREERUN));
        // No device was opened, so the lists stay empty with no selection (-1) and the three edits
        // keep their initial 0.
        for (int list : {IDC_CHANNEL, IDC_TRIGGER, IDC_BINMODE}) {
            EXPECT_THAT(Entries(dialog, list), IsEmpty()) << list;
            EXPECT_EQ(Selected(dialog, list), -1) << list;
        }
        for (int edit : {IDC_OFFSET_EDIT, IDC_EXPOSURE_EDIT, IDC_BINLEVEL_EDIT}) EXPECT_EQ(Text(dialog, edit), "0") << edit;
        EXPECT_EQ(world().currentPage, 0);
    }));
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    // Closing the window must not close a device that was never opened.
    EXPECT_EQ(world().Count("device.Close"), 0);
}

// The log is cleared first, so what is compared is only what the re-select button does: page
// count, Close, the dialog, then the four pages.
TEST_F(DeviceSetupTest, ReselectCancelledClosesTheDeviceFirstAndKeepsTheLists) {
    std::vector<std::string> channels;
    script.Then(Agree()).Then(TypePath(kConfigPath)).Then(Drive([&](CQuadrellDlg& dialog) {
        channels = Entries(dialog, IDC_CHANNEL);
        world().ClearLog();
        Click(dialog, IDC_RESELECT_CONFIG);
        EXPECT_THAT(world().log, ElementsAreArray(Concat({"buffer.SetPageCount(4)", "device.Close"}, kShowFourPages)));
        EXPECT_FALSE(CQuadrellDlgProbe(dialog).Opened());
        EXPECT_FALSE(Enabled(dialog, IDC_GRAB));
        EXPECT_FALSE(Enabled(dialog, IDC_FREERUN));
        EXPECT_EQ(Entries(dialog, IDC_CHANNEL), channels);
        EXPECT_EQ(Entries(dialog, IDC_TRIGGER).size(), 3u);
        EXPECT_EQ(Text(dialog, IDC_EXPOSURE_EDIT), "20");
    }));
    // Runs while the configuration dialog is up, before CloseBox answers it, so it sees the state
    // in the middle of re-selecting.
    script.Then(Inspect(
        [&](platform::ModalWindow& window) {
            EXPECT_EQ(window.Caption(), "ビデオ設定ファイルの選択");
            EXPECT_EQ(Text(*window.Dialog(), IDC_CONFIG_PATH), "");  // the last path is not offered again
            // At this point the device is already closed and nothing else has been called yet.
            EXPECT_THAT(world().log, ElementsAre("buffer.SetPageCount(4)", "device.Close"));
            CWnd& console = *AfxGetMainWnd();
            EXPECT_FALSE(Enabled(console, IDC_GRAB));
            EXPECT_FALSE(Enabled(console, IDC_FREERUN));
        },
        CloseBox()));
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    // The one Close comes from re-selecting; after CloseBox the device is not open, so ending the
    // window adds none.
    EXPECT_EQ(world().Count("device.Close"), 1);  // not again when the window closes
}

// ---- choosing the file -----------------------------------------------------------------------------

TEST_F(DeviceSetupTest, BrowseFiltersIniFilesInTheSampleFolderAndCancelBringsBackTheLastChoice) {
    // An empty file is enough: the browse dialog only needs an existing file, and the fakes never
    // read it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string chosen = QDir(folder.path()).filePath("board.ini").toStdString();
    {
        QFile file(QString::fromStdString(chosen));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Checks each browse dialog on the way: open mode for an existing .ini file, starting in the
    // sample configuration folder.
    auto checkBrowseDialog = [](platform::ModalWindow& window) {
        auto* browse = qobject_cast<QFileDialog*>(window.Window());
        ASSERT_NE(browse, nullptr);
        EXPECT_EQ(browse->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(browse->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(browse->nameFilters(), QStringList{"ini file(*.ini)"});
        EXPECT_EQ(browse->defaultSuffix(), "ini");
        EXPECT_EQ(browse->directory().absolutePath(), QDir(QString::fromStdString(ConfigurationFolder())).absolutePath());
        // ChooseFile with a path that does not exist returns false and leaves the dialog open for
        // the following step.
        EXPECT_FALSE(window.ChooseFile("/no/such/folder/board.ini"));  // only an existing file is taken
    };

    // Each Press(IDC_BROWSE) below opens a browse dialog that takes the next script step, so the
    // three presses pair in order with Cancel, Choose(chosen) and Cancel.
    script.Then(Agree())
        .Then([&](platform::ModalWindow& window) {
            CDialog& config = *window.Dialog();
            TypeInto(window, "typed.ini");
            window.Press(IDC_BROWSE);  // cancelled: nothing was confirmed yet
            // Cancelling replaces the typed text with the last confirmed path, which is still
            // empty here.
            EXPECT_EQ(Text(config, IDC_CONFIG_PATH), "");
            window.Press(IDC_BROWSE);  // confirmed
            EXPECT_EQ(Text(config, IDC_CONFIG_PATH), chosen);
            TypeInto(window, "another.ini");
            window.Press(IDC_BROWSE);  // cancelled: the confirmed path comes back
            // Cancelling after a confirmed browse restores that path over the new typed text.
            EXPECT_EQ(Text(config, IDC_CONFIG_PATH), chosen);
            TypeInto(window, "not this one.ini");
            QWidget* focus = window.Window()->focusWidget();
            // Escape is sent to the focused widget when there is one, otherwise to the window; the
            // dialog still goes on with the browsed path, as the final check on SetConfigFile
            // shows.
            QTest::keyClick(focus != nullptr ? focus : window.Window(), Qt::Key_Escape);  // the browsed path still counts
        })
        .Then(Inspect(checkBrowseDialog, CancelFile()))
        .Then(Inspect(checkBrowseDialog, ChooseFile(chosen)))
        .Then(CancelFile())
        .Then(Drive([](CQuadrellDlg& dialog) { EXPECT_TRUE(CQuadrellDlgProbe(dialog).Opened()); }));
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    EXPECT_EQ(script.StepsLeft(), 0u);
    EXPECT_THAT(world().Calls("device.SetConfigFile"), ElementsAre("device.SetConfigFile(" + chosen + ")"));
}

// Every run builds a fresh dialog; ClearLog each time keeps Calls and Count limited to that run.
TEST_F(DeviceSetupTest, ATypedPathGoesToTheDeviceAsItIs) {
    // A missing folder, outer spaces, Japanese names with an upper-case extension and a bare
    // relative name: none is trimmed, checked or completed before reaching the device.
    for (const std::string path : {"/no/such/folder/board.ini", " spaced name .ini ", "設定/ボード.INI", "relative"}) {
        SCOPED_TRACE(path);
        world().ClearLog();
        script.Then(Agree()).Then(TypeAndConfirm(path)).Then(Drive([](CQuadrellDlg&) {}));
        RunConsole();
        EXPECT_THAT(world().Calls("device.SetConfigFile"), ElementsAre("device.SetConfigFile(" + path + ")"));
        EXPECT_EQ(world().Count("device.Open"), 1);
    }
    EXPECT_FALSE(script.AnyUnexpected());
}

// ---- what the device reports -----------------------------------------------------------------------

TEST_F(DeviceSetupTest, ADeviceAlreadyTakingFourImagesIsNotSetAgain) {
    // With the fake already reporting 4, the count is read once and the set call is skipped.
    world().simultaneousCount = 4;
    RunOpened([](CQuadrellDlg& dialog) { EXPECT_TRUE(CQuadrellDlgProbe(dialog).Opened()); });
    EXPECT_EQ(world().Count("device.GetSimultaneousCount"), 1);
    EXPECT_THAT(world().Calls("device.SetSimultaneousCount"), IsEmpty());
}

// The entry count is the reported channel count halved with truncation: 3 gives 1 entry, 8 gives
// 4, and -1, 0 and 1 give none; entry k reads CH(4k)-(4k+3).
TEST_F(DeviceSetupTest, TheInputGroupListHasAnEntryForEveryFourInputs) {
    const struct {
        int channelCount;
        std::vector<std::string> entries;
    } cases[] = {
        {-1, {}}, {0, {}}, {1, {}}, {2, {"CH0-3"}}, {3, {"CH0-3"}}, {4, {"CH0-3", "CH4-7"}},
        {8, {"CH0-3", "CH4-7", "CH8-11", "CH12-15"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.channelCount);
        world().channelCount = test.channelCount;
        RunOpened([&](CQuadrellDlg& dialog) {
            EXPECT_EQ(Entries(dialog, IDC_CHANNEL), test.entries);
            EXPECT_EQ(dialog.m_nChannel, 0);
            // An empty list has no selection (-1) while m_nChannel stays 0.
            EXPECT_EQ(Selected(dialog, IDC_CHANNEL), test.entries.empty() ? -1 : 0);
        });
    }
}

// The edit shows the microseconds divided by 1000 with truncation, while the slider stays within 1
// to 250: 999 µs gives edit 0 and slider 1, and 300000 µs gives edit 300 and slider 250.
TEST_F(DeviceSetupTest, ExposureIsReadBackInWholeMilliseconds) {
    const struct {
        std::int32_t microseconds;
        const char* edit;
        int slider;
        bool readable;  // an exchange from the controls accepts the edit's value
    } cases[] = {{999, "0", 1, true}, {250999, "250", 250, true}, {300000, "300", 250, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.microseconds);
        world().exposure = test.microseconds;
        RunOpened(
            [&](CQuadrellDlg& dialog) {
                EXPECT_EQ(Text(dialog, IDC_EXPOSURE_EDIT), test.edit);
                EXPECT_EQ(SliderPosition(dialog, IDC_SLIDER_EXPOSURE), test.slider);
                // Reading the controls back validates the edit against 0 to 250; for 300 this
                // shows the range box, answered by the PressOk that RunOpened queues when boxes is
                // 1.
                EXPECT_EQ(dialog.UpdateData(TRUE), test.readable ? TRUE : FALSE);
            },
            test.readable ? 0 : 1);
    }
    // Only the 300000 case produced a box over all three runs.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0], "0 から 250 までの整数を入力してください。");
}

// ---- failures --------------------------------------------------------------------------------------

TEST_F(DeviceSetupTest, AGuardedFailureIsReportedOnceAndLeavesListsAndDisplaysAsTheyWere) {
    // Both simultaneous-count operations share one message.
    const struct {
        const char* operation;
        const char* message;
    } cases[] = {
        {"device.Open", "ビデオデバイスのオープンに失敗しました｡"},
        {"device.GetSimultaneousCount", "同時取り込みの設定に失敗しました｡"},
        {"device.SetSimultaneousCount", "同時取り込みの設定に失敗しました｡"},
        {"device.Capture", "ビデオの取込に失敗しました｡"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.operation);
        // Failures set in an earlier round stay in the shared world, so all four are lifted before
        // the next case is armed.
        world().Lift("device.Open"), world().Lift("device.GetSimultaneousCount");
        world().Lift("device.SetSimultaneousCount"), world().Lift("device.Capture");
        const std::size_t boxesBefore = script.Boxes().size();
        script.Then(Agree()).Then(TypePath(kConfigPath)).Then(Drive([&](CQuadrellDlg& dialog) {
            const std::vector<std::string> channels = Entries(dialog, IDC_CHANNEL);
            const std::vector<int> shown(world().shownCapture, world().shownCapture + 4);
            // simultaneousCount 1 makes the console call SetSimultaneousCount, which it skips when
            // the device already reports 4, so that case can fail.
            world().Fail(test.operation, E_FAIL, 9);
            world().simultaneousCount = 1;
            world().ClearLog();
            Click(dialog, IDC_RESELECT_CONFIG);

            ASSERT_FALSE(world().log.empty());
            // rfind(op, 0) == 0 means the last log entry starts with the failing operation: the
            // console stopped right there.
            EXPECT_EQ(world().log.back().rfind(test.operation, 0), 0u) << world().log.back();  // nothing after it
            EXPECT_EQ(world().Count("device.Close"), 1);     // only the one before the dialog
            EXPECT_FALSE(CQuadrellDlgProbe(dialog).Opened());
            EXPECT_FALSE(Enabled(dialog, IDC_GRAB));
            EXPECT_FALSE(Enabled(dialog, IDC_FREERUN));
            EXPECT_EQ(Entries(dialog, IDC_CHANNEL), channels);
            EXPECT_EQ(Selected(dialog, IDC_CHANNEL), 0);
            EXPECT_EQ(Text(dialog, IDC_OFFSET_EDIT), "5");
            // The failure leaves the displays on the captures shown before it.
            EXPECT_EQ(std::vector<int>(world().shownCapture, world().shownCapture + 4), shown);
        }));
        // TypePath answers the configuration dialog opened by re-selecting; PressOk answers the
        // error box.
        script.Then(TypePath(kOtherPath)).Then(PressOk());
        RunConsole();
        EXPECT_EQ(script.StepsLeft(), 0u);
        ASSERT_EQ(script.Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(script.Boxes().back(), test.message);
        EXPECT_EQ(script.Seen().back().caption, "エラー");
        EXPECT_EQ(script.Seen().back().style, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK));
        EXPECT_EQ(world().Count("device.Close"), 1);  // closing the window closes nothing more
    }
    EXPECT_FALSE(script.AnyUnexpected());
}

// The capture failure at start-up leaves the console not opened; the PressOk queued after TypePath
// answers its box.
TEST_F(DeviceSetupTest, AfterAFailedCaptureTheNextReselectOpensAgainWithoutClose) {
    world().Fail("device.Capture", E_FAIL, 7, 1);
    script.Then(Agree()).Then(TypePath(kConfigPath)).Then(PressOk()).Then(Drive([&](CQuadrellDlg& dialog) {
        EXPECT_FALSE(CQuadrellDlgProbe(dialog).Opened());
        world().ClearLog();
        Click(dialog, IDC_RESELECT_CONFIG);
        const std::vector<std::string> calls = world().Calls("device.");
        ASSERT_GE(calls.size(), 2u);
        // Re-selecting goes straight to the new path and Open, with no Close for the device whose
        // capture failed.
        EXPECT_EQ(calls[0], std::string("device.SetConfigFile(") + kOtherPath + ")");
        EXPECT_EQ(calls[1], "device.Open");
        EXPECT_EQ(world().Count("device.Close"), 0);
        // Opened afterwards shows the second capture succeeded.
        EXPECT_TRUE(CQuadrellDlgProbe(dialog).Opened());
    }));
    script.Then(TypePath(kOtherPath));
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Boxes()[0], "ビデオの取込に失敗しました｡");
}

// A failing channel count gives its own box, but the device stays open and capture stays enabled.
TEST_F(DeviceSetupTest, AFailingChannelCountIsReportedWithTheDeviceLeftOpen) {
    script.Then(Agree()).Then(TypePath(kConfigPath)).Then(Drive([&](CQuadrellDlg& dialog) {
        const std::vector<std::string> channels = Entries(dialog, IDC_CHANNEL);
        world().Fail("device.GetChannelCount", E_FAIL, 3);
        world().ClearLog();
        Click(dialog, IDC_RESELECT_CONFIG);
        EXPECT_TRUE(dialog.IsRunning());
        // Nothing follows the failed read: the level, exposure and offset reads and the page
        // display are all skipped.
        EXPECT_EQ(world().log.back(), "device.GetChannelCount");
        EXPECT_TRUE(CQuadrellDlgProbe(dialog).Opened());
        EXPECT_TRUE(Enabled(dialog, IDC_GRAB));
        EXPECT_TRUE(Enabled(dialog, IDC_FREERUN));
        EXPECT_EQ(Entries(dialog, IDC_CHANNEL), channels);
    }));
    script.Then(TypePath(kOtherPath)).Then(PressOk());
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_EQ(script.Seen().back().caption, "エラー");
    EXPECT_NE(script.Boxes()[0].find("ICaptureDevice"), std::string::npos) << script.Boxes()[0];
    // 0x80004005 is the value of E_FAIL, the code given to Fail above.
    EXPECT_NE(script.Boxes()[0].find("0x80004005"), std::string::npos) << script.Boxes()[0];
}

}  // namespace
}  // namespace testing_support
