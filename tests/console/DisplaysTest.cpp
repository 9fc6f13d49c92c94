// The four displays as one group: the shared zoom that display slot 0 leads, the zoom buttons'
// bounds, the fit to slot 0's size, AScope and the two-by-two grid that follows the window's size.
#include <QRect>
#include <array>
#include <optional>

#include "platform/ui/Internal.h"
#include "tests/console/ConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture whose helpers check one value across all four display slots of the fake world; failures
// name the slot that differs.
class DisplaysTest : public ConsoleTest {
protected:
    // Compares each slot's zoom with EXPECT_DOUBLE_EQ, so exact half steps such as 0.5 or 10.5
    // must match.
    void ExpectZoomOnAll(double zoom) {
        for (int slot = 0; slot < 4; ++slot) EXPECT_DOUBLE_EQ(world().zoom[slot], zoom) << "slot " << slot;
    }
    // The value is 1 or 0, as the displays receive it through SetAScope.
    void ExpectAScopeOnAll(int on) {
        for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(world().ascope[slot], on) << "slot " << slot;
    }
};

// Slot order TL, TR, BL, BR; DisplayGeometry and Grid both index their arrays this way, so the two
// can be compared directly.
constexpr int kDisplays[4] = {IDC_DISPLAY_TL, IDC_DISPLAY_TR, IDC_DISPLAY_BL, IDC_DISPLAY_BR};

// Reads each display widget's geometry in slot order, for comparison with an array built by Grid.
std::array<QRect, 4> DisplayGeometry(CQuadrellDlg& dialog) {
    std::array<QRect, 4> rects;
    for (int slot = 0; slot < 4; ++slot) rects[slot] = Item(dialog, kDisplays[slot])->geometry();
    return rects;
}

// Where the grid puts the four displays for a client size, with the top-left display at (left, top).
std::array<QRect, 4> Grid(int cx, int cy, int left, int top) {
    // Half of the width to the right of the top-left display's left edge; for example, cx 1000 and
    // left 300 give 350, so the right column starts at 650.
    const int w2 = (cx - left) / 2;
    // Half of the whole client height, not of the height below top, so the bottom row starts at cy
    // / 2 wherever the top row begins; 700 gives 350.
    const int h2 = cy / 2;
    // Sizes below zero become 0; cx 340 with left 300 gives w2 20 and width 20 - 20 = 0.
    auto extent = [](int value) { return value < 0 ? 0 : value; };
    // Each display is 20 pixels smaller than its cell, and the bottom row takes cy - h2, so an odd
    // height goes to it: 701 gives rows of 330 and 331.
    return {QRect(left, top, extent(w2 - 20), extent(h2 - 20)), QRect(left + w2, top, extent(w2 - 20), extent(h2 - 20)),
            QRect(left, h2, extent(w2 - 20), extent(cy - h2 - 20)),
            QRect(left + w2, h2, extent(w2 - 20), extent(cy - h2 - 20))};
}

// Clicks the button the given number of times, once by default.
void Press(CQuadrellDlg& dialog, int id, int times = 1) {
    for (int i = 0; i < times; ++i) Click(dialog, id);
}

// One zoom scenario: button presses applied in order from zoom 1.0, then the zoom expected on all
// four slots and the expected enabled state of both buttons.
struct ZoomCase {
    const char* name;
    std::vector<std::pair<int, int>> presses;  // button, times
    double zoom;
    bool outEnabled;
    bool inEnabled;
};

