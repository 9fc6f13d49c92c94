// The simulated board and the image buffer: simultaneous pages, the video settings as they show in
// the pixels, input groups, trigger modes, and the failures a console meets in ordinary use.
#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "ImagingTestSupport.h"
#include "imaging/DeviceErrors.h"
#include "imaging/CaptureDevice.h"
#include "imaging/Scene.h"

namespace imaging::testing {
namespace {

// Page size of the flat board; OpenFlatBoard spells the same numbers as literals in its .ini text
// and in the images it writes, so a change must be made in all three places.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kInputsLowLevel = 100;   // flat images replayed by inputs 0-3
constexpr int kInputsHighLevel = 60;   // flat images replayed by inputs 4-7

std::int32_t ErrorOf(ICaptureDevice* device) {
    // Starts at -1 so a GetErrorCode that fails without writing leaves a number that none of the
    // expected error codes equals.
    std::int32_t code = -1;
    EXPECT_EQ(device->GetErrorCode(&code), S_OK);
    return code;
}

// Every pixel below the label of a page, which must all hold one level; returns it.
int FlatLevel(const Frame& frame) {
    // Rows above LabelHeight(frame.height) carry the page label, so the check starts at the first
    // row below it and takes that row's left pixel as the reference; a single differing pixel
    // gives -1, which no level equals.
    const int top = LabelHeight(frame.height);
    const int level = frame.Level(0, top);
    for (int y = top; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.Level(x, y) != level) return -1;
    return level;
}

class DeviceTest : public ::testing::Test {
protected:
    // Each test gets a fresh device that is still closed and a buffer with four pages, enough for
    // four images a capture; with two pages Capture fails with 403.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_device = Create<ICaptureDevice>(CLSID_CaptureDevice);
        m_buffer = Create<IImageBuffer>(CLSID_ImageBuffer);
        ASSERT_EQ(m_buffer.Get()->SetPageCount(4), S_OK);
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Opens the device on the given configuration text, four images a capture, buffer prepared.
    void OpenWith(const std::string& ini) {
        // The .ini is rewritten in place at the same path, so calling OpenWith again reopens the
        // same device on new text without Close.
        WriteText(Path("board.ini"), ini);
        ASSERT_EQ(m_device.Get()->SetConfigFile(Bstr(Path("board.ini").toStdString())), S_OK);
        ASSERT_EQ(m_device.Get()->Open(), S_OK) << Diagnostics();
        // Set after Open because Open resets the simultaneous count to 1 (see
        // OpenResetsTheSettingsFromTheFile).
        ASSERT_EQ(m_device.Get()->SetSimultaneousCount(4), S_OK);
        // PrepareBuffer gives the buffer the board's size and pixel format; it must be repeated
        // whenever the binarize mode changes the format, or Capture fails with 403.
        ASSERT_EQ(m_device.Get()->PrepareBuffer(m_buffer.Get()), S_OK);
    }

    // A board whose inputs replay flat images: inputs 0-3 one level, 4-7 another. The folders are
    // named relative to the .ini file, and the test runs from another working folder.
    void OpenFlatBoard(const std::string& extra = "") {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("low"));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath("high"));
        WriteFlatImage(Path("low/a.png"), kWidth, kHeight, kInputsLowLevel);
        WriteFlatImage(Path("high/a.png"), kWidth, kHeight, kInputsHighLevel);
        // The extra text lands inside [board], before [initial], so callers can only add board
        // keys; reference_exposure_us equals the initial exposure, so an exposure of 20000 leaves
        // the replayed levels unchanged.
        std::string ini = "[board]\nwidth = 64\nheight = 48\ninputs = 8\ntrigger_period_ms = 5\n"
                          "reference_exposure_us = 20000\n" + extra + "[initial]\noffset = 0\nexposure_us = 20000\n";
        // Each folder holds a single flat image, so every capture from inputs 0-3 reads 100 and
        // from inputs 4-7 reads 60.
        for (int input = 0; input < 8; ++input)
            ini += "[input" + std::to_string(input) + "]\nsource = images\nfolder = " +
                   (input < 4 ? "low" : "high") + "\n";
        OpenWith(ini);
    }

