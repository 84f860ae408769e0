#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "core/Rgba.h"

namespace sw {

// How the products of a level are told apart: by shape, by colour, by the
// colour of their part (cap, lid, stems, tray) and, for packaged products,
// by the colour band of the label on their front.
struct ProductLooks {
  // Packaged shapes (boxes, bags, cartons, cans, jars, bottles, tubes, fish
  // on their trays) wear a label; fruit, flowers, pastries and breads do not.
  static bool Packaged(const std::string& shape);
  // The colour of the look's part, or none for a shape without one.
  static std::optional<Rgba> Accent(const ProductLook& look);
  // Whether two bodies look alike: the same shape in colours close together,
  // with parts (if any) of colours close together.
  static bool Alike(const ProductLook& a, const ProductLook& b);
  // Whether two products, with their stickers (null: none), tell apart.
  static bool Apart(const ProductLook& a, const Rgba* stickerA, const ProductLook& b, const Rgba* stickerB);

  // The sticker colour of every packaged product of a level, by name:
  // each far from its own body and, where two bodies look alike, from the
  // other's sticker. The same level always gets the same stickers.
  static std::map<std::string, Rgba> Stickers(const LevelDef& level);
  // A level's products, each once, in the order the level first shows them.
  static std::vector<const ItemDef*> Products(const LevelDef& level);

  // Plain distance of two colours (0 to about 1.7).
  static float Distance(Rgba a, Rgba b);
};

}  // namespace sw
