// The capture parameters: the three sliders and the three lists, with the recording fakes; and the
// trackbar itself, driven with real keys and mouse events.
#include <QApplication>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "platform/ui/Internal.h"
#include "platform/ui/Resources.h"
#include "tests/console/ConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Mouse events on a widget, one at a time, so a drag really holds the button while it moves.
void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // The event always names the left button as the one that changed, while `held` gives the
    // buttons down after it, so a release passes Qt::NoButton. sendEvent delivers synchronously,
    // so every scroll message the event causes has been handled before this returns.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Fills a style option with the slider's current state so the widget's own style reports where it
// draws the handle; clicks and drags aimed at its centre then land on the thumb, wherever the
// position or platform style puts it.
QRect ThumbOf(QSlider* slider) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.upsideDown = slider->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

// Drags the thumb by `pixels` to the right in a few moves.
void DragThumb(QSlider* slider, int pixels) {
    // The thumb's centre is taken once, before the press, so every move is measured from where the
    // drag began. With pixels = 40 the moves go to +10, +20, +30 and +40, and the release lands on
    // the last of them; integer division can leave early steps short for small values.
    const QPoint start = ThumbOf(slider).center();
    Mouse(slider, QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        Mouse(slider, QEvent::MouseMove, start + QPoint(pixels * step / 4, 0), Qt::LeftButton);
    Mouse(slider, QEvent::MouseButtonRelease, start + QPoint(pixels, 0), Qt::NoButton);
}

// ---- the trackbar on its own ------------------------------------------------------------------

constexpr UINT kTrackbarDialog = 32001;
constexpr int kTrackbar = 1001;

// One trackbar, 150 by 14 dialog units, at (5, 10) in a 160 by 40 popup; its id must match
// kTrackbar so DDX_Control and GetDlgItem find it.
const platform::DialogTemplate kTrackbarTemplate{
    kTrackbarDialog,
    "trackbar",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    0,
    160,
    40,
    "ＭＳ Ｐゴシック",
    9,
    {{kTrackbar, platform::ControlKind::Trackbar,
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | TBS_AUTOTICKS | TBS_BOTH, 0, "", 5, 10, 150, 14}}};

// operator== lets ElementsAre compare whole records, and PrintTo, found by gtest through
// argument-dependent lookup, prints them readably when a comparison fails.
struct Scroll {
    UINT code;
    UINT position;  // what the message carries
    int standing;   // where the trackbar stands when the message arrives
    bool operator==(const Scroll&) const = default;
};

void PrintTo(const Scroll& scroll, std::ostream* out) {
    *out << "{code " << scroll.code << ", position " << scroll.position << ", at " << scroll.standing << "}";
}

// A dialog holding one trackbar (range 0..100) that records every WM_HSCROLL it is sent.
class CTrackbarDlg : public CDialog {
public:
    CTrackbarDlg() : CDialog(kTrackbarDialog) {}
    CSliderCtrl m_slider;
    std::vector<Scroll> m_scrolls;

protected:
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, kTrackbar, m_slider); }
    // The base call runs first because it performs the data exchange that attaches m_slider to the
    // control; SetRange and SetPos before it would act on an unattached wrapper.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_slider.SetRange(0, 100);
        m_slider.SetPos(50);
        return TRUE;
    }
    // The position the control stands at is read when the message arrives, so the tests can tell
    // whether the trackbar moved before it notified or after.
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar) {
        EXPECT_EQ(scrollBar, &m_slider);
        m_scrolls.push_back({code, position, m_slider.GetPos()});
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTrackbarDlg, CDialog)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