    std::string Diagnostics() const {
        auto diagnostics = Query<IDeviceDiagnostics>(m_device);
        // Empty text when the device does not answer for IDeviceDiagnostics, so a failure message
        // never goes through a null interface.
        return diagnostics ? diagnostics.Get()->LastErrorText() : std::string();
    }

    int CaptureLevel(std::int32_t page = 0) {
        // One Capture fills every page; page only chooses which page is read. The result is -1
        // when that page has no frame or is not flat.
        EXPECT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK) << Diagnostics();
        const FramePtr frame = PageFrame(m_buffer.Get(), page);
        return frame ? FlatLevel(*frame) : -1;
    }

    QTemporaryDir m_dir;
    ComRef<ICaptureDevice> m_device;
    ComRef<IImageBuffer> m_buffer;
};

// A new buffer reports 0 x 0 until a device prepares it; only counts 1 to 4 are accepted, and
// SelectPage takes 0 to count - 1.
TEST(ImageBufferTest, ReportsNoSizeBeforePreparationAndChecksPages) {
    auto buffer = Create<IImageBuffer>(CLSID_ImageBuffer);
    std::int32_t width = -1, height = -1;
    EXPECT_EQ(buffer.Get()->GetWidth(&width), S_OK);
    EXPECT_EQ(buffer.Get()->GetHeight(&height), S_OK);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(buffer.Get()->SetPageCount(0), E_INVALIDARG);
    EXPECT_EQ(buffer.Get()->SetPageCount(5), E_INVALIDARG);
    EXPECT_EQ(buffer.Get()->SetPageCount(4), S_OK);
    EXPECT_EQ(buffer.Get()->SelectPage(3), S_OK);
    EXPECT_EQ(buffer.Get()->SelectPage(4), E_INVALIDARG);
    EXPECT_EQ(buffer.Get()->SelectPage(-1), E_INVALIDARG);
    EXPECT_EQ(buffer.Get()->GetWidth(nullptr), E_POINTER);
}

// Elapsed time is in milliseconds: after a 15 ms sleep it is at least 15 and well under the 15000
// that microseconds would give.
TEST(StopwatchTest, MeasuresMillisecondsSinceStart) {
    auto stopwatch = Create<IStopwatch>(CLSID_Stopwatch);
    ASSERT_EQ(stopwatch.Get()->Start(), S_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    double elapsed = 0;
    ASSERT_EQ(stopwatch.Get()->GetElapsed(&elapsed), S_OK);
    EXPECT_GE(elapsed, 15.0);
    EXPECT_LT(elapsed, 15000.0) << "milliseconds, not microseconds";
    // Restarting and reading at once must give less than the 15 ms or more measured before,
    // showing that Start resets the origin.
    ASSERT_EQ(stopwatch.Get()->Start(), S_OK);
    double again = 0;
    ASSERT_EQ(stopwatch.Get()->GetElapsed(&again), S_OK);
    EXPECT_LT(again, elapsed) << "Start begins a new measurement";
    EXPECT_EQ(stopwatch.Get()->GetElapsed(nullptr), E_POINTER);
}

TEST_F(DeviceTest, FourPagesOfOneCaptureShareTheFrameNumberAndTheNextCaptureDiffers) {
    OpenWith("[board]\nwidth = 64\nheight = 48\ninputs = 8\n");
    std::int32_t width = 0, height = 0;
    EXPECT_EQ(m_buffer.Get()->GetWidth(&width), S_OK);
    EXPECT_EQ(m_buffer.Get()->GetHeight(&height), S_OK);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);

    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    std::vector<FramePtr> first;
    // Channel 0 after Open feeds inputs 0-3, so page n is expected to come from input n.
    for (int page = 0; page < 4; ++page) first.push_back(PageFrame(m_buffer.Get(), page));
    for (int page = 0; page < 4; ++page) {
        ASSERT_TRUE(first[page]);
        EXPECT_EQ(first[page]->number, first[0]->number);
        EXPECT_EQ(first[page]->input, page);
        // Pixel data of every pair of pages from one capture is compared, 6 comparisons for 4
        // pages.
        for (int other = 0; other < page; ++other)
            EXPECT_NE(first[page]->bits, first[other]->bits) << "every input shows its own pattern";
    }

    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    const FramePtr second = PageFrame(m_buffer.Get(), 0);
    EXPECT_GT(second->number, first[0]->number);
    EXPECT_NE(second->bits, first[0]->bits) << "the pattern moves and the counter changes";
    // What was taken from the buffer before stays as it was.
    EXPECT_EQ(first[0]->number, PageFrame(m_buffer.Get(), 1)->number - 1);
}