// Each press changes the zoom by 0.5. One minus from 1.0 reaches 0.5 and disables minus. Eighteen
// plus presses reach 10.0 with both buttons still enabled. Nineteen reach 10.5 and disable plus.
TEST_F(DisplaysTest, ZoomButtonsMoveAllFourByHalfStepsAndStopAtTheirBounds) {
    const ZoomCase cases[] = {
        {"one minus from 1.0", {{IDC_ZOOM_OUT, 1}}, 0.5, false, true},
        {"eighteen plus from 1.0", {{IDC_ZOOM_IN, 18}}, 10.0, true, true},
        {"nineteen plus from 1.0", {{IDC_ZOOM_IN, 19}}, 10.5, true, false},
        {"plus re-enables minus", {{IDC_ZOOM_OUT, 1}, {IDC_ZOOM_IN, 1}}, 1.0, true, true},
        {"minus re-enables plus", {{IDC_ZOOM_IN, 19}, {IDC_ZOOM_OUT, 1}}, 10.0, true, true},
        {"x1 after the lower limit", {{IDC_ZOOM_OUT, 1}, {IDC_ZOOM_ONE, 1}}, 1.0, true, true},
        {"x1 after the upper limit", {{IDC_ZOOM_IN, 19}, {IDC_ZOOM_ONE, 1}}, 1.0, true, true},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake world puts all four slots back at zoom 1.0 before the next case opens the
        // console.
        components.world = fakes::FakeWorld();  // every case starts from zoom 1.0
        RunOpened([&](CQuadrellDlg& dialog) {
            for (const auto& [button, times] : c.presses) Press(dialog, button, times);
            ExpectZoomOnAll(c.zoom);
            EXPECT_EQ(Enabled(dialog, IDC_ZOOM_OUT), c.outEnabled);
            EXPECT_EQ(Enabled(dialog, IDC_ZOOM_IN), c.inEnabled);
        });
    }
}

// The console reads slot 0 back after setting it and hands the value slot 0 holds to the other
// three. It then sets the buttons from that held value, not from the value it asked for.
TEST_F(DisplaysTest, TheOtherThreeReceiveWhatSlotZeroHoldsAndTheButtonsFollowIt) {
    RunOpened([&](CQuadrellDlg& dialog) {
        // With a ceiling of 1.25, the fake slot 0 holds 1.25 when 1.5 is asked. The expected log
        // shows that slot 0 is read again before each other slot is set, and once more at the end
        // for the buttons.
        world().zoomCeiling = 1.25;
        // Clears the log so that the expectation below sees only the calls made by this click.
        world().ClearLog();
        Click(dialog, IDC_ZOOM_IN);
        EXPECT_THAT(world().log, ElementsAre("display0.GetZoom", "display0.SetZoom(1.5)", "display0.GetZoom",
                                             "display1.SetZoom(1.25)", "display0.GetZoom", "display2.SetZoom(1.25)",
                                             "display0.GetZoom", "display3.SetZoom(1.25)", "display0.GetZoom"));
        ExpectZoomOnAll(1.25);

        // Slot 0 holds 10.0 where 10.5 was asked for: "＋" stays enabled since the held zoom is the bound.
        Click(dialog, IDC_ZOOM_ONE);
        // After x1 the zoom is 1.0, so nineteen presses would ask for 10.5; the ceiling keeps slot
        // 0 at 10.0.
        world().zoomCeiling = 10.0;
        Press(dialog, IDC_ZOOM_IN, 19);
        ExpectZoomOnAll(10.0);
        // Plus stays enabled because the buttons follow the held 10.0, not the requested 10.5.
        EXPECT_TRUE(Enabled(dialog, IDC_ZOOM_IN));
    });
}

