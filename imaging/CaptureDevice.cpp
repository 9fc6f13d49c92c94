/*
 * Simulates a capture board behind COM-style interfaces. Open loads the configuration and decodes
 * each image input's files into packed grey pages, then resets the video settings. The setters
 * validate their ranges, and every failure goes through Failed, which records the number and the
 * text that GetErrorCode and LastErrorText report. Capture checks that the buffer was prepared for
 * the current format, waits as the trigger mode demands, and builds one look-up table from the
 * settings. It then renders each page from a moving pattern or a replayed image and hands the
 * frames to the buffer. Scenes, rendered patterns and frames are cached across captures until
 * Close.
 */
#include "imaging/CaptureDevice.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <new>
#include <thread>

#include "imaging/Scene.h"

namespace imaging {
namespace {

// Frames taken beyond this many are still handed out, but the pool does not keep them for reuse.
constexpr std::size_t kFramePoolSize = 16;
constexpr std::int32_t kMaxSourceSide = 8192;
constexpr std::size_t kMaxImagesPerFolder = 64;
// This budget covers every image input together, counted as width * height bytes per file after
// scaling.
constexpr std::size_t kMaxSourceBytes = std::size_t{512} * 1024 * 1024;

// Writes one row of levels (already through the look-up table) as a 1-bit row.
void PackRow(const std::uint8_t* levels, std::int32_t width, std::uint8_t* out) {
    // The first pixel of each group of eight goes into bit 7. Any nonzero level sets its bit, so
    // the table must already have reduced levels to 0 or 255.
    const std::int32_t fullBytes = width / 8;
    for (std::int32_t b = 0; b < fullBytes; ++b) {
        const std::uint8_t* p = levels + b * 8;
        out[b] = static_cast<std::uint8_t>(((p[0] != 0) << 7) | ((p[1] != 0) << 6) | ((p[2] != 0) << 5) |
                                           ((p[3] != 0) << 4) | ((p[4] != 0) << 3) | ((p[5] != 0) << 2) |
                                           ((p[6] != 0) << 1) | (p[7] != 0));
    }
    // Example: width 10 gives one full byte, and pixels 8 and 9 land in bits 7 and 6 of out[1].
    // The remaining bits stay zero.
    if (width % 8 != 0) {
        std::uint8_t last = 0;
        for (std::int32_t x = fullBytes * 8; x < width; ++x)
            if (levels[x] != 0) last = static_cast<std::uint8_t>(last | (0x80u >> (x & 7)));
        out[fullBytes] = last;
    }
}

}  // namespace

CaptureDevice::CaptureDevice() = default;

CaptureDevice::~CaptureDevice() { Close(); }

// Stores the error number and text for GetErrorCode and LastErrorText. When the caller passes no
// HRESULT, it returns the one DeviceFailure derives from the error number.
HRESULT CaptureDevice::Failed(DeviceError error, std::string text, HRESULT result) {
    m_error = static_cast<std::int32_t>(error);
    m_errorText = std::move(text);
    return result != S_OK ? result : DeviceFailure(m_error);
}

// Every setter and getter except GetErrorCode goes through this check, so they all fail with
// NotOpen after Close or a failed Open.
HRESULT CaptureDevice::RequireOpen(const char* operation) {
    if (m_open) return S_OK;
    return Failed(DeviceError::NotOpen, std::string(operation) + ": the device is not open");
}

HRESULT CaptureDevice::SetConfigFile(BSTR path) {
    // Kept as given; Open finds out whether it names a usable file.
    if (path == nullptr) {
        m_configPath.clear();
        return S_OK;
    }
    // A BSTR carries its own length and may hold embedded NULs, which wcslen stops at.
    const unsigned length = SysStringLen(path);
    if (std::wcslen(path) != length) {
        // A lone NUL is stored so that Open can refuse the name. A null BSTR instead leaves an
        // empty path, which the configuration reader reports as no file given.
        m_configPath = std::string(1, '\0');  // a name with a NUL in it names no file
        return S_OK;
    }
    m_configPath = WideToUtf8(path, length);
    return S_OK;
}

HRESULT CaptureDevice::Open() {
    // Closing first drops the scenes, rendered patterns, images and pool of any earlier session,
    // including when this Open fails.
    Close();
    if (m_configPath.find('\0') != std::string::npos)
        return Failed(DeviceError::ConfigUnreadable, "the configuration file name is not a usable path");
    DeviceConfig config;
    const ConfigError loaded = LoadDeviceConfig(m_configPath, config);
    if (loaded.error != DeviceError::None) return Failed(loaded.error, loaded.message);
    // The configuration is committed before LoadSources because that method reads m_config. If the
    // sources then fail, the new configuration stays in place but the device stays closed.
    m_config = std::move(config);
    try {
        if (const DeviceError sources = LoadSources(); sources != DeviceError::None) {
            m_sourceImages.clear();
            // LoadSources has already written the message into m_errorText, and Failed stores it
            // again.
            return Failed(sources, m_errorText);
        }
    } catch (const std::bad_alloc&) {
        m_sourceImages.clear();
        return Failed(DeviceError::OutOfMemory, "out of memory while loading the source images", E_OUTOFMEMORY);
    }
    // Every setting returns to the file's initial values or fixed defaults: group 0, binarization
    // mode 0, one page and normal trigger. Timing and frame numbers restart from this moment.
    m_firstInput = 0;
    m_offset = m_config.offset;
    m_exposureUs = m_config.exposureUs;
    m_binarizeMode = 0;
    m_binarizeLevel = m_config.binarizeLevel;
    m_simultaneous = 1;
    m_triggerMode = 0;
    m_openedAt = Clock::now();
    m_frameCounter = 0;
    m_lastFrameSlot = 0;
    m_lastTrigger = 0;
    m_open = true;
    return S_OK;
}

DeviceError CaptureDevice::LoadSources() {
    // Each input gets an empty list first. Pattern inputs keep it empty, which RenderInput takes
    // as the sign to draw the pattern.
    m_sourceImages.assign(static_cast<std::size_t>(m_config.inputs), {});
    const std::size_t pageBytes =
        static_cast<std::size_t>(m_config.width) * static_cast<std::size_t>(m_config.height);
    std::size_t total = 0;
    for (std::int32_t input = 0; input < m_config.inputs; ++input) {
        const InputSource& source = m_config.sources[static_cast<std::size_t>(input)];
        if (source.kind != InputSource::Kind::Images) continue;
        const QString folderName = QString::fromStdString(source.folder);
        const QDir folder(folderName);
        const QString where = QStringLiteral("input %1, %2: ").arg(input).arg(folderName);
        if (!folder.exists()) {
            m_errorText = (where + QStringLiteral("the folder does not exist")).toStdString();
            return DeviceError::SourceFolderMissing;
        }
        const QStringList filters{"*.png", "*.bmp", "*.pgm", "*.ppm", "*.pbm", "*.jpg", "*.jpeg", "*.gif"};
        const QStringList files = folder.entryList(filters, QDir::Files | QDir::Readable, QDir::Name);
        if (files.isEmpty()) {
            m_errorText = (where + QStringLiteral("the folder holds no image files")).toStdString();
            return DeviceError::SourceFolderMissing;
        }
        // The budget is checked per folder before any of its files are decoded. For example, 4096
        // x 4096 pages cost 16 MiB each, so 32 of them fill the budget exactly and a 33rd is
        // refused.
        total += static_cast<std::size_t>(files.size()) * pageBytes;
        if (static_cast<std::size_t>(files.size()) > kMaxImagesPerFolder || total > kMaxSourceBytes) {
            m_errorText = (where + QStringLiteral("too many images")).toStdString();
            return DeviceError::SourceTooLarge;
        }
        auto& images = m_sourceImages[static_cast<std::size_t>(input)];
        for (const QString& name : files) {
            QImageReader reader(folder.filePath(name));
            const QSize size = reader.size();
            // The reader reports the size from the file header without decoding. An unknown size
            // passes this check and is left to the read itself.
            if (size.isValid() && (size.width() > kMaxSourceSide || size.height() > kMaxSourceSide)) {
                m_errorText = (where + name + QStringLiteral(" is too large")).toStdString();
                return DeviceError::SourceTooLarge;
            }
            QImage image = reader.read();
            if (image.isNull()) {
                m_errorText = (where + name + QStringLiteral(": ") + reader.errorString()).toStdString();
                return DeviceError::SourceImageUnreadable;
            }
            // Sources of another size are stretched to the board's size regardless of their shape.
            if (image.width() != m_config.width || image.height() != m_config.height)
                image = image.scaled(m_config.width, m_config.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // A null image after conversion is taken as a failed allocation.
            image = image.convertToFormat(QImage::Format_Grayscale8);
            if (image.isNull()) {
                m_errorText = (where + name + QStringLiteral(": out of memory")).toStdString();
                return DeviceError::OutOfMemory;
            }
            std::vector<std::uint8_t> levels(pageBytes);
            // The copy goes row by row because QImage scan lines may carry padding. The stored
            // page is exactly `width` bytes per row.
            for (std::int32_t y = 0; y < m_config.height; ++y)
                std::memcpy(levels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_config.width),
                            image.constScanLine(y), static_cast<std::size_t>(m_config.width));
            images.push_back(std::move(levels));
        }
    }
    return DeviceError::None;
}

// Settings and the loaded configuration stay in place. Only the open flag and the caches go, and
// Close always succeeds.
HRESULT CaptureDevice::Close() {
    m_open = false;
    m_patterns.clear();
    m_rendered.clear();
    m_sourceImages.clear();
    m_framePool.clear();  // frames still shown elsewhere live on with their holders
    return S_OK;
}

HRESULT CaptureDevice::GetErrorCode(std::int32_t* code) {
    if (code == nullptr) return Failed(DeviceError::NullPointer, "GetErrorCode: no place for the answer", E_POINTER);
    *code = m_error;
    return S_OK;
}

HRESULT CaptureDevice::GetChannelCount(std::int32_t* count) {
    if (count == nullptr) return Failed(DeviceError::NullPointer, "GetChannelCount: no place for the answer", E_POINTER);
    if (const HRESULT hr = RequireOpen("GetChannelCount"); FAILED(hr)) return hr;
    *count = m_config.inputs / 2;
    return S_OK;
}

HRESULT CaptureDevice::SetChannel(std::int32_t channel) {
    if (const HRESULT hr = RequireOpen("SetChannel"); FAILED(hr)) return hr;
    // The group value must be even, and doubling it must stay below the input count. Example: with
    // 8 inputs, 0 and 2 are accepted (first inputs 0 and 4), and 4 is refused. Pages that fall
    // past the last input render as no signal.
    if (channel < 0 || channel % 2 != 0 || channel * 2 >= m_config.inputs)
        return Failed(DeviceError::BadChannel, "SetChannel: no input group " + std::to_string(channel), E_INVALIDARG);
    m_firstInput = channel * 2;
    return S_OK;
}

HRESULT CaptureDevice::SetOffset(std::int32_t offset) {
    if (const HRESULT hr = RequireOpen("SetOffset"); FAILED(hr)) return hr;
    if (offset < -128 || offset > 127)
        return Failed(DeviceError::BadOffset, "SetOffset: " + std::to_string(offset) + " is outside -128..127",
                      E_INVALIDARG);
    m_offset = offset;
    return S_OK;
}

HRESULT CaptureDevice::GetOffset(std::int32_t* offset) {
    if (offset == nullptr) return Failed(DeviceError::NullPointer, "GetOffset: no place for the answer", E_POINTER);
    if (const HRESULT hr = RequireOpen("GetOffset"); FAILED(hr)) return hr;
    *offset = m_offset;
    return S_OK;
}

HRESULT CaptureDevice::SetExposure(std::int32_t microseconds) {
    if (const HRESULT hr = RequireOpen("SetExposure"); FAILED(hr)) return hr;
    if (microseconds < 1 || microseconds > 1000000)
        return Failed(DeviceError::BadExposure,
                      "SetExposure: " + std::to_string(microseconds) + " is outside 1..1000000", E_INVALIDARG);
    m_exposureUs = microseconds;
    return S_OK;
}

HRESULT CaptureDevice::GetExposure(std::int32_t* microseconds) {
    if (microseconds == nullptr)
        return Failed(DeviceError::NullPointer, "GetExposure: no place for the answer", E_POINTER);
    if (const HRESULT hr = RequireOpen("GetExposure"); FAILED(hr)) return hr;
    *microseconds = m_exposureUs;
    return S_OK;
}

HRESULT CaptureDevice::SetBinarizeMode(std::int32_t mode) {
    if (const HRESULT hr = RequireOpen("SetBinarizeMode"); FAILED(hr)) return hr;
    if (mode < 0 || mode > 3)
        return Failed(DeviceError::BadBinarizeMode, "SetBinarizeMode: no mode " + std::to_string(mode), E_INVALIDARG);
    m_binarizeMode = mode;
    return S_OK;
}

HRESULT CaptureDevice::SetBinarizeLevel(std::int32_t level) {
    if (const HRESULT hr = RequireOpen("SetBinarizeLevel"); FAILED(hr)) return hr;
    if (level < 0 || level > 255)
        return Failed(DeviceError::BadBinarizeLevel, "SetBinarizeLevel: " + std::to_string(level) + " is outside 0..255",
                      E_INVALIDARG);
    m_binarizeLevel = level;
    return S_OK;
}

HRESULT CaptureDevice::GetBinarizeLevel(std::int32_t* level) {
    if (level == nullptr) return Failed(DeviceError::NullPointer, "GetBinarizeLevel: no place for the answer", E_POINTER);
    if (const HRESULT hr = RequireOpen("GetBinarizeLevel"); FAILED(hr)) return hr;
    *level = m_binarizeLevel;
    return S_OK;
}

HRESULT CaptureDevice::SetSimultaneousCount(std::int32_t count) {
    if (const HRESULT hr = RequireOpen("SetSimultaneousCount"); FAILED(hr)) return hr;
    if (count < 1 || count > 4)
        return Failed(DeviceError::BadSimultaneousCount,
                      "SetSimultaneousCount: " + std::to_string(count) + " is outside 1..4", E_INVALIDARG);
    m_simultaneous = count;
    return S_OK;
}

HRESULT CaptureDevice::GetSimultaneousCount(std::int32_t* count) {
    if (count == nullptr)
        return Failed(DeviceError::NullPointer, "GetSimultaneousCount: no place for the answer", E_POINTER);
    if (const HRESULT hr = RequireOpen("GetSimultaneousCount"); FAILED(hr)) return hr;
    *count = m_simultaneous;
    return S_OK;
}

HRESULT CaptureDevice::SetTriggerMode(std::int32_t mode) {
    if (const HRESULT hr = RequireOpen("SetTriggerMode"); FAILED(hr)) return hr;
    if (mode < 0 || mode > 2)
        return Failed(DeviceError::BadTriggerMode, "SetTriggerMode: no mode " + std::to_string(mode), E_INVALIDARG);
    m_triggerMode = mode;
    return S_OK;
}

PageFormat CaptureDevice::CurrentFormat() const {
    // Only binarization mode 1 gives 1-bit pages. Modes 2 and 3 still produce 8-bit pages holding
    // 0 or 255.
    return {m_config.width, m_config.height, m_binarizeMode == 1 ? 1 : 8};
}

HRESULT CaptureDevice::PrepareBuffer(IImageBuffer* buffer) {
    if (const HRESULT hr = RequireOpen("PrepareBuffer"); FAILED(hr)) return hr;
    if (buffer == nullptr) return Failed(DeviceError::NoBuffer, "PrepareBuffer: no buffer", E_POINTER);
    IFramePages* pages = nullptr;
    // The buffer's own page interface is needed to prepare it. A buffer that lacks that interface
    // is refused as foreign.
    if (FAILED(buffer->QueryInterface(IidOf<IFramePages>(), reinterpret_cast<void**>(&pages))))
        return Failed(DeviceError::ForeignBuffer, "PrepareBuffer: not a buffer of this component set", E_INVALIDARG);
    const HRESULT hr = pages->PreparePages(CurrentFormat());
    // The reference from QueryInterface is released right after its single use, before the result
    // is examined.
    pages->Release();
    if (hr == E_OUTOFMEMORY)
        return Failed(DeviceError::OutOfMemory, "PrepareBuffer: out of memory", E_OUTOFMEMORY);
    if (FAILED(hr)) return Failed(DeviceError::BufferNotPrepared, "PrepareBuffer: the buffer refused the format");
    return S_OK;
}

CaptureDevice::Lut CaptureDevice::MakeLut() const {
    Lut lut{};
    const bool exposed = m_triggerMode != 0;
    // The gain scales levels only under trigger modes 1 and 2. In normal mode, exposure has no
    // effect on the image.
    const double gain = static_cast<double>(m_exposureUs) / static_cast<double>(m_config.referenceExposureUs);
    for (int scene = 0; scene < 256; ++scene) {
        double level = exposed ? scene * gain : scene;
        // Rounding happens before the offset is added and the result clamped. Example: in trigger
        // mode 1 with exposure 2000, reference 1000 and offset -10, scene 100 becomes 200 and then
        // 190. With binarization level 128 in mode 2, it becomes 255.
        level = std::clamp(std::round(level) + m_offset, 0.0, 255.0);
        auto value = static_cast<std::int32_t>(level);
        const bool above = value >= m_binarizeLevel;
        switch (m_binarizeMode) {
            case 1:
            // Modes 1 and 2 build the same table. Mode 1 differs only later, when nonzero levels
            // are packed into bits.
            case 2: value = above ? 255 : 0; break;
            case 3: value = above ? 255 : value; break;
            default: break;
        }
        lut[static_cast<std::size_t>(scene)] = static_cast<std::uint8_t>(value);
    }
    return lut;
}

HRESULT CaptureDevice::WaitForImage() {
    const Clock::time_point now = Clock::now();
    const auto since = std::chrono::duration<double>(now - m_openedAt).count();
    // In normal mode with a frame rate of 0, and in trigger mode 1, the capture returns at once.
    if (m_triggerMode == 0 && m_config.frameRate > 0.0) {
        // The next frame start after now that no earlier capture has used.
        const double period = 1.0 / m_config.frameRate;
        // The result is the first frame start strictly after now, and always later than the last
        // one used. Example: at 25 frames a second (period 0.04 s), 0.1 s after Open gives slot
        // floor(2.5) + 1 = 3, so the wait ends at 0.12 s. A second capture in the same period gets
        // slot 4 at 0.16 s.
        const auto slot = std::max(m_lastFrameSlot + 1, static_cast<std::int64_t>(std::floor(since / period)) + 1);
        m_lastFrameSlot = slot;
        std::this_thread::sleep_until(m_openedAt + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(static_cast<double>(slot) * period)));
    } else if (m_triggerMode == 2) {
        const auto timeout = std::chrono::milliseconds(m_config.triggerTimeoutMs);
        if (m_config.triggerPeriodMs > 0) {
            const double period = m_config.triggerPeriodMs / 1000.0;
            // Ceil lets a trigger that falls exactly now count. The max keeps each trigger from
            // serving two captures.
            const auto trigger =
                std::max(m_lastTrigger + 1, static_cast<std::int64_t>(std::ceil(since / period)));
            const Clock::time_point at =
                m_openedAt + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(static_cast<double>(trigger) * period));
            // Example: with a period of 100 ms and a timeout of 50 ms, 0.23 s after Open the next
            // trigger is at 0.3 s. That is 70 ms away, so the capture waits the full 50 ms and
            // fails. A period of 0 means no trigger ever comes.
            if (at - now <= timeout) {
                m_lastTrigger = trigger;
                std::this_thread::sleep_until(at);
                return S_OK;
            }
        }
        std::this_thread::sleep_until(now + timeout);
        return Failed(DeviceError::TriggerTimeout,
                      "Capture: no external trigger within " + std::to_string(m_config.triggerTimeoutMs) + " ms");
    }
    return S_OK;
}