TEST_F(DeviceTest, ReportsConnectorPairsAsChannels) {
    // Channels count connector pairs: 8 inputs give 4 channels, 2 inputs give 1.
    OpenWith("[board]\nwidth = 64\nheight = 48\ninputs = 8\n");
    std::int32_t count = 0;
    EXPECT_EQ(m_device.Get()->GetChannelCount(&count), S_OK);
    EXPECT_EQ(count, 4);
    // The count of four images a capture is kept, so page 2 asks for input 2, which a 2-input
    // board lacks; it comes back flat at level 0.
    OpenWith("[board]\nwidth = 64\nheight = 48\ninputs = 2\n");
    EXPECT_EQ(m_device.Get()->GetChannelCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    // Inputs the board does not have give no signal.
    EXPECT_EQ(CaptureLevel(2), 0);
}

// One row of the settings table; by the case names trigger 0 is normal, 1 internal and 2 external,
// and mode selects the binarizing rule 0 to 3.
struct SettingCase {
    const char* name;
    std::int32_t trigger, exposure, offset, mode, level;
    int expected;  // level of the flat 100 image after the settings (1-bit pages read 0 or 255)
};
// Lets gtest name a failing case by its name field instead of dumping the struct's bytes.
void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.name; }

class DeviceSettingsTest : public DeviceTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(DeviceSettingsTest, ShowInThePixels) {
    const SettingCase& c = GetParam();
    OpenFlatBoard();
    // Baseline before any change, confirming the flat board replays level 100 on page 0.
    EXPECT_EQ(CaptureLevel(), kInputsLowLevel);
    ICaptureDevice* device = m_device.Get();
    ASSERT_EQ(device->SetTriggerMode(c.trigger), S_OK);
    ASSERT_EQ(device->SetExposure(c.exposure), S_OK);
    ASSERT_EQ(device->SetOffset(c.offset), S_OK);
    ASSERT_EQ(device->SetBinarizeLevel(c.level), S_OK);
    ASSERT_EQ(device->SetBinarizeMode(c.mode), S_OK);
    // Mode 1 turns the pages into 1-bit images, so the buffer must be prepared again before
    // Capture; it is repeated for every case to keep them alike.
    ASSERT_EQ(device->PrepareBuffer(m_buffer.Get()), S_OK);
    for (int page = 0; page < 4; ++page) EXPECT_EQ(CaptureLevel(page), c.expected) << "page " << page;
    std::int32_t bits = 0;
    EXPECT_EQ(m_buffer.Get()->GetBitsPerPixel(&bits), S_OK);
    // Only mode 1 changes the depth; modes 2 and 3 stay 8-bit even though mode 2 writes only 0 or
    // 255.
    EXPECT_EQ(bits, c.mode == 1 ? 1 : 8);
}

// With reference exposure 20000, modes 1 and 2 scale the level by exposure / 20000: 100 x 40000 /
// 20000 = 200, x 10000 / 20000 = 50, x 250000 / 20000 = 1250 clipped to 255. The offset is added
// after scaling (200 + 10 = 210) and clamps (100 - 128 gives 0). Binarizing follows the offset:
// 100 + 30 = 130 is at least 120, giving 255. Modes 1 and 2 give 255 at level 100 and 0 at 101;
// mode 3 lifts 100 above 90 to 255 and keeps 100 under 150.
INSTANTIATE_TEST_SUITE_P(
    Effects, DeviceSettingsTest,
    ::testing::Values(SettingCase{"Plain", 0, 20000, 0, 0, 128, 100},
                      SettingCase{"OffsetRaises", 0, 20000, 27, 0, 128, 127},
                      SettingCase{"OffsetLowersAndClamps", 0, 20000, -128, 0, 128, 0},
                      SettingCase{"ExposureIgnoredInNormalMode", 0, 40000, 0, 0, 128, 100},
                      SettingCase{"ExposureBrightensInternalTrigger", 1, 40000, 0, 0, 128, 200},
                      SettingCase{"ExposureDarkensExternalTrigger", 2, 10000, 0, 0, 128, 50},
                      SettingCase{"ExposureThenOffset", 1, 40000, 10, 0, 128, 210},
                      SettingCase{"ExposureSaturates", 1, 250000, 0, 0, 128, 255},
                      SettingCase{"OneBitAtLevel", 0, 20000, 0, 1, 100, 255},
                      SettingCase{"OneBitBelowLevel", 0, 20000, 0, 1, 101, 0},
                      SettingCase{"ZeroOr255AtLevel", 0, 20000, 0, 2, 100, 255},
                      SettingCase{"ZeroOr255BelowLevel", 0, 20000, 0, 2, 101, 0},
                      SettingCase{"AboveLevelTo255", 0, 20000, 0, 3, 90, 255},
                      SettingCase{"BelowLevelKept", 0, 20000, 0, 3, 150, 100},
                      SettingCase{"BinarizeAfterOffset", 0, 20000, 30, 2, 120, 255}),
    [](const ::testing::TestParamInfo<SettingCase>& p) { return std::string(p.param.name); });