class TrackbarTest : public ::testing::Test {
protected:
    // Runs the trackbar dialog and `actions` on its slider.
    void Run(const std::function<void(CTrackbarDlg&, QSlider*)>& actions) {
        // The template must be registered before DoModal, which looks the dialog up by
        // kTrackbarDialog.
        platform::RegisterDialogTemplate(&kTrackbarTemplate);
        ModalScript script;
        // The step runs once the modal window is up; closing it at the end is what lets DoModal
        // return.
        script.Then([&](platform::ModalWindow& window) {
            auto* dialog = dynamic_cast<CTrackbarDlg*>(window.Dialog());
            ASSERT_NE(dialog, nullptr);
            auto* slider = qobject_cast<QSlider*>(platform::WidgetOf(dialog->GetDlgItem(kTrackbar)));
            ASSERT_NE(slider, nullptr);
            actions(*dialog, slider);
            window.Close();
        });
        CTrackbarDlg dialog;
        dialog.DoModal();
        // Fails the test when a modal window appeared that no queued step expected.
        EXPECT_FALSE(script.AnyUnexpected());
    }
};

TEST_F(TrackbarTest, EachKeyMovesLikeThePlatformsTrackbarAndEndsWithEndTrack) {
    struct Case {
        Qt::Key key;
        UINT code;
        int to;
    };
    // From 50, page size 20 (a fifth of the range), line size 1; up and left go toward the minimum.
    const Case cases[] = {
        {Qt::Key_Right, TB_LINEDOWN, 51},    {Qt::Key_Down, TB_LINEDOWN, 51},
        {Qt::Key_Left, TB_LINEUP, 49},       {Qt::Key_Up, TB_LINEUP, 49},
        {Qt::Key_PageDown, TB_PAGEDOWN, 70}, {Qt::Key_PageUp, TB_PAGEUP, 30},
        {Qt::Key_Home, TB_TOP, 0},           {Qt::Key_End, TB_BOTTOM, 100},
    };
    Run([&](CTrackbarDlg& dialog, QSlider* slider) {
        for (const Case& c : cases) {
            // Each case starts again from 50 with an empty record, so no case depends on the one
            // before.
            dialog.m_slider.SetPos(50);
            dialog.m_scrolls.clear();
            slider->setFocus();
            QTest::keyClick(slider, c.key);
            // Every key gives exactly two messages: its own code, then TB_ENDTRACK. Both carry
            // position 0 and both see the trackbar already at its new place, e.g. PageDown from 50
            // stands at 70 when TB_PAGEDOWN arrives.
            EXPECT_THAT(dialog.m_scrolls, ElementsAre(Scroll{c.code, 0, c.to}, Scroll{TB_ENDTRACK, 0, c.to}))
                << c.key;
        }
        // At the end of the range a step still reports, and stays put.
        dialog.m_slider.SetPos(100);
        dialog.m_scrolls.clear();
        // From 100, Right cannot move, yet TB_LINEDOWN and TB_ENDTRACK are still sent with the
        // trackbar standing at 100.
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_THAT(dialog.m_scrolls, ElementsAre(Scroll{TB_LINEDOWN, 0, 100}, Scroll{TB_ENDTRACK, 0, 100}));
        // A key the trackbar does not use sends nothing.
        dialog.m_scrolls.clear();
        QTest::keyClick(slider, Qt::Key_A);
        EXPECT_THAT(dialog.m_scrolls, IsEmpty());
    });
}

