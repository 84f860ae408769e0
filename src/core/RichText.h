#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Rgba.h"

namespace sw {

// One stretch of text with one look.
struct TextRun {
  std::string text;
  bool hasColor = false;  // false: the widget's own colour
  Rgba color;
  bool strike = false;
};

// Splits rich text into runs. Understood tags: <color=#RRGGBB>,
// <color=#RRGGBBAA>, </color>, <s>, </s>. Anything else is plain text.
std::vector<TextRun> ParseRichText(std::string_view text);
// The text with the markup removed.
std::string StripRichText(std::string_view text);

}  // namespace sw
