// The interfaces of the board's imaging component set, as the console calls them. Operations are in
// the order each interface declares them; the ones after a "not used by the console" line are there
// for tools and tests.
#pragma once

#include <cstdint>

#include "platform/com/ComBase.h"
#include "platform/com/ComString.h"

// A multi-page image; the console sets four pages and selects a page before each per-page call
// such as ShowImage or Save.
struct IImageBuffer : IUnknown {
    // The five interface ids here differ only in their last byte.
    static constexpr IID kIid{0x3f2c7a10, 0x8b41, 0x4d0e, {0xa1, 0x5c, 0x62, 0x0e, 0x93, 0x4b, 0x17, 0x01}};
    static constexpr const char* kName = "IImageBuffer";

    virtual HRESULT GetWidth(std::int32_t* width) = 0;
    virtual HRESULT GetHeight(std::int32_t* height) = 0;
    virtual HRESULT SetPageCount(std::int32_t count) = 0;
    // The console selects pages 0 to 3 and leaves page 0 selected afterwards.
    virtual HRESULT SelectPage(std::int32_t page) = 0;
    // Not used by the console.
    virtual HRESULT GetPageCount(std::int32_t* count) = 0;
    virtual HRESULT GetCurrentPage(std::int32_t* page) = 0;
    virtual HRESULT GetBitsPerPixel(std::int32_t* bits) = 0;
};

// The console calls SetConfigFile, then Open, then after a pause SetSimultaneousCount,
// PrepareBuffer and Capture; it calls Close only while the device is open.
struct ICaptureDevice : IUnknown {
    static constexpr IID kIid{0x3f2c7a10, 0x8b41, 0x4d0e, {0xa1, 0x5c, 0x62, 0x0e, 0x93, 0x4b, 0x17, 0x02}};
    static constexpr const char* kName = "ICaptureDevice";

    virtual HRESULT SetConfigFile(BSTR path) = 0;
    virtual HRESULT Open() = 0;
    virtual HRESULT Close() = 0;
    // The device's own code for its last failure, read by the console after a failed Capture or
    // SetTriggerMode.
    virtual HRESULT GetErrorCode(std::int32_t* code) = 0;
    virtual HRESULT GetChannelCount(std::int32_t* count) = 0;
    virtual HRESULT Capture(IImageBuffer* buffer) = 0;
    // Takes a pair index: the console passes twice the index of the chosen list entry.
    virtual HRESULT SetChannel(std::int32_t channel) = 0;
    virtual HRESULT SetOffset(std::int32_t offset) = 0;
    virtual HRESULT GetOffset(std::int32_t* offset) = 0;
    // The console's slider works in milliseconds and multiplies by 1000 before calling this.
    virtual HRESULT SetExposure(std::int32_t microseconds) = 0;
    virtual HRESULT GetExposure(std::int32_t* microseconds) = 0;
    virtual HRESULT SetBinarizeMode(std::int32_t mode) = 0;
    virtual HRESULT SetBinarizeLevel(std::int32_t level) = 0;
    virtual HRESULT GetBinarizeLevel(std::int32_t* level) = 0;
    // Called after opening and again after each binarize mode change, before the buffer is
    // captured into.
    virtual HRESULT PrepareBuffer(IImageBuffer* buffer) = 0;
    // The number of images per capture; the console keeps it at four.
    virtual HRESULT SetSimultaneousCount(std::int32_t count) = 0;
    virtual HRESULT GetSimultaneousCount(std::int32_t* count) = 0;
    virtual HRESULT SetTriggerMode(std::int32_t mode) = 0;
};

// One per display slot, taken from the dialog's display controls rather than created by class
// identifier.
struct IImageDisplay : IUnknown {
    static constexpr IID kIid{0x3f2c7a10, 0x8b41, 0x4d0e, {0xa1, 0x5c, 0x62, 0x0e, 0x93, 0x4b, 0x17, 0x03}};
    static constexpr const char* kName = "IImageDisplay";

    virtual HRESULT GetZoom(double* zoom) = 0;
    // Callers read the zoom back with GetZoom rather than assuming the value they asked for.
    virtual HRESULT SetZoom(double zoom) = 0;
    virtual HRESULT SetAScope(std::int32_t on) = 0;
    virtual HRESULT InitView(std::int32_t first, std::int32_t second) = 0;
    virtual HRESULT ShowImage(IImageBuffer* buffer) = 0;
    // Not used by the console.
    virtual HRESULT GetAScope(std::int32_t* on) = 0;
};

// Start, then GetElapsed gives the milliseconds since Start.
struct IStopwatch : IUnknown {
    static constexpr IID kIid{0x3f2c7a10, 0x8b41, 0x4d0e, {0xa1, 0x5c, 0x62, 0x0e, 0x93, 0x4b, 0x17, 0x04}};
    static constexpr const char* kName = "IStopwatch";

    virtual HRESULT Start() = 0;
    virtual HRESULT GetElapsed(double* milliseconds) = 0;
};

// SetFileName comes first, then Save writes the buffer's selected page; GetErrorCode is read after
// a failed Save.
struct IImageFileWriter : IUnknown {
    static constexpr IID kIid{0x3f2c7a10, 0x8b41, 0x4d0e, {0xa1, 0x5c, 0x62, 0x0e, 0x93, 0x4b, 0x17, 0x05}};
    static constexpr const char* kName = "IImageFileWriter";

    virtual HRESULT SetFileName(BSTR path) = 0;
    virtual HRESULT Save(IImageBuffer* buffer) = 0;
    virtual HRESULT GetErrorCode(std::int32_t* code) = 0;
};
