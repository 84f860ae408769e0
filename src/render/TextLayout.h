#pragma once

#include <string_view>
#include <vector>

#include "core/Rgba.h"
#include "core/Widgets.h"

namespace sw {

class FontAtlas;

struct GlyphQuad {
  float x0, y0, x1, y1;  // relative to the box centre, y up
  float u0, v0, u1, v1;
  Rgba color;
};

// A strike-through line under the glyphs of a <s> run.
struct StrikeLine {
  float x0, x1, y, thickness;
  Rgba color;
};

struct TextStyle {
  float fontSize = 32;
  TextAlign align = TextAlign::Center;
  float boxWidth = 0;  // 0: no wrapping, aligned about the centre
  float boxHeight = 0;
  Rgba color = Rgba::White();
  bool richText = true;
  // The last line sits on the bottom of the box and all lines fit its height
  // (shrunk when needed), instead of being centred in it; a line too wide
  // for the box shrinks on its own.
  bool bottomAligned = false;
  // Shrink the text so its lines fit boxHeight too.
  bool fitHeight = false;
  float minSqueeze = 1;  // see Text::minSqueeze
};

struct TextLayoutResult {
  std::vector<GlyphQuad> glyphs;
  std::vector<StrikeLine> strikes;
  int lineCount = 0;
  float width = 0;   // widest line
  float height = 0;  // all lines
  float fit = 1;     // shrink factor applied so the widest word (and, asked, the lines) fit the box
  float squeeze = 1;  // horizontal narrowing applied before any shrink
};

// Lays text out in a box centred on the origin, in the units of fontSize.
// Lines break at '\n' and, when a box width is given, between words that
// would pass it. A single word wider than the box narrows the text (as far
// as the style allows) and then shrinks it to fit rather than spilling out
// of its button or label (FitTextWidth). The lines are centred vertically in
// the box unless bottomAligned. Markup colours keep the widget's alpha.
TextLayoutResult LayoutText(FontAtlas& font, std::string_view text, const TextStyle& style);

}  // namespace sw