// A failing SetZoom on one slot stops the loop over the slots: the slots before it are updated and
// the slots after it are not.
TEST_F(DisplaysTest, AFailingDisplayStopsTheGroupWhereItFailed) {
    RunOpened([&](CQuadrellDlg& dialog) {
        // Moving from 1.0 to 0.5 disables minus, so the check below can show that the buttons are
        // not refreshed.
        Click(dialog, IDC_ZOOM_OUT);
        ASSERT_FALSE(Enabled(dialog, IDC_ZOOM_OUT));
        // Fails display2's SetZoom once with E_FAIL; the later arguments are the error number and
        // the count of failing calls.
        world().Fail("display2.SetZoom", E_FAIL, 0, 1);
        // The plus click asks for 1.0. Slots 0 and 1 take it, slot 2 fails and keeps 0.5, and slot
        // 3 is never reached and also keeps 0.5.
        Click(dialog, IDC_ZOOM_IN);
        EXPECT_DOUBLE_EQ(world().zoom[0], 1.0);
        EXPECT_DOUBLE_EQ(world().zoom[1], 1.0);
        EXPECT_DOUBLE_EQ(world().zoom[2], 0.5);
        EXPECT_DOUBLE_EQ(world().zoom[3], 0.5);
        EXPECT_FALSE(Enabled(dialog, IDC_ZOOM_OUT));  // the buttons are not updated after a failure
        // The failure ends only the handler; the dialog keeps running.
        EXPECT_TRUE(dialog.IsRunning());
    }, 1);
    // The only box is the dispatcher's report, which names the display interface.
    ASSERT_EQ(script.Boxes().size(), 1u);
    EXPECT_NE(script.Boxes()[0].find("IImageDisplay"), std::string::npos) << script.Boxes()[0];
}

// One fit scenario: slot 0's size, the buffer image's size, presses made before the fit, and the
// expected zoom.
struct FitCase {
    const char* name;
    QSize display;
    QSize image;
    std::vector<std::pair<int, int>> before;
    // A case without a zoom must leave the zoom and both buttons as they were.
    std::optional<double> zoom;  // none: the zoom stays as it was
};

// The fit zoom is the smaller of display/image width and display/image height. Examples: 330/640 =
// 0.515625 against 330/480 = 0.6875; 300/200 = 1.5 against 400/100 = 4; 600/16 = 37.5 is past the
// plus bound, yet both buttons end enabled.
TEST_F(DisplaysTest, FullFitsTheImageIntoSlotZeroAndSetsAllFour) {
    const FitCase cases[] = {
        {"wide image, width decides", {330, 330}, {640, 480}, {}, 0.515625},
        {"tie of both ratios", {330, 330}, {660, 660}, {{IDC_ZOOM_OUT, 1}}, 0.5},
        {"small image goes past the upper bound", {600, 600}, {16, 12}, {{IDC_ZOOM_IN, 19}}, 37.5},
        {"tall image, height decides", {400, 300}, {100, 200}, {}, 1.5},
        {"no width: nothing changes", {330, 330}, {0, 480}, {{IDC_ZOOM_OUT, 1}}, std::nullopt},
        {"no height: nothing changes", {330, 330}, {640, 0}, {{IDC_ZOOM_OUT, 1}}, std::nullopt},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        components.world = fakes::FakeWorld();
        // Sets the fake buffer's image size before the console opens; a 0 in either dimension
        // makes the fit do nothing.
        world().imageWidth = c.image.width();
        world().imageHeight = c.image.height();
        RunOpened([&](CQuadrellDlg& dialog) {
            for (const auto& [button, times] : c.before) Press(dialog, button, times);
            // Taken after the presses, so a no-change case compares against the state it actually
            // started from.
            const double before = world().zoom[0];
            const bool outBefore = Enabled(dialog, IDC_ZOOM_OUT);
            const bool inBefore = Enabled(dialog, IDC_ZOOM_IN);
            // Only slot 0's size counts: the others are made different on purpose.
            Item(dialog, IDC_DISPLAY_TL)->resize(c.display);
            // A 50 by 700 bottom-right display would give a different ratio, so a matching zoom
            // proves that only slot 0's size is used.
            Item(dialog, IDC_DISPLAY_BR)->resize(50, 700);
            world().ClearLog();
            Click(dialog, IDC_ZOOM_FIT);
            if (c.zoom) {
                ExpectZoomOnAll(*c.zoom);
                EXPECT_TRUE(Enabled(dialog, IDC_ZOOM_OUT));
                EXPECT_TRUE(Enabled(dialog, IDC_ZOOM_IN));
            } else {
                // A zero image dimension leads to no display call at all, not even a GetZoom.
                EXPECT_THAT(world().Calls("display"), IsEmpty());
                ExpectZoomOnAll(before);
                EXPECT_EQ(Enabled(dialog, IDC_ZOOM_OUT), outBefore);
                EXPECT_EQ(Enabled(dialog, IDC_ZOOM_IN), inBefore);
            }
        });
        // Fitting never shows a box, including when the image has no size.
        EXPECT_THAT(script.Boxes(), IsEmpty());
    }
}

