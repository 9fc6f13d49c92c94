// The sample configurations shipped with the console open and capture.
#include "ImagingTestSupport.h"
#include "imaging/CaptureDevice.h"

namespace imaging::testing {
namespace {

// One shipped configuration, with the width, height and channel count it must produce.
struct Sample {
    const char* file;
    int width, height, channels;
};
void PrintTo(const Sample& s, std::ostream* out) { *out << s.file; }

class SampleTest : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleTest, OpensAndCapturesFourPages) {
    const Sample& s = GetParam();
    auto device = Create<ICaptureDevice>(CLSID_CaptureDevice);
    auto buffer = Create<IImageBuffer>(CLSID_ImageBuffer);
    // Four pages are set on the buffer before the device prepares it and captures into it.
    ASSERT_EQ(buffer.Get()->SetPageCount(4), S_OK);
    // QUADRELL_SAMPLES_DIR is a string macro joined with the slash, giving the sample's full path.
    ASSERT_EQ(device.Get()->SetConfigFile(Bstr(std::string(QUADRELL_SAMPLES_DIR "/") + s.file)), S_OK);
    // On failure, the device's own error text is added to the message.
    ASSERT_EQ(device.Get()->Open(), S_OK) << Query<IDeviceDiagnostics>(device).Get()->LastErrorText();
    ASSERT_EQ(device.Get()->SetSimultaneousCount(4), S_OK);
    ASSERT_EQ(device.Get()->PrepareBuffer(buffer.Get()), S_OK);
    ASSERT_EQ(device.Get()->Capture(buffer.Get()), S_OK);
    // first keeps the first capture's page-0 frame alive, for comparison after the next capture.
    const FramePtr first = PageFrame(buffer.Get(), 0);
    ASSERT_EQ(device.Get()->Capture(buffer.Get()), S_OK);
    // Compares the bits member of page 0's frame before and after the second capture.
    EXPECT_NE(PageFrame(buffer.Get(), 0)->bits, first->bits) << "the picture changes from capture to capture";
    std::int32_t width = 0, height = 0, channels = 0;
    EXPECT_EQ(buffer.Get()->GetWidth(&width), S_OK);
    EXPECT_EQ(buffer.Get()->GetHeight(&height), S_OK);
    EXPECT_EQ(device.Get()->GetChannelCount(&channels), S_OK);
    EXPECT_EQ(width, s.width);
    EXPECT_EQ(height, s.height);
    EXPECT_EQ(channels, s.channels);
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleTest,
                         ::testing::Values(Sample{"default.ini", 640, 480, 4}, Sample{"fullhd.ini", 1920, 1080, 4},
                                           Sample{"replay.ini", 320, 240, 2}, Sample{"no-trigger.ini", 640, 480, 4},
                                           Sample{"single-pair.ini", 640, 480, 1}),
                         [](const ::testing::TestParamInfo<Sample>& p) {
                             // Test names allow only letters, digits and underscores:
                             // "single-pair.ini" becomes "single_pair", the part before the first
                             // dot with dashes turned into underscores.
                             std::string name = p.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace imaging::testing
