#pragma once

#include <string>
#include <vector>

#include "core/Rgba.h"

namespace sw {

// Shelves stand in up to three tiers of four; the scene lays them out so.
constexpr int kMaxShelvesPerTier = 4;
constexpr int kMaxShelfTiers = 3;
constexpr int kMaxShelves = kMaxShelvesPerTier * kMaxShelfTiers;

// The authored game data as read from a level file (see content/README.md).
// The scene assembly turns it into scene objects; the loader guarantees the
// limits the game relies on, so the assembly never sees invalid data.

// How a product looks: a mesh kind the renderer knows and a colour.
struct ProductLook {
  std::string shape = "box";  // box, can, bottle, jar, fruit, carton, bag, tube, ...
  Rgba color{0.8f, 0.8f, 0.8f, 1};
};

struct ItemDef {
  std::string name;
  int order = 0;
  ProductLook look;
};

struct ShelfDef {
  std::vector<ItemDef> items;  // front first
};

// A fixed key list: the letters, template (shape) and material of each key.
struct KeyListDef {
  std::vector<std::string> keyString;
  std::vector<int> keyType;
  std::vector<int> materialIndex;
};

struct EnvironmentDef {
  std::string name;
  Rgba wall{0.85f, 0.8f, 0.7f, 1};
  Rgba floor{0.5f, 0.4f, 0.3f, 1};
  Rgba shelf{0.6f, 0.45f, 0.3f, 1};
};

struct LevelDef {
  std::string environment;  // name of an EnvironmentDef
  int totalMoveCount = 10;
  bool isTutorial = false;
  bool Sticker_Mode = false;
  int keyWordCount = 2;
  int keyShape = 0;  // 0 one slot, 1 two side by side, 3 two by two
  int slotRows = 3;  // rows of four slots
  std::vector<ShelfDef> shelves;
  std::vector<KeyListDef> keyTextList;
  std::vector<Rgba> comboColors;
};

struct GameContent {
  std::string source;  // file the content came from
  int loopStartingLevel = 1;
  std::vector<Rgba> keyColors;  // key material palette, by colour index
  std::vector<EnvironmentDef> environments;
  std::vector<LevelDef> levels;
};

}  // namespace sw