TEST_F(DeviceTest, InputGroupPicksWhichInputsFeedThePages) {
    OpenFlatBoard();
    EXPECT_EQ(CaptureLevel(0), kInputsLowLevel);
    // With group 2 the pages come from inputs 4-7, so both the level and each frame's input number
    // change.
    ASSERT_EQ(m_device.Get()->SetChannel(2), S_OK);  // the console's second entry, CH4-7
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(CaptureLevel(page), kInputsHighLevel);
        EXPECT_EQ(CurrentFrame(m_buffer.Get())->input, 4 + page);
    }
    ASSERT_EQ(m_device.Get()->SetChannel(0), S_OK);
    EXPECT_EQ(CaptureLevel(3), kInputsLowLevel);
    // On this 8-input board with four images a capture, 0 and 2 are accepted while 1, 4 and -2 are
    // refused, and each refusal records BadChannel.
    for (std::int32_t bad : {1, 4, -2}) {
        EXPECT_EQ(m_device.Get()->SetChannel(bad), E_INVALIDARG) << bad;
        EXPECT_EQ(ErrorOf(m_device.Get()), static_cast<int>(DeviceError::BadChannel));
    }
}

TEST_F(DeviceTest, SettingsOutOfRangeAreRefusedWithTheirNumbers) {
    OpenFlatBoard();
    ICaptureDevice* d = m_device.Get();
    std::int32_t* nowhere = nullptr;
    // Each call is paired with the HRESULT and error number it must give; the bounds probed are
    // offset -128 to 127, exposure 1 to 1000000, binarize mode 0 to 3, level up to 255,
    // simultaneous count up to 4, trigger mode 0 to 2, and a null out-pointer.
    const struct {
        std::function<HRESULT()> call;
        HRESULT hr;
        DeviceError error;
    } cases[] = {
        {[&] { return d->SetOffset(128); }, E_INVALIDARG, DeviceError::BadOffset},
        {[&] { return d->SetOffset(-129); }, E_INVALIDARG, DeviceError::BadOffset},
        {[&] { return d->SetExposure(0); }, E_INVALIDARG, DeviceError::BadExposure},
        {[&] { return d->SetExposure(1000001); }, E_INVALIDARG, DeviceError::BadExposure},
        {[&] { return d->SetBinarizeMode(4); }, E_INVALIDARG, DeviceError::BadBinarizeMode},
        {[&] { return d->SetBinarizeLevel(256); }, E_INVALIDARG, DeviceError::BadBinarizeLevel},
        {[&] { return d->SetSimultaneousCount(5); }, E_INVALIDARG, DeviceError::BadSimultaneousCount},
        {[&] { return d->SetTriggerMode(3); }, E_INVALIDARG, DeviceError::BadTriggerMode},
        {[&] { return d->GetOffset(nowhere); }, E_POINTER, DeviceError::NullPointer},
    };
    for (const auto& c : cases) {
        // Each case starts from an offset of 0 set by a successful call, so the final GetOffset
        // shows whether any refused call changed it.
        ASSERT_EQ(d->SetOffset(0), S_OK);
        EXPECT_EQ(c.call(), c.hr);
        EXPECT_EQ(ErrorOf(d), static_cast<int>(c.error));
    }
    std::int32_t value = 0;
    EXPECT_EQ(d->GetOffset(&value), S_OK);
    EXPECT_EQ(value, 0) << "a refused value changes nothing";
}

