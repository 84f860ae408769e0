#pragma once

#include <string_view>

namespace sw {

// The proportions of the game's typeface (DejaVu Sans Bold), so that game
// code can size text to fit and the layout report can measure it without
// the renderer's font. Lengths are in ems, fractions of the font size; the
// renderer's tests hold these to the font itself.
struct TextMetrics {
  static constexpr float kAscent = 0.9282f;
  static constexpr float kDescent = -0.2358f;  // below the baseline
  static constexpr float kCapHeight = 0.729f;

  // Advance of one character; outside printable ASCII a full em.
  static float Advance(char32_t c);
  // Width of one line of plain text (markup already removed), kerning left out.
  static float Width(std::string_view text);
  // The largest font size, at most `largest`, at which `text` spans at most
  // `width` and its capitals stand at most `height` tall.
  static float FittingSize(std::string_view text, float largest, float width, float height);
};

// How a line too wide for its box is made to fit: first narrowed, down to
// `minSqueeze` of its width, then shrunk as a whole. Widths in any one unit;
// a box of zero or less holds any width.
struct TextFit {
  float squeeze = 1;  // horizontal only
  float shrink = 1;   // both ways
};
TextFit FitTextWidth(float naturalWidth, float boxWidth, float minSqueeze);
// The same for one line of `fontSize` that must also stand within
// `boxHeight` (a text that fits its height), as the renderer fits it: the
// line's height is its ascent and descent; a box of zero or less holds any.
TextFit FitTextLine(float naturalWidth, float fontSize, float boxWidth, float boxHeight, float minSqueeze);

}  // namespace sw