TEST_F(TrackbarTest, MouseClicksInTheChannelPageAndDragsTrackThenEndTrack) {
    Run([&](CTrackbarDlg& dialog, QSlider* slider) {
        // A click in the channel right of the thumb: one page toward the maximum.
        const QRect thumb = ThumbOf(slider);
        // Three pixels in from the right edge, at the thumb's height, lies in the channel right of
        // a thumb at 50, so one page of 20 takes it to 70.
        const QPoint right(slider->width() - 3, thumb.center().y());
        Mouse(slider, QEvent::MouseButtonPress, right, Qt::LeftButton);
        Mouse(slider, QEvent::MouseButtonRelease, right, Qt::NoButton);
        EXPECT_THAT(dialog.m_scrolls, ElementsAre(Scroll{TB_PAGEDOWN, 0, 70}, Scroll{TB_ENDTRACK, 0, 70}));

        dialog.m_scrolls.clear();
        // The thumb now stands at 70, so x = 2 is still left of it and one page up brings it back
        // to 50.
        const QPoint left(2, thumb.center().y());
        Mouse(slider, QEvent::MouseButtonPress, left, Qt::LeftButton);
        Mouse(slider, QEvent::MouseButtonRelease, left, Qt::NoButton);
        EXPECT_THAT(dialog.m_scrolls, ElementsAre(Scroll{TB_PAGEUP, 0, 50}, Scroll{TB_ENDTRACK, 0, 50}));

        // A drag: the position while tracking, then where it was let go, then the end.
        dialog.m_scrolls.clear();
        // A fifth of the width moves the thumb about 20 of the 100 steps; the check only requires
        // that it passed 55.
        DragThumb(slider, slider->width() / 5);
        const int end = dialog.m_slider.GetPos();
        EXPECT_GT(end, 55);
        // At least one TB_THUMBTRACK, then TB_THUMBPOSITION and TB_ENDTRACK.
        ASSERT_GE(dialog.m_scrolls.size(), 3u);
        int previous = 50;
        // Every message before the last two is TB_THUMBTRACK, carrying the position it stands at,
        // each strictly beyond the one before, starting above 50.
        for (std::size_t i = 0; i + 2 < dialog.m_scrolls.size(); ++i) {
            const Scroll& track = dialog.m_scrolls[i];
            EXPECT_EQ(track.code, TB_THUMBTRACK);
            EXPECT_EQ(static_cast<int>(track.position), track.standing);
            EXPECT_GT(track.standing, previous);
            previous = track.standing;
        }
        EXPECT_EQ(dialog.m_scrolls[dialog.m_scrolls.size() - 2],
                  (Scroll{TB_THUMBPOSITION, static_cast<UINT>(end), end}));
        EXPECT_EQ(dialog.m_scrolls.back(), (Scroll{TB_ENDTRACK, 0, end}));

        // Taking the thumb and letting go where it stands still reports where it was let go.
        dialog.m_scrolls.clear();
        // The thumb has moved with the drag, so its rectangle is taken again; a press and release
        // without a move gives no TB_THUMBTRACK but still a TB_THUMBPOSITION at the spot.
        const QPoint onThumb = ThumbOf(slider).center();
        Mouse(slider, QEvent::MouseButtonPress, onThumb, Qt::LeftButton);
        Mouse(slider, QEvent::MouseButtonRelease, onThumb, Qt::NoButton);
        EXPECT_THAT(dialog.m_scrolls, ElementsAre(Scroll{TB_THUMBPOSITION, static_cast<UINT>(end), end},
                                                  Scroll{TB_ENDTRACK, 0, end}));
    });
}

// ---- the console's parameter controls ---------------------------------------------------------

class ParametersTest : public ConsoleTest {
protected:
    // After a set-up with the fakes, re-select and cancel: the device is closed again while the
    // lists are filled and m_bBinEnabled is true.
    void RunClosed(std::function<void(CQuadrellDlg&)> actions, int boxes = 0) {
        // The Escape step is queued before the click because the click opens the configuration
        // dialog modally and the script must answer it; cancelling leaves the device closed, and
        // the log is cleared so `actions` see only their own calls.
        RunOpened(
            [&](CQuadrellDlg& dialog) {
                script.Then(PressKey(Qt::Key_Escape));
                Click(dialog, IDC_RESELECT_CONFIG);
                ASSERT_FALSE(CQuadrellDlgProbe(dialog).Opened());
                ASSERT_TRUE(CQuadrellDlgProbe(dialog).BinEnabled());
                world().ClearLog();
                actions(dialog);
            },
            boxes);
    }
    std::vector<std::string> DeviceCalls() { return world().Calls("device."); }
};

struct SliderCase {
    int slider;
    int field;
    Qt::Key key;
    std::string call;  // sent for the key, once on the move and once more on TB_ENDTRACK
    std::string shown;
};