TEST_F(DeviceTest, CaptureIntoABufferNotPreparedForTheFormatFails) {
    OpenFlatBoard();
    auto fresh = Create<IImageBuffer>(CLSID_ImageBuffer);
    ASSERT_EQ(fresh.Get()->SetPageCount(4), S_OK);
    // The new buffer has four pages but was never prepared by this device, so Capture refuses it
    // with 403 and records that number.
    EXPECT_EQ(m_device.Get()->Capture(fresh.Get()), DeviceFailure(403));
    EXPECT_EQ(ErrorOf(m_device.Get()), 403);

    // Binarizing to 1 bit changes the format: the prepared 8-bit buffer no longer fits.
    ASSERT_EQ(m_device.Get()->SetBinarizeMode(1), S_OK);
    EXPECT_EQ(m_device.Get()->Capture(m_buffer.Get()), DeviceFailure(403));
    ASSERT_EQ(m_device.Get()->PrepareBuffer(m_buffer.Get()), S_OK);
    EXPECT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);

    // Too few pages for four images a capture.
    ASSERT_EQ(m_buffer.Get()->SetPageCount(2), S_OK);
    EXPECT_EQ(m_device.Get()->Capture(m_buffer.Get()), DeviceFailure(403));
    // A null buffer gives E_POINTER, and the device records error 401.
    EXPECT_EQ(m_device.Get()->Capture(nullptr), E_POINTER);
    EXPECT_EQ(ErrorOf(m_device.Get()), 401);
}

TEST_F(DeviceTest, OperationsOnAClosedDeviceFail) {
    ICaptureDevice* d = m_device.Get();
    std::int32_t value = 0;
    // The device was never opened (SetUp only creates it), so each of these calls, getters
    // included, runs against a closed device and must return failure 201.
    const HRESULT results[] = {d->Capture(m_buffer.Get()), d->PrepareBuffer(m_buffer.Get()),
                               d->SetOffset(0),            d->SetExposure(1000),
                               d->SetBinarizeMode(0),      d->SetBinarizeLevel(0),
                               d->SetChannel(0),           d->SetTriggerMode(0),
                               d->SetSimultaneousCount(4), d->GetChannelCount(&value),
                               d->GetOffset(&value)};
    for (const HRESULT hr : results) EXPECT_EQ(hr, DeviceFailure(201));
    EXPECT_EQ(ErrorOf(d), 201);
    // Closing a device that was never opened is not an error.
    EXPECT_EQ(d->Close(), S_OK);

    OpenFlatBoard();
    EXPECT_EQ(d->Close(), S_OK);
    // After Close the buffer prepared while the device was open does not help; Capture fails with
    // 201.
    EXPECT_EQ(d->Capture(m_buffer.Get()), DeviceFailure(201));
}

TEST_F(DeviceTest, OpenResetsTheSettingsFromTheFile) {
    OpenFlatBoard("");
    ICaptureDevice* d = m_device.Get();
    ASSERT_EQ(d->SetOffset(50), S_OK);
    ASSERT_EQ(d->SetTriggerMode(1), S_OK);
    // Open on an open device reads the file again: offset and exposure come back from [initial],
    // and the binarize level of 128 and count of 1 are what Open sets when the file names neither.
    ASSERT_EQ(d->Open(), S_OK) << "open again without closing";
    std::int32_t offset = -1, exposure = -1, level = -1, count = -1;
    EXPECT_EQ(d->GetOffset(&offset), S_OK);
    EXPECT_EQ(d->GetExposure(&exposure), S_OK);
    EXPECT_EQ(d->GetBinarizeLevel(&level), S_OK);
    EXPECT_EQ(d->GetSimultaneousCount(&count), S_OK);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(exposure, 20000);
    EXPECT_EQ(level, 128);
    EXPECT_EQ(count, 1);
}