// Each input's scene is rendered once per session and kept until Close. Callers read it as rows of
// width + kPatternPeriod bytes.
const std::vector<std::uint8_t>& CaptureDevice::PatternOf(std::int32_t input) {
    auto found = m_patterns.find(input);
    if (found == m_patterns.end()) {
        found = m_patterns.emplace(input, std::vector<std::uint8_t>{}).first;
        RenderPattern(input, m_config.width, m_config.height, found->second);
    }
    return found->second;
}

const CaptureDevice::RenderedPattern& CaptureDevice::RenderedPatternOf(std::int32_t input, const Lut& lut,
                                                                      std::int32_t bitsPerPixel) {
    RenderedPattern& rendered = m_rendered[input];
    // The cached rows stay valid while the table and the bit depth are unchanged, so a change to
    // any video setting costs one re-render per input.
    if (!rendered.rows.empty() && rendered.lut == lut && rendered.bitsPerPixel == bitsPerPixel) return rendered;
    const std::vector<std::uint8_t>& scene = PatternOf(input);
    const auto sceneWidth = static_cast<std::size_t>(m_config.width + kPatternPeriod);
    const auto height = static_cast<std::size_t>(m_config.height);
    rendered.lut = lut;
    rendered.bitsPerPixel = bitsPerPixel;
    // The scene is wider than the frame by kPatternPeriod, so RenderInput can copy a frame-wide
    // window from any shift without running off the row.
    rendered.rowBytes = bitsPerPixel == 8 ? sceneWidth : (sceneWidth + 7) / 8;
    // The zero fill leaves the unused low bits of each packed row's last byte clear.
    rendered.rows.assign(rendered.rowBytes * height, 0);
    std::vector<std::uint8_t> levels(sceneWidth);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* in = scene.data() + y * sceneWidth;
        std::uint8_t* out = rendered.rows.data() + y * rendered.rowBytes;
        std::uint8_t* target = bitsPerPixel == 8 ? out : levels.data();
        for (std::size_t x = 0; x < sceneWidth; ++x) target[x] = lut[in[x]];
        if (bitsPerPixel == 1) PackRow(levels.data(), static_cast<std::int32_t>(sceneWidth), out);
    }
    return rendered;
}