// The cases run in order on one dialog, so each starts where the previous left its slider:
// exposure goes to 1, then 250, then Left gives 249. The field shows the slider position, and the
// device receives exposure times 1000, so 249 is sent as 249000. The level starts at 128, so Right
// gives 129.
const SliderCase kSliderCases[] = {
    {IDC_SLIDER_EXPOSURE, IDC_EXPOSURE_EDIT, Qt::Key_Home, "device.SetExposure(1000)", "1"},
    {IDC_SLIDER_EXPOSURE, IDC_EXPOSURE_EDIT, Qt::Key_End, "device.SetExposure(250000)", "250"},
    {IDC_SLIDER_EXPOSURE, IDC_EXPOSURE_EDIT, Qt::Key_Left, "device.SetExposure(249000)", "249"},
    {IDC_SLIDER_OFFSET, IDC_OFFSET_EDIT, Qt::Key_Home, "device.SetOffset(-128)", "-128"},
    {IDC_SLIDER_OFFSET, IDC_OFFSET_EDIT, Qt::Key_Right, "device.SetOffset(-127)", "-127"},
    {IDC_SLIDER_OFFSET, IDC_OFFSET_EDIT, Qt::Key_End, "device.SetOffset(127)", "127"},
    {IDC_SLIDER_BINLEVEL, IDC_BINLEVEL_EDIT, Qt::Key_Right, "device.SetBinarizeLevel(129)", "129"},
    {IDC_SLIDER_BINLEVEL, IDC_BINLEVEL_EDIT, Qt::Key_Home, "device.SetBinarizeLevel(0)", "0"},
};

TEST_F(ParametersTest, EachSliderSendsItsPositionInTheDevicesUnitsOnMoveAndOnEndTrack) {
    RunOpened([&](CQuadrellDlg& dialog) {
        for (const SliderCase& c : kSliderCases) {
            world().ClearLog();
            Key(dialog, c.slider, c.key);
            // One call for the key's own code and an identical one for TB_ENDTRACK.
            EXPECT_THAT(world().log, ElementsAre(c.call, c.call)) << c.slider << " " << c.key;
            EXPECT_EQ(Text(dialog, c.field), c.shown);
        }
        // The members follow only the next exchange from the controls.
        EXPECT_EQ(dialog.m_nOffset, 5);
        EXPECT_EQ(dialog.m_nExposure, 20);
    });
}

TEST_F(ParametersTest, ADragSendsEveryPositionOnTheWayAndTheLastOneAgain) {
    RunOpened([&](CQuadrellDlg& dialog) {
        world().ClearLog();
        auto* slider = qobject_cast<QSlider*>(Item(dialog, IDC_SLIDER_OFFSET));
        ASSERT_NE(slider, nullptr);
        // A quarter of the width crosses many positions, so at least one tracking call precedes
        // the final three.
        DragThumb(slider, slider->width() / 4);
        const std::vector<std::string> sent = world().log;
        ASSERT_GE(sent.size(), 4u);
        const std::string last =
            "device.SetOffset(" + std::to_string(SliderPosition(dialog, IDC_SLIDER_OFFSET)) + ")";
        // Let go and the end of the action each send the final position; nothing is filtered.
        EXPECT_EQ(sent[sent.size() - 1], last);
        EXPECT_EQ(sent[sent.size() - 2], last);
        // The third from last comes from the last move, which DragThumb places at the same x as
        // the release, so it already carries the final position.
        EXPECT_EQ(sent[sent.size() - 3], last);
        EXPECT_EQ(Text(dialog, IDC_OFFSET_EDIT), std::to_string(SliderPosition(dialog, IDC_SLIDER_OFFSET)));
    });
}