// AScope follows the check box only when the dialog's fields validate; otherwise the box toggles
// and the displays are left alone.
TEST_F(DisplaysTest, AScopeFollowsTheCheckBoxOnlyAfterTheFieldsValidate) {
    RunOpened([&](CQuadrellDlg& dialog) {
        world().ClearLog();
        Click(dialog, IDC_ASCOPE);
        // One SetAScope per display, in slot order.
        EXPECT_THAT(world().Calls("display"), ElementsAre("display0.SetAScope(1)", "display1.SetAScope(1)",
                                                          "display2.SetAScope(1)", "display3.SetAScope(1)"));
        Click(dialog, IDC_ASCOPE);
        ExpectAScopeOnAll(0);
        Click(dialog, IDC_ASCOPE);
        ExpectAScopeOnAll(1);

        // 251 is outside the range the validation box asks for (0 to 250), so the next click fails
        // validation.
        dialog.SetDlgItemText(IDC_EXPOSURE_EDIT, "251");
        world().ClearLog();
        Click(dialog, IDC_ASCOPE);  // the box now shows off, the displays keep their AScope on
        EXPECT_THAT(world().Calls("display"), IsEmpty());
        ExpectAScopeOnAll(1);
        // The box now reads unchecked while all four displays still have AScope on.
        EXPECT_EQ(dialog.SendDlgItemMessage(IDC_ASCOPE, BM_GETCHECK), BST_UNCHECKED);

        // With a valid value, the first click checks the box again and the second unchecks it and
        // turns AScope off on all four.
        dialog.SetDlgItemText(IDC_EXPOSURE_EDIT, "25");
        Click(dialog, IDC_ASCOPE);
        Click(dialog, IDC_ASCOPE);
        ExpectAScopeOnAll(0);
    }, 1);
    // Exactly one validation box, for the 251.
    EXPECT_THAT(script.Boxes(), ElementsAre("0 から 250 までの整数を入力してください。"));
}

// Escape dismisses the window after the agreement, so the console runs with no opened device.
// Every zoom, fit, AScope and layout operation must still work and must make no device call.
TEST_F(DisplaysTest, EveryDisplayOperationWorksWithoutADevice) {
    script.Then(Agree()).Then(PressKey(Qt::Key_Escape)).Then(Drive([&](CQuadrellDlg& dialog) {
        ASSERT_FALSE(CQuadrellDlgProbe(dialog).Opened());
        world().ClearLog();
        Click(dialog, IDC_ZOOM_OUT);
        ExpectZoomOnAll(0.5);
        EXPECT_FALSE(Enabled(dialog, IDC_ZOOM_OUT));
        Press(dialog, IDC_ZOOM_IN, 3);
        ExpectZoomOnAll(2.0);
        Click(dialog, IDC_ZOOM_ONE);
        ExpectZoomOnAll(1.0);
        Click(dialog, IDC_ZOOM_FIT);  // the buffer has no image yet and reports 0 by 0
        ExpectZoomOnAll(1.0);
        Click(dialog, IDC_ASCOPE);
        ExpectAScopeOnAll(1);
        // Width and height travel in the low and high words of lParam, as WM_SIZE carries them.
        Deliver(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1000, 700));
        const int left = Item(dialog, IDC_DISPLAY_TL)->x();
        const int top = Item(dialog, IDC_DISPLAY_TL)->y();
        // The grid is laid out from wherever the top-left display currently sits.
        EXPECT_EQ(DisplayGeometry(dialog), Grid(1000, 700, left, top));
        EXPECT_THAT(world().Calls("device."), IsEmpty());
    }));
    // Runs the whole scripted session; the Drive step above executes inside it.
    RunConsole();
    EXPECT_FALSE(script.AnyUnexpected());
    EXPECT_THAT(script.Boxes(), IsEmpty());
}

