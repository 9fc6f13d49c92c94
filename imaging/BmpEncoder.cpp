/*
 * Serializes a Frame into a complete uncompressed BMP held in a byte vector. The vector is sized
 * once, and one advancing pointer then writes the 14-byte file header, the 40-byte info header, a
 * grey palette, and the pixel rows from the bottom row up. The two local helpers write multi-byte
 * fields in little-endian order through that same pointer.
 */
#include "imaging/BmpEncoder.h"

#include <cstring>

namespace imaging {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dots an inch

void Put16(std::uint8_t*& out, std::uint32_t value) {
    *out++ = static_cast<std::uint8_t>(value);
    *out++ = static_cast<std::uint8_t>(value >> 8);
}
// Writing the low half before the high half keeps the whole 32-bit field little-endian.
void Put32(std::uint8_t*& out, std::uint32_t value) {
    Put16(out, value & 0xFFFFu);
    Put16(out, value >> 16);
}

}  // namespace

void EncodeBmp(const Frame& frame, std::vector<std::uint8_t>& file) {
    // Any depth other than 8 is treated as 1 bit and gets a two-entry palette.
    const std::uint32_t colours = frame.bitsPerPixel == 8 ? 256u : 2u;
    // For example, an 8-bit frame puts its pixels at 14 + 40 + 256 * 4 = 1078, and a 1-bit frame
    // puts them at 14 + 40 + 2 * 4 = 62.
    const std::size_t pixelOffset = kFileHeaderBytes + kInfoHeaderBytes + colours * 4;
    // The frame's rows are already padded to 4 bytes with zeros, as the format wants them.
    const std::size_t imageBytes = frame.stride * static_cast<std::size_t>(frame.height);
    // The vector is resized before `out` is taken, because every later write goes through that raw
    // pointer with no bounds check.
    file.resize(pixelOffset + imageBytes);
    std::uint8_t* out = file.data();

    *out++ = 'B';
    *out++ = 'M';
    Put32(out, static_cast<std::uint32_t>(file.size()));
    Put32(out, 0);  // reserved
    Put32(out, static_cast<std::uint32_t>(pixelOffset));

    Put32(out, kInfoHeaderBytes);
    Put32(out, static_cast<std::uint32_t>(frame.width));
    Put32(out, static_cast<std::uint32_t>(frame.height));  // positive: bottom-up
    Put16(out, 1);                                          // planes
    Put16(out, static_cast<std::uint32_t>(frame.bitsPerPixel));
    Put32(out, 0);  // no compression
    Put32(out, static_cast<std::uint32_t>(imageBytes));
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, colours);
    Put32(out, 0);  // all colours matter

    for (std::uint32_t i = 0; i < colours; ++i) {
        // The 256-entry palette maps index i to grey i. The two-entry palette maps index 0 to
        // black and index 1 to grey 255, so set bits show white.
        const auto grey = static_cast<std::uint8_t>(colours == 256 ? i : i * 255);
        *out++ = grey;  // blue
        *out++ = grey;  // green
        *out++ = grey;  // red
        *out++ = 0;
    }
    // The header gives a positive height, so the file stores the last frame row first.
    for (std::int32_t y = frame.height - 1; y >= 0; --y) {
        std::memcpy(out, frame.Row(y), frame.stride);
        out += frame.stride;
    }
}

}  // namespace imaging