TEST_F(ParametersTest, WithTheDeviceClosedSlidersChangeOnlyTheirFieldAndListsOnlyTheirMember) {
    RunClosed([&](CQuadrellDlg& dialog) {
        for (const SliderCase& c : kSliderCases) {
            Key(dialog, c.slider, c.key);
            EXPECT_EQ(Text(dialog, c.field), c.shown);
        }
        // Keys change only the edit fields while the device is closed; the members keep their
        // starting values 5, 20 and 128.
        EXPECT_EQ(dialog.m_nOffset, 5);
        EXPECT_EQ(dialog.m_nExposure, 20);
        EXPECT_EQ(dialog.m_nBinLevel, 128);

        // With the device closed a list choice still sets its member at once, and nothing reaches
        // the device.
        Choose(dialog, IDC_TRIGGER, 2);
        Choose(dialog, IDC_CHANNEL, 1);
        Choose(dialog, IDC_BINMODE, 3);
        EXPECT_EQ(dialog.m_nTrigger, 2);
        EXPECT_EQ(dialog.m_nChannel, 1);
        EXPECT_EQ(dialog.m_nBinMode, 3);
        EXPECT_THAT(world().log, IsEmpty());
    });
}

TEST_F(ParametersTest, TheBinarizationLevelIsSentOnlyOnceTheModeListIsFilled) {
    RunOpened([&](CQuadrellDlg& dialog) {
        // With m_bBinEnabled false the field follows the slider but no level is sent; once it is
        // true, the next Right from 129 sends 130 twice like any slider.
        CQuadrellDlgProbe(dialog).SetBinEnabled(false);
        world().ClearLog();
        Key(dialog, IDC_SLIDER_BINLEVEL, Qt::Key_Right);
        EXPECT_EQ(Text(dialog, IDC_BINLEVEL_EDIT), "129");
        EXPECT_THAT(world().log, IsEmpty());

        CQuadrellDlgProbe(dialog).SetBinEnabled(true);
        Key(dialog, IDC_SLIDER_BINLEVEL, Qt::Key_Right);
        EXPECT_THAT(world().log, ElementsAre("device.SetBinarizeLevel(130)", "device.SetBinarizeLevel(130)"));
    });
}

TEST_F(ParametersTest, InputGroupEntryISendsTwiceI) {
    // With eight inputs the list still offers four groups of four, and entry i sends SetChannel(2
    // * i), e.g. entry 3 sends 6. Choosing 2 twice sends twice, and a list sends once per choice,
    // unlike a slider.
    world().channelCount = 8;
    RunOpened([&](CQuadrellDlg& dialog) {
        ASSERT_THAT(Entries(dialog, IDC_CHANNEL), ElementsAre("CH0-3", "CH4-7", "CH8-11", "CH12-15"));
        for (int i : {1, 0, 3, 2, 2}) {
            world().ClearLog();
            Choose(dialog, IDC_CHANNEL, i);
            EXPECT_THAT(world().log, ElementsAre("device.SetChannel(" + std::to_string(2 * i) + ")"));
            EXPECT_EQ(dialog.m_nChannel, i);
        }
    });
}

TEST_F(ParametersTest, ARefusedTriggerChangeIsReportedWithTheDevicesNumberAndKept) {
    RunOpened(
        [&](CQuadrellDlg& dialog) {
            // Only the first SetTriggerMode fails: it is followed by GetErrorCode and a box ending
            // in the number reported, here 0. The member and the list selection still keep the
            // refused entry.
            world().Fail("device.SetTriggerMode", E_FAIL, 0, 1);
            world().ClearLog();
            Choose(dialog, IDC_TRIGGER, 2);
            EXPECT_THAT(world().log, ElementsAre("device.SetTriggerMode(2)", "device.GetErrorCode"));
            EXPECT_EQ(dialog.m_nTrigger, 2);
            EXPECT_EQ(Selected(dialog, IDC_TRIGGER), 2);

            world().ClearLog();
            Choose(dialog, IDC_TRIGGER, 2);  // the same entry again is sent again
            EXPECT_THAT(world().log, ElementsAre("device.SetTriggerMode(2)"));

            // The second failure reports 41, which the second box must show.
            world().Fail("device.SetTriggerMode", E_FAIL, 41, 1);
            Choose(dialog, IDC_TRIGGER, 1);
            EXPECT_EQ(dialog.m_nTrigger, 1);
        },
        2);
    // Both boxes use the error caption with an exclamation icon and a lone OK button.
    EXPECT_THAT(script.Boxes(), ElementsAre("トリガーモードの変更はできませんでした 0",
                                            "トリガーモードの変更はできませんでした 41"));
    for (const SeenWindow& window : script.Seen()) {
        if (window.kind != platform::ModalKind::MessageBox) continue;
        EXPECT_EQ(window.caption, "エラー");
        EXPECT_EQ(window.style, static_cast<unsigned>(MB_ICONEXCLAMATION | MB_OK));
    }
}

