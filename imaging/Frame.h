// One captured image and the imaging-private interface through which the components of this set
// hand images to each other. Frames are immutable once published: the buffer, the displays and the
// writer share them by reference count instead of copying pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/com/ComBase.h"

namespace imaging {

struct Frame {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 8;  // 8 (grey levels) or 1 (bit set = white, most significant bit first)
    std::size_t stride = 0;         // bytes per row, rows padded to 4 bytes, top row first
    std::uint64_t number = 0;       // frame counter of the capture that produced it (0: never captured)
    std::int32_t input = -1;        // physical input it came from (-1: none)
    std::vector<std::uint8_t> bits;  // stride * height bytes; padding bits and bytes are zero

    const std::uint8_t* Row(std::int32_t y) const { return bits.data() + static_cast<std::size_t>(y) * stride; }
    std::uint8_t* Row(std::int32_t y) { return bits.data() + static_cast<std::size_t>(y) * stride; }

    static std::size_t StrideFor(std::int32_t width, std::int32_t bitsPerPixel) {
        const std::size_t rowBits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel);
        return (rowBits + 31) / 32 * 4;
    }
    // Sets the format and sizes the pixel store (zero-filled when it grows).
    void Reshape(std::int32_t w, std::int32_t h, std::int32_t bpp) {
        width = w;
        height = h;
        bitsPerPixel = bpp;
        stride = StrideFor(w, bpp);
        bits.resize(stride * static_cast<std::size_t>(h));
    }
    // Grey level of a pixel, 0..255 (a 1-bit pixel reads as 0 or 255).
    std::uint8_t Level(std::int32_t x, std::int32_t y) const {
        const std::uint8_t* row = Row(y);
        if (bitsPerPixel == 8) return row[x];
        return (row[x >> 3] & (0x80u >> (x & 7))) != 0 ? 255 : 0;
    }
};

using FramePtr = std::shared_ptr<const Frame>;

struct PageFormat {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;
    bool operator==(const PageFormat&) const = default;
};

// What an ImageBuffer offers the other components of this set. Anything that does not answer to it
// is not one of our buffers and is refused.
struct IFramePages : IUnknown {
    static constexpr IID kIid{0x5a3e81c4, 0x27d9, 0x4f61, {0xb0, 0x4e, 0x1d, 0x93, 0x6c, 0x2a, 0x58, 0x10}};
    static constexpr const char* kName = "IFramePages";

    // Gives every page the format (blank pixels); the page count is kept.
    virtual HRESULT PreparePages(const PageFormat& format) = 0;
    // The format the pages were prepared for (all zero before preparation) and how many there are.
    virtual PageFormat PreparedFormat() const = 0;
    virtual std::int32_t PageCount() const = 0;
    // Replaces pages 0..n-1 with the given frames, which must have the prepared format.
    virtual HRESULT StorePages(const std::vector<FramePtr>& frames) = 0;
    // The current page's frame; empty before preparation.
    virtual FramePtr CurrentFrame() const = 0;
};

}  // namespace imaging
