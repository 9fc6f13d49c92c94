/*
 * Produces the simulated scene. PatternLevel gives the level of an input's test pattern at a
 * pixel, RenderPattern fills a byte-per-pixel buffer with it one period at a time, and DrawLabel
 * writes text in a built-in font into a frame's top-left corner. The label is first drawn into a
 * small byte grid at font resolution and then scaled up into the frame: as bytes on 8-bit frames,
 * bit by bit on 1-bit frames. LabelScale ties the font scale to the frame height.
 */
#include "imaging/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace imaging {
namespace {

constexpr std::int32_t kGlyphWidth = 5;
constexpr std::int32_t kGlyphHeight = 7;
constexpr std::int32_t kMargin = 2;  // in font pixels, around the text

// Rows of 5 bits, most significant bit on the left.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// Characters without an entry, the space included, get an all-zero glyph and so show as blank
// paper.
Glyph GlyphOf(char ch) {
    switch (ch) {
        case '0': return {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E};
        case '1': return {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E};
        case '2': return {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F};
        case '3': return {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E};
        case '4': return {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02};
        case '5': return {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E};
        case '6': return {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E};
        case '7': return {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08};
        case '8': return {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E};
        case '9': return {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C};
        case 'C': return {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E};
        case 'H': return {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
        case '#': return {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A};
        case '-': return {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00};
        default: return {0, 0, 0, 0, 0, 0, 0};
    }
}

// One font pixel per 240 frame rows, at least 1: a 480-row frame gives scale 2, a 100-row frame
// gives scale 1.
std::int32_t LabelScale(std::int32_t frameHeight) { return std::max(1, frameHeight / 240); }

void SetPixel(Frame& frame, std::int32_t x, std::int32_t y, std::uint8_t level) {
    std::uint8_t* row = frame.Row(y);
    if (frame.bitsPerPixel == 8) {
        row[x] = level;
    } else {
        // 1-bit rows are packed with the leftmost pixel first: x = 10 sets or clears bit 0x20 of
        // byte 1.
        const auto mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
        if (level != 0) row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] | mask);
        else row[x >> 3] = static_cast<std::uint8_t>(row[x >> 3] & ~mask);
    }
}

}  // namespace

std::uint8_t PatternLevel(std::int32_t input, std::int32_t x, std::int32_t y) {
    // Four kinds of pattern; the next four inputs show them inverted, the four after that at half
    // the scale, so that every input of a board looks different.
    const std::int32_t kind = input % 4;
    // Input 9 gives kind 1 and variant 2, so bars at half scale; variant 3 (inputs 12..15) is both
    // half scale and inverted.
    const std::int32_t variant = input / 4;
    const std::int32_t scale = (variant >= 2) ? 2 : 1;
    // Wraps negative x into the period as well: x = -1 gives px = 255.
    const std::int32_t px = ((x % kPatternPeriod) + kPatternPeriod) % kPatternPeriod;
    std::int32_t level = 0;
    switch (kind) {
        case 0:  // a ramp across, with a soft band down the middle
            level = px * scale % kPatternPeriod;
            break;
        case 1: {  // vertical bars that brighten downwards
            const bool bright = ((px * scale / 32) % 2) == 0;
            const std::int32_t fold = y % 512;  // up and down again, without a seam
            // Example: y = 300 folds to 211, which adds 211 * 80 / 255 = 66, so a bright bar there
            // has level 206.
            level = (bright ? 140 : 30) + (fold < 256 ? fold : 511 - fold) * 80 / 255;
            break;
        }
        case 2:  // diagonal stripes
            level = ((px * scale + y) % 64) < 32 ? 220 : 40;
            break;
        default:  // a checkerboard
            level = (((px * scale / 32) + (y * scale / 32)) % 2) == 0 ? 230 : 25;
            break;
    }
    if (variant % 2 == 1) level = 255 - level;
    return static_cast<std::uint8_t>(std::clamp(level, 0, 255));
}

void RenderPattern(std::int32_t input, std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& out) {
    // The extra period lets a window of width pixels start at any offset from 0 to kPatternPeriod
    // and still stay inside the row.
    const std::size_t rowLength = static_cast<std::size_t>(width + kPatternPeriod);
    out.resize(rowLength * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = out.data() + rowLength * static_cast<std::size_t>(y);
        // The row repeats across: work out one period and copy it along.
        for (std::int32_t x = 0; x < kPatternPeriod; ++x) row[x] = PatternLevel(input, x, y);
        for (std::size_t x = kPatternPeriod; x < rowLength; ++x) row[x] = row[x - kPatternPeriod];
    }
}

std::int32_t LabelHeight(std::int32_t frameHeight) {
    return (kGlyphHeight + 2 * kMargin) * LabelScale(frameHeight);
}

void DrawLabel(Frame& frame, const std::string& text, std::uint8_t paper, std::uint8_t ink) {
    const std::int32_t scale = LabelScale(frame.height);
    const auto count = static_cast<std::int32_t>(text.size());
    // The label at font resolution first, so the per-pixel work below is a look-up.
    const std::int32_t fontWidth = count * (kGlyphWidth + 1) - 1 + 2 * kMargin;
    const std::int32_t fontHeight = kGlyphHeight + 2 * kMargin;
    std::vector<std::uint8_t> font(static_cast<std::size_t>(fontWidth * fontHeight), paper);
    for (std::int32_t index = 0; index < count; ++index) {
        const Glyph glyph = GlyphOf(text[static_cast<std::size_t>(index)]);
        for (std::int32_t gy = 0; gy < kGlyphHeight; ++gy)
            for (std::int32_t gx = 0; gx < kGlyphWidth; ++gx)
                if ((glyph[static_cast<std::size_t>(gy)] & (0x10u >> gx)) != 0)
                    font[static_cast<std::size_t>((gy + kMargin) * fontWidth + kMargin + index * (kGlyphWidth + 1) + gx)] =
                        ink;
    }
    // Clipping keeps long text, or a small frame, within the rows and columns that exist.
    const std::int32_t right = std::min(fontWidth * scale, frame.width);
    const std::int32_t bottom = std::min(fontHeight * scale, frame.height);
    for (std::int32_t y = 0; y < bottom; ++y) {
        // Each frame pixel reads the font pixel at its coordinates divided by the scale.
        const std::uint8_t* fontRow = font.data() + static_cast<std::size_t>((y / scale) * fontWidth);
        if (frame.bitsPerPixel == 8) {
            std::uint8_t* row = frame.Row(y);
            for (std::int32_t x = 0; x < right; ++x) row[x] = fontRow[x / scale];
        } else {
            for (std::int32_t x = 0; x < right; ++x) SetPixel(frame, x, y, fontRow[x / scale]);
        }
    }
}

}  // namespace imaging
