// What the simulated board's inputs see: moving test patterns, and the label that every image
// carries (input number and frame counter), so that one can tell simultaneous images apart from
// images taken one after another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/Frame.h"

namespace imaging {

// The patterns repeat every kPatternPeriod pixels across and move by kPatternStep pixels a frame.
// Both are multiples of 8, so that a moved 1-bit row starts on a byte.
inline constexpr std::int32_t kPatternPeriod = 256;
inline constexpr std::int32_t kPatternStep = 8;

// The scene level (0..255) of an input's pattern at a pixel, before the board's video settings.
std::uint8_t PatternLevel(std::int32_t input, std::int32_t x, std::int32_t y);

// Renders an input's pattern, (width + kPatternPeriod) pixels wide, one byte a pixel, rows packed.
void RenderPattern(std::int32_t input, std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& out);

// Scene levels of the label's background and of its characters.
inline constexpr std::uint8_t kLabelPaper = 16;
inline constexpr std::uint8_t kLabelInk = 240;

// Draws text (digits, upper-case letters of "CH", '#', '-', ' ') into the frame's top-left corner in
// a built-in 5x7 font, scaled so that it reads at the frame's size. Levels are output levels; on a
// 1-bit frame a non-zero level sets the bit. Clipped to the frame.
void DrawLabel(Frame& frame, const std::string& text, std::uint8_t paper, std::uint8_t ink);

// The label's height in pixels for a frame of that height (tests keep clear of it).
std::int32_t LabelHeight(std::int32_t frameHeight);

}  // namespace imaging