// One layout scenario: client size, top-left position, and the four rectangles expected from it.
struct GridCase {
    const char* name;
    int cx, cy, left, top;
    std::array<QRect, 4> expected;
};

// In the narrow case, cx 340 and left 300 give w2 = 20, so every width clamps to 0 and the right
// column starts at 320.
TEST_F(DisplaysTest, TheGridSplitsTheClientAreaRightOfTheTopLeftDisplay) {
    const GridCase cases[] = {
        {"even split",
         1000, 700, 300, 18,
         {QRect(300, 18, 330, 330), QRect(650, 18, 330, 330), QRect(300, 350, 330, 330), QRect(650, 350, 330, 330)}},
        {"odd width and height",
         1001, 701, 300, 18,
         {QRect(300, 18, 330, 330), QRect(650, 18, 330, 330), QRect(300, 350, 330, 331), QRect(650, 350, 330, 331)}},
        {"no width left",
         340, 700, 300, 18,
         {QRect(300, 18, 0, 330), QRect(320, 18, 0, 330), QRect(300, 350, 0, 330), QRect(320, 350, 0, 330)}},
    };
    RunOpened([&](CQuadrellDlg& dialog) {
        QWidget* window = platform::WidgetOf(&dialog);
        for (const GridCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The odd 123 by 45 size shows that the layout keeps only the top-left display's
            // position and replaces its size.
            dialog.GetDlgItem(IDC_DISPLAY_TL)->MoveWindow(c.left, c.top, 123, 45);
            // Records every direct child that is not a display, to prove that resizing moves only
            // the four displays.
            std::vector<std::pair<QWidget*, QRect>> others;
            for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                bool isDisplay = false;
                for (int id : kDisplays) isDisplay = isDisplay || child == Item(dialog, id);
                if (!isDisplay) others.emplace_back(child, child->geometry());
            }
            world().ClearLog();
            Deliver(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.cx, c.cy));
            EXPECT_EQ(DisplayGeometry(dialog), c.expected);
            for (const auto& [child, rect] : others) EXPECT_EQ(child->geometry(), rect) << child->metaObject()->className();
            EXPECT_THAT(world().log, IsEmpty());  // no zoom is touched
        }
    });
}

// A minimise leaves the grid untouched, and a restore lays it out again for the window's real
// size.
TEST_F(DisplaysTest, MinimisingMovesNothingAndRestoringLaysTheGridOutAgain) {
    RunOpened([&](CQuadrellDlg& dialog) {
        QWidget* window = platform::WidgetOf(&dialog);
        // A grid for a size other than the window's, so that restoring visibly lays it out anew.
        Deliver(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(1000, 700));
        const std::array<QRect, 4> before = DisplayGeometry(dialog);
        ASSERT_EQ(before, Grid(1000, 700, before[0].x(), before[0].y()));

        // Minimises the real window and then delivers the minimise notice, which must leave the
        // geometry as it was.
        window->showMinimized();
        ASSERT_TRUE(dialog.IsIconic());
        Deliver(dialog, WM_SIZE, SIZE_MINIMIZED, 0);
        EXPECT_EQ(DisplayGeometry(dialog), before);

        // The pumped restore delivers a real size message, which lays the grid out for the
        // window's actual width and height.
        window->showNormal();
        Pump(20);
        ASSERT_FALSE(dialog.IsIconic());
        EXPECT_EQ(DisplayGeometry(dialog), Grid(window->width(), window->height(), before[0].x(), before[0].y()));
        // Differs from the 1000 by 700 grid only because the window's real size is not 1000 by
        // 700.
        EXPECT_NE(DisplayGeometry(dialog), before);
    });
}

}  // namespace
}  // namespace testing_support
