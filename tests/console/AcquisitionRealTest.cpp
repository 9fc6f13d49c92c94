// Grab, free-run and the capture parameters with the real imaging components and the default
// sample board (640 x 480, moving test patterns, eight inputs).
#include <QAbstractScrollArea>
#include <QRegularExpression>
#include <set>

#include "imaging/Frame.h"
#include "imaging/Scene.h"
#include "tests/console/RealConsoleFixture.h"

namespace testing_support {
namespace {

// Slot order is TL, TR, BL, BR. With the first input group, slot n shows input n; with the second
// group it shows input 4 + n.
const int kDisplays[4] = {IDC_DISPLAY_TL, IDC_DISPLAY_TR, IDC_DISPLAY_BL, IDC_DISPLAY_BR};

class AcquisitionRealTest : public RealConsoleTest {
protected:
    using Pictures = std::vector<QImage>;

    // One picture per display, in slot order.
    static Pictures ShownAll(CQuadrellDlg& dialog) {
        Pictures pictures;
        for (int id : kDisplays) pictures.push_back(Shown(dialog, id));
        return pictures;
    }

    // Where the image's top-left pixel lands in a display's picture: the scroll area's viewport.
    // The sample's images are larger than a display, so at zoom 1 they start at its corner.
    static QRect ImageArea(CQuadrellDlg& dialog, int id) {
        // The display may itself be a scroll area or may contain one. If it is neither, the whole
        // display rectangle is used.
        QWidget* display = Item(dialog, id);
        auto* area = qobject_cast<QAbstractScrollArea*>(display);
        if (area == nullptr) area = display->findChild<QAbstractScrollArea*>();
        if (area == nullptr) return display->rect();
        QWidget* view = area->viewport();
        // The viewport's origin is mapped into display coordinates so that it matches pixel
        // positions in the picture Shown returns.
        return {view->mapTo(display, QPoint(0, 0)), view->size()};
    }

    // Grey levels shown inside the image area, below the label.
    static std::set<int> Levels(CQuadrellDlg& dialog, int id) {
        const QImage picture = Shown(dialog, id);
        // The top LabelHeight(480) + 1 rows are dropped so the label's own paper and ink don't
        // count. Every third row is then sampled across its full width.
        const QRect area = ImageArea(dialog, id).adjusted(0, imaging::LabelHeight(480) + 1, 0, 0);
        std::set<int> levels;
        for (int y = area.top(); y <= area.bottom(); y += 3)
            for (int x = area.left(); x <= area.right(); ++x) levels.insert(qGray(picture.pixel(x, y)));
        return levels;
    }

    static double Mean(CQuadrellDlg& dialog, int id) {
        const QImage picture = Shown(dialog, id);
        // The same area as Levels, but sampled on every second row and every second column.
        const QRect area = ImageArea(dialog, id).adjusted(0, imaging::LabelHeight(480) + 1, 0, 0);
        double sum = 0;
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2) sum += qGray(picture.pixel(x, y)), ++count;
        return sum / count;
    }

    // True when the display shows the label of this input: "CH<n>" in the board's font, in the
    // image's top-left corner (the frame counter after it is not compared).
    static bool ShowsInput(CQuadrellDlg& dialog, int id, int input) {
        // The reference label is drawn on a blank 640 x 480 8-bit frame with the board's paper and
        // ink. Its first 40 columns over the label's height are then compared pixel by pixel.
        imaging::Frame expected;
        expected.Reshape(640, 480, 8);
        imaging::DrawLabel(expected, "CH" + std::to_string(input), imaging::kLabelPaper, imaging::kLabelInk);
        const QImage picture = Shown(dialog, id);
        const QPoint origin = ImageArea(dialog, id).topLeft();
        const int width = 40;  // the margin and "CHn" at twice the font's size, up to the counter
        for (int y = 0; y < imaging::LabelHeight(480); ++y)
            for (int x = 0; x < width; ++x)
                if (qGray(picture.pixel(origin + QPoint(x, y))) != expected.Level(x, y)) return false;
        return true;
    }

    static bool IsCaptureTime(const std::string& text) {
        // Exactly two decimals followed by "ms". For example, "12.35ms" matches, while "12.3ms"
        // and "12.35 ms" do not.
        static const QRegularExpression time(QStringLiteral("^\\d+\\.\\d\\dms$"));
        return time.match(QString::fromStdString(text)).hasMatch();
    }
};

TEST_F(AcquisitionRealTest, GrabShowsFourNewImagesAndTheCaptureTime) {
    // The elapsed field stays empty until the first grab. After the grab, every display must
    // differ from before and show its own input's label.
    RunWith("default.ini", [&](CQuadrellDlg& dialog) {
        EXPECT_EQ(Text(dialog, IDC_ELAPSED), "");
        const Pictures before = ShownAll(dialog);
        Click(dialog, IDC_GRAB);
        const Pictures after = ShownAll(dialog);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_NE(after[slot], before[slot]) << slot;
            EXPECT_TRUE(ShowsInput(dialog, kDisplays[slot], slot)) << slot;
        }
        EXPECT_TRUE(IsCaptureTime(Text(dialog, IDC_ELAPSED))) << Text(dialog, IDC_ELAPSED);
    });
}

