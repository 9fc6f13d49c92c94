// The four real displays on the dialog: the grid fills the window at any size, and AScope draws
// its waveform on all four.
#include <QDir>
#include <QRect>
#include <array>

#include "tests/console/RealConsoleFixture.h"

namespace testing_support {
namespace {

class DisplaysRealTest : public RealConsoleTest {};

constexpr int kDisplays[4] = {IDC_DISPLAY_TL, IDC_DISPLAY_TR, IDC_DISPLAY_BL, IDC_DISPLAY_BR};
const QRgb kWaveform = qRgb(0, 255, 0);  // the display's waveform colour; grey pictures never hold it

int PixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

int GreyLevels(const QImage& image) {
    std::array<bool, 256> seen{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) seen[static_cast<std::size_t>(qGray(image.pixel(x, y)))] = true;
    int levels = 0;
    for (bool level : seen) levels += level ? 1 : 0;
    return levels;
}

TEST_F(DisplaysRealTest, TheFourImagesFillTheWindowInTheGridAtAnySize) {
    RunWith("default.ini", [](CQuadrellDlg& dialog) {
        QWidget* window = platform::WidgetOf(&dialog);
        for (const QSize size : {QSize(1100, 760), QSize(1500, 980)}) {
            SCOPED_TRACE(size.width());
            window->resize(size);
            Pump(30);
            ASSERT_EQ(window->size(), size);
            const QRect topLeft = Item(dialog, IDC_DISPLAY_TL)->geometry();
            const int halfWidth = (size.width() - topLeft.left()) / 2;
            const int halfHeight = size.height() / 2;
            EXPECT_EQ(topLeft.size(), QSize(halfWidth - 20, halfHeight - 20));
            EXPECT_EQ(Item(dialog, IDC_DISPLAY_TR)->geometry(),
                      QRect(topLeft.left() + halfWidth, topLeft.top(), halfWidth - 20, halfHeight - 20));
            EXPECT_EQ(Item(dialog, IDC_DISPLAY_BL)->geometry(),
                      QRect(topLeft.left(), halfHeight, halfWidth - 20, size.height() - halfHeight - 20));
            const QRect bottomRight = Item(dialog, IDC_DISPLAY_BR)->geometry();
            // The grid reaches to 20 pixels (and the odd pixel of an odd width) from the window's edges.
            EXPECT_LE(size.width() - (bottomRight.right() + 1), 21);
            EXPECT_EQ(size.height() - (bottomRight.bottom() + 1), 20);
            for (int id : kDisplays) EXPECT_GT(GreyLevels(Shown(dialog, id)), 16) << id;  // a picture, not a blank
            const QString file = QDir::temp().filePath(QString("quadrell-grid-%1x%2.png").arg(size.width()).arg(size.height()));
            EXPECT_TRUE(window->grab().save(file));
        }
    });
}

TEST_F(DisplaysRealTest, AScopeDrawsTheWaveformOnAllFourOnlyWhileItIsOn) {
    RunWith("default.ini", [](CQuadrellDlg& dialog) {
        for (int id : kDisplays) EXPECT_EQ(PixelsOf(Shown(dialog, id), kWaveform), 0) << id;
        Click(dialog, IDC_ASCOPE);
        for (int id : kDisplays) {
            const QImage shown = Shown(dialog, id);
            // A line across the visible picture, one point per image column at least.
            EXPECT_GE(PixelsOf(shown, kWaveform), shown.width() / 2) << id;
            if (id == IDC_DISPLAY_TL) {
                EXPECT_TRUE(shown.save(QDir::temp().filePath("quadrell-ascope.png")));
            }
        }
        Click(dialog, IDC_ASCOPE);
        for (int id : kDisplays) EXPECT_EQ(PixelsOf(Shown(dialog, id), kWaveform), 0) << id;
    });
}

}  // namespace
}  // namespace testing_support
