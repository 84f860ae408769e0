/*
 * Measures text from a fixed table of advances and works out how to fit it into a box. Width sums
 * Advance over a string, and FittingSize divides the box width by that sum to get a font size.
 * FitTextLine takes FitTextWidth's answer for the width, then corrects it for the height. No state
 * is kept between calls.
 */
#include "core/TextMetrics.h"

#include <algorithm>

namespace sw {
namespace {

// Advances of the printable ASCII characters, space (32) to tilde (126).
constexpr float kAdvances[95] = {
    0.3481f, 0.4561f, 0.5210f, 0.8379f, 0.6958f, 1.0020f, 0.8721f, 0.3062f, 0.4570f, 0.4570f, 0.5229f,
    0.8379f, 0.3799f, 0.4150f, 0.3799f, 0.3652f, 0.6958f, 0.6958f, 0.6958f, 0.6958f, 0.6958f, 0.6958f,
    0.6958f, 0.6958f, 0.6958f, 0.6958f, 0.3999f, 0.3999f, 0.8379f, 0.8379f, 0.8379f, 0.5801f, 1.0000f,
    0.7739f, 0.7622f, 0.7339f, 0.8301f, 0.6831f, 0.6831f, 0.8208f, 0.8369f, 0.3721f, 0.3721f, 0.7749f,
    0.6372f, 0.9951f, 0.8369f, 0.8501f, 0.7329f, 0.8501f, 0.7700f, 0.7202f, 0.6821f, 0.8120f, 0.7739f,
    1.1030f, 0.7710f, 0.7241f, 0.7251f, 0.4570f, 0.3652f, 0.4570f, 0.8379f, 0.5000f, 0.5000f, 0.6748f,
    0.7158f, 0.5928f, 0.7158f, 0.6782f, 0.4351f, 0.7158f, 0.7119f, 0.3428f, 0.3428f, 0.6650f, 0.3428f,
    1.0420f, 0.7119f, 0.6870f, 0.7158f, 0.7158f, 0.4932f, 0.5952f, 0.4780f, 0.7119f, 0.6519f, 0.9238f,
    0.6450f, 0.6519f, 0.5820f, 0.7119f, 0.3652f, 0.7119f, 0.8379f};

}  // namespace

float TextMetrics::Advance(char32_t c) {
  // Tilde gives index 126 - 32 = 94, the table's last entry.
  return c >= 32 && c < 127 ? kAdvances[c - 32] : 1.0f;
}

// Bytes of a multi-byte UTF-8 character count once, as one wide glyph.
float TextMetrics::Width(std::string_view text) {
  float w = 0;
  for (const char byte : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass as ASCII without this
    // cast.
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80)
      w += Advance(c);
    else if (c >= 0xC0)
      w += 1.0f;
  }
  return w;
}

float TextMetrics::FittingSize(std::string_view text, float largest, float width, float height) {
  float size = largest;
  const float w = Width(text);
  // An empty text has no width to divide by, so only `largest` and the height limit it.
  if (w > 0) size = std::min(size, width / w);
  return std::min(size, height / kCapHeight);
}

TextFit FitTextWidth(float naturalWidth, float boxWidth, float minSqueeze) {
  if (boxWidth <= 0 || naturalWidth <= boxWidth) return {};
  const float need = boxWidth / naturalWidth;
  const float squeeze = std::clamp(minSqueeze, 0.01f, 1.0f);
  if (need >= squeeze) return {need, 1};
  // The product stays `need`: 200 wide in a box of 100 with minSqueeze 0.8 gives squeeze 0.8 and
  // shrink 0.625, together 0.5.
  return {squeeze, need / squeeze};
}

TextFit FitTextLine(float naturalWidth, float fontSize, float boxWidth, float boxHeight, float minSqueeze) {
  TextFit fit = FitTextWidth(naturalWidth, boxWidth, minSqueeze);
  const float line = (TextMetrics::kAscent - TextMetrics::kDescent) * fontSize;
  if (boxHeight <= 0 || line * fit.shrink <= boxHeight) return fit;
  fit.shrink = boxHeight / line;
  // Shrunk further for the height, the line needs less narrowing.
  const float shrunk = naturalWidth * fit.shrink;
  fit.squeeze = boxWidth > 0 && shrunk > 0 ? std::min(1.0f, std::max(fit.squeeze, boxWidth / shrunk)) : 1.0f;
  return fit;
}

}  // namespace sw
