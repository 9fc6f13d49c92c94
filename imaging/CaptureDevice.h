// The simulated four-channel capture board. Open reads the configuration file (DeviceConfig.h) and
// loads the image sources; a capture then renders what the four inputs of the selected input group
// see, through the board's video settings:
//
//   level = scene level x exposure / reference exposure   (trigger modes 1 and 2 only)
//         + offset                                         (clamped to 0..255)
//   binarization mode 0: level as it is
//                     1: 1 bit per pixel, set where level >= binarization level (1-bit pages)
//                     2: 255 where level >= binarization level, else 0 (8-bit pages)
//                     3: 255 where level >= binarization level, else the level (8-bit pages)
//
// Trigger modes: 0 normal (a capture waits for the next frame of the board's frame rate),
// 1 internal software trigger (captures at once), 2 external trigger (waits for the next simulated
// trigger, or fails with TriggerTimeout once the timeout has passed). SetChannel takes the input
// group as the console sends it (list index x 2): value c selects inputs 2c .. 2c+3 for pages 0..3.
// Inputs beyond the board's last one give no signal (scene level 0). GetChannelCount reports
// connector pairs, that is inputs / 2. Error numbers: DeviceErrors.h.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/Interfaces.h"
#include "imaging/DeviceConfig.h"
#include "imaging/DeviceErrors.h"
#include "imaging/Frame.h"
#include "platform/com/ComObject.h"

namespace imaging {

// Not for the console: tells why the last operation failed, in words (with the line of the
// configuration file where there is one). Tools and tests ask for it.
struct IDeviceDiagnostics : IUnknown {
    static constexpr IID kIid{0x5a3e81c4, 0x27d9, 0x4f61, {0xb0, 0x4e, 0x1d, 0x93, 0x6c, 0x2a, 0x58, 0x11}};
    static constexpr const char* kName = "IDeviceDiagnostics";
    virtual std::string LastErrorText() const = 0;
};

class CaptureDevice final : public ComObject<ICaptureDevice, IDeviceDiagnostics> {
public:
    CaptureDevice();

    HRESULT SetConfigFile(BSTR path) override;
    HRESULT Open() override;
    HRESULT Close() override;
    HRESULT GetErrorCode(std::int32_t* code) override;
    HRESULT GetChannelCount(std::int32_t* count) override;
    HRESULT Capture(IImageBuffer* buffer) override;
    HRESULT SetChannel(std::int32_t channel) override;
    HRESULT SetOffset(std::int32_t offset) override;
    HRESULT GetOffset(std::int32_t* offset) override;
    HRESULT SetExposure(std::int32_t microseconds) override;
    HRESULT GetExposure(std::int32_t* microseconds) override;
    HRESULT SetBinarizeMode(std::int32_t mode) override;
    HRESULT SetBinarizeLevel(std::int32_t level) override;
    HRESULT GetBinarizeLevel(std::int32_t* level) override;
    HRESULT PrepareBuffer(IImageBuffer* buffer) override;
    HRESULT SetSimultaneousCount(std::int32_t count) override;
    HRESULT GetSimultaneousCount(std::int32_t* count) override;
    HRESULT SetTriggerMode(std::int32_t mode) override;

    std::string LastErrorText() const override { return m_errorText; }

private:
    using Clock = std::chrono::steady_clock;
    using Lut = std::array<std::uint8_t, 256>;

    // One input's pattern after the video settings, kept until the settings change.
    struct RenderedPattern {
        Lut lut{};
        std::int32_t bitsPerPixel = 0;
        std::size_t rowBytes = 0;
        std::vector<std::uint8_t> rows;
    };

    ~CaptureDevice() override;

    HRESULT Failed(DeviceError error, std::string text, HRESULT result = S_OK);
    HRESULT RequireOpen(const char* operation);
    PageFormat CurrentFormat() const;
    Lut MakeLut() const;
    HRESULT WaitForImage();
    const std::vector<std::uint8_t>& PatternOf(std::int32_t input);
    const RenderedPattern& RenderedPatternOf(std::int32_t input, const Lut& lut, std::int32_t bitsPerPixel);
    std::shared_ptr<Frame> TakeFrame(const PageFormat& format);
    void RenderInput(Frame& frame, std::int32_t input, const Lut& lut);
    DeviceError LoadSources();

    std::string m_configPath;
    bool m_open = false;
    DeviceConfig m_config;
    std::int32_t m_error = 0;
    std::string m_errorText;

    // Settings; Open sets them from the file.
    std::int32_t m_firstInput = 0;
    std::int32_t m_offset = 0;
    std::int32_t m_exposureUs = 0;
    std::int32_t m_binarizeMode = 0;
    std::int32_t m_binarizeLevel = 0;
    std::int32_t m_simultaneous = 1;
    std::int32_t m_triggerMode = 0;

    Clock::time_point m_openedAt;
    std::uint64_t m_frameCounter = 0;
    std::int64_t m_lastFrameSlot = 0;    // normal mode: the last frame period used
    std::int64_t m_lastTrigger = 0;      // external trigger: the last trigger used

    std::map<std::int32_t, std::vector<std::uint8_t>> m_patterns;     // scene, per input
    std::map<std::int32_t, RenderedPattern> m_rendered;               // per input
    std::vector<std::vector<std::vector<std::uint8_t>>> m_sourceImages;  // per input: grey images, packed
    std::vector<std::shared_ptr<Frame>> m_framePool;
};

}  // namespace imaging
