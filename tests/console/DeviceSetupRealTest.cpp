// Device set-up with the real imaging components and the shipped default configuration.
#include <set>

#include "tests/console/RealConsoleFixture.h"

namespace testing_support {
namespace {

using ::testing::ElementsAre;

class DeviceSetupRealTest : public RealConsoleTest {};

// More than a handful of distinct colours: a picture, not an empty or uniform control.
bool HasPicture(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 16; y += 3)
        for (int x = 0; x < image.width() && colours.size() < 16; x += 3) colours.insert(image.pixel(x, y));
    return colours.size() >= 16;
}

TEST_F(DeviceSetupRealTest, TheDefaultBoardShowsFourDifferentLiveImagesAndItsValues) {
    RunWith("default.ini", [](CQuadrellDlg& dialog) {
        ASSERT_TRUE(CQuadrellDlgProbe(dialog).Opened());
        EXPECT_TRUE(Enabled(dialog, IDC_GRAB));
        EXPECT_TRUE(Enabled(dialog, IDC_FREERUN));

        const int controls[4] = {IDC_DISPLAY_TL, IDC_DISPLAY_TR, IDC_DISPLAY_BL, IDC_DISPLAY_BR};
        QImage shown[4];
        for (int slot = 0; slot < 4; ++slot) {
            shown[slot] = Shown(dialog, controls[slot]);
            EXPECT_TRUE(HasPicture(shown[slot])) << slot;
        }
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) EXPECT_NE(shown[a], shown[b]) << a << " and " << b;

        // Eight inputs: two groups of four.
        EXPECT_THAT(Entries(dialog, IDC_CHANNEL), ElementsAre("CH0-3", "CH4-7"));
        EXPECT_EQ(Entries(dialog, IDC_TRIGGER).size(), 3u);
        EXPECT_EQ(Entries(dialog, IDC_BINMODE).size(), 4u);
        for (int list : {IDC_CHANNEL, IDC_TRIGGER, IDC_BINMODE}) EXPECT_EQ(Selected(dialog, list), 0) << list;

        // The board's initial values: offset 0, 20000 µs, level 128.
        EXPECT_EQ(Text(dialog, IDC_OFFSET_EDIT), "0");
        EXPECT_EQ(SliderPosition(dialog, IDC_SLIDER_OFFSET), 0);
        EXPECT_EQ(Text(dialog, IDC_EXPOSURE_EDIT), "20");
        EXPECT_EQ(SliderPosition(dialog, IDC_SLIDER_EXPOSURE), 20);
        EXPECT_EQ(Text(dialog, IDC_BINLEVEL_EDIT), "128");
        EXPECT_EQ(SliderPosition(dialog, IDC_SLIDER_BINLEVEL), 128);
    });
    EXPECT_TRUE(script.Boxes().empty());
}

}  // namespace
}  // namespace testing_support
