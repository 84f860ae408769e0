#pragma once

#include <string_view>

namespace sw {

// The shapes an Image sprite name is drawn as. Sprites are drawn as
// resolution-independent shapes in the interface shader, tinted by the
// image's colour; unknown names are drawn as the rounded panel.
enum class SpriteShape : int {
  RoundedRect = 0,  // "panel", "bar", "button", "rect", "fill" and any unknown name
  Circle = 1,       // "circle", "dot", "knob"
  Coin = 2,         // "coin": gold with its own rim, tint multiplies the gold
  Hand = 3,         // "hand": pointing hand, tinted fill with a dark outline
  Gear = 4,         // "gear", "settings"
  Star = 5,         // "star"
  Check = 6,        // "check", "tick"
  Cross = 7,        // "cross", "close"
  Bulb = 8,         // "bulb", "hint"
  Speaker = 9,      // "speaker", "sound"
  Vibrate = 10,     // "vibrate", "haptic"
  Ring = 11,        // "ring", "outline": the rounded rectangle's border only
  Confetti = 12,    // "confetti": a small tinted paper strip
};

SpriteShape SpriteShapeFor(std::string_view sprite);

}  // namespace sw
