#pragma once

#include <string_view>

#include "core/Rgba.h"

namespace sw {

// The colour-safe key palette, shown instead of the level file's colours
// when the player asks for it: hues that stay apart with every common kind
// of colour blindness and differ in lightness too (after Okabe and Ito), each
// with a mark of its own on the key, so no two keys are told apart by colour
// alone. A name's colour index picks the entry at that index modulo the
// palette's length.
struct SafeKeyColour {
  Rgba colour;
  std::string_view mark;
};

inline constexpr SafeKeyColour kColourSafeKeys[] = {
    {{0.902f, 0.624f, 0.0f, 1}, "\xE2\x97\x8F"},    // orange, a dot
    {{0.337f, 0.706f, 0.914f, 1}, "\xE2\x96\xB2"},  // sky blue, a triangle
    {{0.0f, 0.620f, 0.451f, 1}, "\xE2\x96\xA0"},    // bluish green, a square
    {{0.941f, 0.894f, 0.259f, 1}, "\xE2\x97\x86"},  // yellow, a diamond
    {{0.0f, 0.447f, 0.698f, 1}, "\xE2\x98\x85"},    // blue, a star
    {{0.835f, 0.369f, 0.0f, 1}, "\xE2\x9C\x9A"},    // vermillion, a cross
    {{0.800f, 0.475f, 0.655f, 1}, "\xE2\x99\xA5"},  // reddish purple, a heart
    {{0.85f, 0.85f, 0.85f, 1}, "\xE2\x99\xA3"},     // light grey, a club
    {{0.25f, 0.25f, 0.27f, 1}, "\xE2\x96\xBC"},     // charcoal, a down triangle
    {{0.55f, 0.55f, 0.57f, 1}, "\xE2\x99\xA0"},     // mid grey, a spade
};

// Enter and delete, which stand side by side: blue and orange rather than
// green and red.
inline constexpr Rgba kColourSafeEnter{0.0f, 0.447f, 0.698f, 1};
inline constexpr Rgba kColourSafeDelete{0.902f, 0.624f, 0.0f, 1};

}  // namespace sw