TEST_F(ParametersTest, ABinarizationModeChangePreparesTheBufferAndLeavesTheDisplays) {
    RunOpened(
        [&](CQuadrellDlg& dialog) {
            // A grab first puts a capture in the four displays, so it can be checked that mode
            // changes leave them alone.
            Click(dialog, IDC_GRAB);
            const int shown = world().captures;
            for (int mode : {1, 3, 0}) {
                world().ClearLog();
                Choose(dialog, IDC_BINMODE, mode);
                // A successful mode change is followed by PrepareBuffer, and the displays keep
                // showing the capture numbered `shown`.
                EXPECT_THAT(world().log, ElementsAre("device.SetBinarizeMode(" + std::to_string(mode) + ")",
                                                     "device.PrepareBuffer"));
                EXPECT_EQ(dialog.m_nBinMode, mode);
            }
            for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(world().shownCapture[slot], shown);
            // A refused mode leaves the buffer as it was.
            world().Fail("device.SetBinarizeMode", E_FAIL, 0, 1);
            world().ClearLog();
            // The refused mode logs no PrepareBuffer, yet the member takes the new value.
            Choose(dialog, IDC_BINMODE, 2);
            EXPECT_THAT(world().log, ElementsAre("device.SetBinarizeMode(2)"));
            EXPECT_EQ(dialog.m_nBinMode, 2);
        },
        1);  // the failure that no handler catches is reported once by the dispatcher
    ASSERT_THAT(script.Boxes(), SizeIs(1));
    // The single box comes from the dispatcher and names the device interface.
    EXPECT_NE(script.Boxes()[0].find("ICaptureDevice"), std::string::npos) << script.Boxes()[0];
}

TEST_F(ParametersTest, AnExposureOutOfRangeRefusesEveryListChangeUntilTheSliderMoves) {
    // 300000 is shown as 300 in the field while the slider stops at its maximum of 250.
    world().exposure = 300000;
    RunOpened(
        [&](CQuadrellDlg& dialog) {
            EXPECT_EQ(Text(dialog, IDC_EXPOSURE_EDIT), "300");
            EXPECT_EQ(SliderPosition(dialog, IDC_SLIDER_EXPOSURE), 250);
            world().ClearLog();
            // While the field holds 300 each list change is refused with a range box, three in
            // all, with no device call and every member still 0.
            Choose(dialog, IDC_TRIGGER, 1);
            Choose(dialog, IDC_CHANNEL, 1);
            Choose(dialog, IDC_BINMODE, 1);
            EXPECT_THAT(world().log, IsEmpty());
            EXPECT_EQ(dialog.m_nTrigger, 0);
            EXPECT_EQ(dialog.m_nChannel, 0);
            EXPECT_EQ(dialog.m_nBinMode, 0);

            // Left moves the slider to 249 and rewrites the field, which brings it back into
            // range, so the next trigger change reaches the device with no box.
            Key(dialog, IDC_SLIDER_EXPOSURE, Qt::Key_Left);
            EXPECT_EQ(Text(dialog, IDC_EXPOSURE_EDIT), "249");
            world().ClearLog();
            Choose(dialog, IDC_TRIGGER, 1);
            EXPECT_THAT(world().log, ElementsAre("device.SetTriggerMode(1)"));
        },
        3);
    EXPECT_THAT(script.Boxes(), SizeIs(3));
    EXPECT_THAT(script.Boxes(), Each(std::string("0 から 250 までの整数を入力してください。")));
}

}  // namespace
}  // namespace testing_support
