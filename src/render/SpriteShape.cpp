/*
 * Maps sprite names to shapes by a linear search of a small constant table.
 */
#include "render/SpriteShape.h"

namespace sw {

namespace {

struct Entry {
  std::string_view name;
  SpriteShape shape;
};

// Names match exactly, case included, and several may share a shape. The names that mean the
// rounded panel need no entry: "panel" runs off the end of the table and gets RoundedRect.
constexpr Entry kEntries[] = {
    {"circle", SpriteShape::Circle}, {"dot", SpriteShape::Circle},      {"knob", SpriteShape::Circle},
    {"coin", SpriteShape::Coin},     {"hand", SpriteShape::Hand},       {"gear", SpriteShape::Gear},
    {"settings", SpriteShape::Gear}, {"star", SpriteShape::Star},       {"check", SpriteShape::Check},
    {"tick", SpriteShape::Check},    {"cross", SpriteShape::Cross},     {"close", SpriteShape::Cross},
    {"bulb", SpriteShape::Bulb},     {"hint", SpriteShape::Bulb},       {"speaker", SpriteShape::Speaker},
    {"sound", SpriteShape::Speaker}, {"vibrate", SpriteShape::Vibrate}, {"haptic", SpriteShape::Vibrate},
    {"ring", SpriteShape::Ring},     {"outline", SpriteShape::Ring},    {"confetti", SpriteShape::Confetti},
};

}  // namespace

SpriteShape SpriteShapeFor(std::string_view sprite) {
  for (const Entry& e : kEntries)
    if (e.name == sprite) return e.shape;
  return SpriteShape::RoundedRect;
}

}  // namespace sw