std::shared_ptr<Frame> CaptureDevice::TakeFrame(const PageFormat& format) {
    // Reuse a frame that nobody shows or holds any more; new pixels otherwise.
    for (const std::shared_ptr<Frame>& frame : m_framePool) {
        // A count of one means only the pool still holds the frame, so no buffer or viewer can see
        // its pixels change.
        if (frame.use_count() == 1) {
            frame->Reshape(format.width, format.height, format.bitsPerPixel);
            return frame;
        }
    }
    auto frame = std::make_shared<Frame>();
    frame->Reshape(format.width, format.height, format.bitsPerPixel);
    if (m_framePool.size() < kFramePoolSize) m_framePool.push_back(frame);
    return frame;
}

void CaptureDevice::RenderInput(Frame& frame, std::int32_t input, const Lut& lut) {
    const auto width = static_cast<std::size_t>(frame.width);
    const std::size_t usedBytes = frame.bitsPerPixel == 8 ? width : (width + 7) / 8;
    // The mask keeps only the used bits of a packed row's last byte. Example: width 10 leaves 2
    // pixels in that byte, and 0xFF << 6 truncated to 8 bits is 0xC0.
    const auto tailMask = static_cast<std::uint8_t>(frame.bitsPerPixel == 1 && width % 8 != 0
                                                        ? 0xFFu << (8 - width % 8)
                                                        : 0xFFu);
    // Inputs at or past the board's count have no source list at all and render as scene level 0.
    const bool exists = input < m_config.inputs;
    const auto* images = exists ? &m_sourceImages[static_cast<std::size_t>(input)] : nullptr;
    std::vector<std::uint8_t> levels;
    if (frame.bitsPerPixel == 1) levels.resize(width);
    const RenderedPattern* pattern =
        exists && images->empty() ? &RenderedPatternOf(input, lut, frame.bitsPerPixel) : nullptr;
    // The shift advances kPatternStep pixels per frame and wraps at kPatternPeriod. In 1-bit pages
    // it is applied in whole bytes, dropping the remainder of shift / 8.
    const auto shift = static_cast<std::size_t>((m_frameCounter * kPatternStep) % kPatternPeriod);

    for (std::int32_t y = 0; y < frame.height; ++y) {
        std::uint8_t* out = frame.Row(y);
        if (!exists) {
            // No signal: scene level 0 everywhere.
            if (frame.bitsPerPixel == 8) std::memset(out, lut[0], width);
            else std::memset(out, lut[0] != 0 ? 0xFF : 0x00, usedBytes);
        } else if (pattern != nullptr) {
            const std::uint8_t* row = pattern->rows.data() + static_cast<std::size_t>(y) * pattern->rowBytes;
            std::memcpy(out, row + (frame.bitsPerPixel == 8 ? shift : shift / 8), usedBytes);
        } else {
            // The frame counter is already at 1 for the first capture, so image 0 comes first and
            // the list then repeats in name order.
            const auto& image = (*images)[static_cast<std::size_t>((m_frameCounter - 1) % images->size())];
            const std::uint8_t* in = image.data() + static_cast<std::size_t>(y) * width;
            std::uint8_t* target = frame.bitsPerPixel == 8 ? out : levels.data();
            for (std::size_t x = 0; x < width; ++x) target[x] = lut[in[x]];
            if (frame.bitsPerPixel == 1) PackRow(levels.data(), frame.width, out);
        }
        // Clearing the unused tail bits and the stride padding leaves each row zero-padded, as the
        // BMP encoder expects.
        out[usedBytes - 1] &= tailMask;
        std::memset(out + usedBytes, 0, frame.stride - usedBytes);
    }
    std::string label = "CH" + std::to_string(input) + " #" + std::to_string(m_frameCounter);
    // The label's paper and ink go through the same table as the image, so offset, exposure and
    // binarization change them too.
    DrawLabel(frame, label, lut[kLabelPaper], lut[kLabelInk]);
    frame.number = m_frameCounter;
    frame.input = input;
}