TEST_F(AcquisitionRealTest, FreerunKeepsTheDisplaysMovingUntilStop) {
    RunWith("default.ini", [&](CQuadrellDlg& dialog) {
        Click(dialog, IDC_FREERUN);
        // 150 ms lets the first tick land before the first comparison.
        Pump(150);
        Pictures previous = ShownAll(dialog);
        std::set<std::string> times{Text(dialog, IDC_ELAPSED)};
        for (int round = 0; round < 3; ++round) {
            Pump(200);  // several ticks, also on a busy machine
            const Pictures now = ShownAll(dialog);
            for (int slot = 0; slot < 4; ++slot)
                EXPECT_NE(now[slot], previous[slot]) << "round " << round << " slot " << slot;
            previous = now;
            times.insert(Text(dialog, IDC_ELAPSED));
        }
        for (const std::string& time : times) EXPECT_TRUE(IsCaptureTime(time)) << time;
        // With at least two distinct times, the field is shown to be rewritten on each tick.
        EXPECT_GE(times.size(), 2u) << "the capture time never changed";

        Click(dialog, IDC_FREERUN);
        // After the second click, 200 ms of pumping must leave the pictures and the time
        // unchanged, which proves the timer has stopped.
        const Pictures stopped = ShownAll(dialog);
        const std::string time = Text(dialog, IDC_ELAPSED);
        Pump(200);
        EXPECT_EQ(ShownAll(dialog), stopped);
        EXPECT_EQ(Text(dialog, IDC_ELAPSED), time);
    });
}

TEST_F(AcquisitionRealTest, TheOffsetMakesTheNextImageBrighterOrDarker) {
    RunWith("default.ini", [&](CQuadrellDlg& dialog) {
        Click(dialog, IDC_GRAB);
        const double plain = Mean(dialog, IDC_DISPLAY_TL);
        // End and Home move the slider to its extremes. Each extreme must shift the mean of the
        // next grab by more than 60 grey levels from the plain image.
        Key(dialog, IDC_SLIDER_OFFSET, Qt::Key_End);
        Click(dialog, IDC_GRAB);
        const double bright = Mean(dialog, IDC_DISPLAY_TL);
        Key(dialog, IDC_SLIDER_OFFSET, Qt::Key_Home);
        Click(dialog, IDC_GRAB);
        const double dark = Mean(dialog, IDC_DISPLAY_TL);
        EXPECT_GT(bright, plain + 60) << plain << " " << bright;
        EXPECT_LT(dark, plain - 60) << plain << " " << dark;
    });
}

TEST_F(AcquisitionRealTest, BinarizationModeOneShowsBlackAndWhiteFromTheNextCapture) {
    RunWith("default.ini", [&](CQuadrellDlg& dialog) {
        Click(dialog, IDC_GRAB);
        EXPECT_GT(Levels(dialog, IDC_DISPLAY_TL).size(), 2u) << "the plain image already black and white";
        Choose(dialog, IDC_BINMODE, 1);
        Key(dialog, IDC_SLIDER_BINLEVEL, Qt::Key_PageUp);  // some level below the middle
        // Changing the mode and level alone must not redraw anything. Only the next grab shows
        // pure 0 and 255.
        const Pictures unchanged = ShownAll(dialog);
        Click(dialog, IDC_GRAB);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_NE(Shown(dialog, kDisplays[slot]), unchanged[slot]) << slot;
            EXPECT_EQ(Levels(dialog, kDisplays[slot]), (std::set<int>{0, 255})) << slot;
        }
    });
}

TEST_F(AcquisitionRealTest, TheSecondInputGroupShowsTheOtherFourInputs) {
    RunWith("default.ini", [&](CQuadrellDlg& dialog) {
        // Two entries, one per group of four inputs. Choosing index 1 must show inputs 4 to 7 and
        // none of 0 to 3, and index 0 must restore 0 to 3.
        ASSERT_EQ(Entries(dialog, IDC_CHANNEL), (std::vector<std::string>{"CH0-3", "CH4-7"}));
        Choose(dialog, IDC_CHANNEL, 1);
        Click(dialog, IDC_GRAB);
        for (int slot = 0; slot < 4; ++slot) {
            EXPECT_TRUE(ShowsInput(dialog, kDisplays[slot], 4 + slot)) << slot;
            EXPECT_FALSE(ShowsInput(dialog, kDisplays[slot], slot)) << slot;
        }
        Choose(dialog, IDC_CHANNEL, 0);
        Click(dialog, IDC_GRAB);
        for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(ShowsInput(dialog, kDisplays[slot], slot)) << slot;
    });
}

}  // namespace
}  // namespace testing_support