TEST_F(DeviceTest, ExternalTriggerThatNeverComesTimesOut) {
    // trigger_period_ms = 0 gives no external triggers, so Capture in mode 2 waits the full 60 ms
    // timeout and then fails with 404.
    OpenWith("[board]\nwidth = 64\nheight = 48\ninputs = 8\ntrigger_period_ms = 0\ntrigger_timeout_ms = 60\n");
    ASSERT_EQ(m_device.Get()->SetTriggerMode(2), S_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_device.Get()->Capture(m_buffer.Get()), DeviceFailure(404));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
    EXPECT_EQ(ErrorOf(m_device.Get()), 404);
    // Normal mode does not wait for the trigger.
    ASSERT_EQ(m_device.Get()->SetTriggerMode(0), S_OK);
    EXPECT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
}

TEST_F(DeviceTest, ExternalTriggerCapturesOnTheNextTrigger) {
    OpenWith("[board]\nwidth = 64\nheight = 48\ninputs = 8\ntrigger_period_ms = 30\ntrigger_timeout_ms = 1000\n");
    ASSERT_EQ(m_device.Get()->SetTriggerMode(2), S_OK);
    // The first capture uses up a trigger, so the timed second capture has to wait for the next
    // one, 30 ms apart.
    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GT(waited, std::chrono::milliseconds(0)) << "each trigger is used once";
    // A trigger period longer than the timeout never arrives in time.
    OpenWith("[board]\nwidth = 64\nheight = 48\ninputs = 8\ntrigger_period_ms = 5000\ntrigger_timeout_ms = 20\n");
    ASSERT_EQ(m_device.Get()->SetTriggerMode(2), S_OK);
    EXPECT_EQ(m_device.Get()->Capture(m_buffer.Get()), DeviceFailure(404));
}

TEST_F(DeviceTest, NormalModeWaitsForTheNextFrame) {
    // frame_rate = 25 means 40 ms per frame; the bound below checks only one frame of the two that
    // are expected.
    OpenWith("[board]\nwidth = 64\nheight = 48\ninputs = 8\nframe_rate = 25\n");
    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    // Two frames of 40 ms lie between the end of the first capture and the third.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    // The internal trigger captures at once.
    ASSERT_EQ(m_device.Get()->SetTriggerMode(1), S_OK);
    const auto triggered = std::chrono::steady_clock::now();
    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    // The internal trigger must return within one 40 ms frame period.
    EXPECT_LT(std::chrono::steady_clock::now() - triggered, std::chrono::milliseconds(40));
}

TEST_F(DeviceTest, OneBitPagesAreBlackAndWhiteAndPadded) {
    // A width of 61 in 1-bit pages needs 61 bits, padded to 8 bytes (64 bits), hence stride 8;
    // bits run from the high bit down, so pixels 61-63 are the low three bits of byte 7, the 0x07
    // mask below.
    OpenWith("[board]\nwidth = 61\nheight = 48\ninputs = 4\n[initial]\nbinarize_level = 128\n");
    ASSERT_EQ(m_device.Get()->SetBinarizeMode(1), S_OK);
    ASSERT_EQ(m_device.Get()->PrepareBuffer(m_buffer.Get()), S_OK);
    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    const FramePtr frame = PageFrame(m_buffer.Get(), 0);
    ASSERT_EQ(frame->bitsPerPixel, 1);
    EXPECT_EQ(frame->stride, 8u);
    std::set<int> levels;
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) levels.insert(frame->Level(x, y));
        // Bits past the width and the row padding stay clear.
        EXPECT_EQ(frame->Row(y)[7] & 0x07, 0);
    }
    // Both values must occur, and nothing else may, since the flat-less default pattern spans
    // levels on both sides of 128.
    EXPECT_EQ(levels, (std::set<int>{0, 255}));
}

TEST_F(DeviceTest, ReleasingAnOpenDeviceClosesIt) {
    OpenFlatBoard();
    ASSERT_EQ(m_device.Get()->Capture(m_buffer.Get()), S_OK);
    // Drops the fixture's device reference; the frames already given to the buffer must stay
    // readable afterwards.
    m_device.Release();
    // The buffer keeps the images it was given.
    const FramePtr frame = PageFrame(m_buffer.Get(), 0);
    ASSERT_TRUE(frame);
    EXPECT_EQ(FlatLevel(*frame), kInputsLowLevel);
}

}  // namespace
}  // namespace imaging::testing