HRESULT CaptureDevice::Capture(IImageBuffer* buffer) {
    if (const HRESULT hr = RequireOpen("Capture"); FAILED(hr)) return hr;
    if (buffer == nullptr) return Failed(DeviceError::NoBuffer, "Capture: no buffer", E_POINTER);
    IFramePages* pages = nullptr;
    if (FAILED(buffer->QueryInterface(IidOf<IFramePages>(), reinterpret_cast<void**>(&pages))))
        return Failed(DeviceError::ForeignBuffer, "Capture: not a buffer of this component set", E_INVALIDARG);
    const PageFormat format = CurrentFormat();
    // The buffer must have been prepared for exactly the current width, height and depth, with at
    // least as many pages as are captured. Switching binarization mode 1 on or off therefore needs
    // a new PrepareBuffer.
    const bool prepared = pages->PreparedFormat() == format && pages->PageCount() >= m_simultaneous;
    if (!prepared) {
        pages->Release();
        return Failed(DeviceError::BufferNotPrepared,
                      "Capture: the buffer is not prepared for the current image format");
    }
    // The wait comes before the frame number advances, so a trigger timeout does not use up a
    // number.
    if (const HRESULT hr = WaitForImage(); FAILED(hr)) {
        pages->Release();
        return hr;
    }
    HRESULT hr = S_OK;
    try {
        // Each capture advances the counter once. All its pages share that number and the same
        // pattern shift.
        ++m_frameCounter;
        const Lut lut = MakeLut();
        std::vector<FramePtr> frames;
        frames.reserve(static_cast<std::size_t>(m_simultaneous));
        for (std::int32_t page = 0; page < m_simultaneous; ++page) {
            std::shared_ptr<Frame> frame = TakeFrame(format);
            RenderInput(*frame, m_firstInput + page, lut);
            frames.push_back(std::move(frame));
        }
        hr = pages->StorePages(frames);
        if (FAILED(hr)) hr = Failed(DeviceError::BufferNotPrepared, "Capture: the buffer refused the images");
    } catch (const std::bad_alloc&) {
        hr = Failed(DeviceError::OutOfMemory, "Capture: out of memory", E_OUTOFMEMORY);
    }
    // The interface reference is released on every path that got one, whether storing succeeded,
    // failed or ran out of memory.
    pages->Release();
    return hr;
}

}  // namespace imaging
