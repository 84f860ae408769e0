#include "content/ProductLooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ProductShape.h"

namespace sw {
namespace {

// Colours at least this far apart read as different at a glance; stickers,
// being small, need more.
constexpr float kBodyApart = 0.25f;
constexpr float kStickerApart = 0.5f;
// A sticker stands out from its own body by at least this much.
constexpr float kStickerOnBody = 0.4f;

const Rgba kPalette[] = {
    {0.90f, 0.22f, 0.21f, 1}, {0.98f, 0.55f, 0.00f, 1}, {0.99f, 0.85f, 0.21f, 1}, {0.26f, 0.63f, 0.28f, 1},
    {0.00f, 0.67f, 0.76f, 1}, {0.12f, 0.53f, 0.90f, 1}, {0.22f, 0.29f, 0.67f, 1}, {0.56f, 0.14f, 0.67f, 1},
    {0.85f, 0.11f, 0.38f, 1}, {0.98f, 0.98f, 0.98f, 1}, {0.13f, 0.13f, 0.13f, 1},
};

}  // namespace

float ProductLooks::Distance(Rgba a, Rgba b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

bool ProductLooks::Packaged(const std::string& shape) {
  const ProductShape* s = ProductShape::Find(shape);
  return s && s->packaged;
}

std::optional<Rgba> ProductLooks::Accent(const ProductLook& look) {
  const ProductShape* s = ProductShape::Find(look.shape);
  if (!s || s->part.empty()) return std::nullopt;
  return look.accent.value_or(s->accent);
}

bool ProductLooks::Alike(const ProductLook& a, const ProductLook& b) {
  if (a.shape != b.shape || Distance(a.color, b.color) >= kBodyApart) return false;
  // A cap, a lid, stems or a tray of another colour tells two bodies apart.
  const std::optional<Rgba> accentA = Accent(a), accentB = Accent(b);
  return !accentA || !accentB || Distance(*accentA, *accentB) < kBodyApart;
}

bool ProductLooks::Apart(const ProductLook& a, const Rgba* stickerA, const ProductLook& b,
                         const Rgba* stickerB) {
  if (!Alike(a, b)) return true;
  return stickerA && stickerB && Distance(*stickerA, *stickerB) >= kStickerApart;
}

std::vector<const ItemDef*> ProductLooks::Products(const LevelDef& level) {
  std::vector<const ItemDef*> products;
  for (const ShelfDef& shelf : level.shelves)
    for (const ItemDef& item : shelf.items)
      if (std::none_of(products.begin(), products.end(),
                       [&](const ItemDef* p) { return p->name == item.name; }))
        products.push_back(&item);
  return products;
}

// Names in the order the level first shows them; each packaged one takes the
// palette colour farthest from the stickers of the products it looks like,
// among those that stand out on its own body.
std::map<std::string, Rgba> ProductLooks::Stickers(const LevelDef& level) {
  const std::vector<const ItemDef*> products = Products(level);
  std::map<std::string, Rgba> stickers;
  for (const ItemDef* product : products) {
    if (!Packaged(product->look.shape)) continue;
    float best = -1;
    Rgba chosen = kPalette[0];
    for (const Rgba& colour : kPalette) {
      const float onBody = Distance(colour, product->look.color);
      if (onBody < kStickerOnBody) continue;
      float nearest = 10;
      for (const ItemDef* other : products)
        if (other != product && stickers.count(other->name) && Alike(product->look, other->look))
          nearest = std::min(nearest, Distance(colour, stickers[other->name]));
      // Far from look-alikes first, then standing out on its own body.
      const float score = std::min(nearest, 1.0f) * 4 + onBody;
      if (score > best) {
        best = score;
        chosen = colour;
      }
    }
    stickers[product->name] = chosen;
  }
  return stickers;
}

}  // namespace sw
