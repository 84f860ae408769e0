#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Rgba.h"
#include "rules/UpgradeEffect.h"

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
  // The second colour, of the part a shape has (a bottle's cap, a jar's lid,
  // a flower's stems, a fish's tray); unset: the shape's own.
  std::optional<Rgba> accent;

  bool operator==(const ProductLook&) const = default;
};

struct ItemDef {
  std::string name;
  int order = 0;
  ProductLook look;

  bool operator==(const ItemDef&) const = default;
};

struct ShelfDef {
  std::vector<ItemDef> items;  // front first

  bool operator==(const ShelfDef&) const = default;
};

// A fixed key list: the letters, template (shape) and material of each key.
struct KeyListDef {
  std::vector<std::string> keyString;
  std::vector<int> keyType;
  std::vector<int> materialIndex;

  bool operator==(const KeyListDef&) const = default;
};

struct EnvironmentDef {
  std::string name;
  Rgba wall{0.85f, 0.8f, 0.7f, 1};
  Rgba floor{0.5f, 0.4f, 0.3f, 1};
  Rgba shelf{0.6f, 0.45f, 0.3f, 1};

  bool operator==(const EnvironmentDef&) const = default;
};

// A place in a level that the optional scene components point at.
struct PlaceDef {
  enum class Kind { Slot, Shelf, Enter, Delete, Hint };
  Kind kind = Kind::Enter;
  int index = 0;  // the slot or shelf, counted from 0

  bool operator==(const PlaceDef&) const = default;
};

// A flight of the camera over the shelves and back, once, when the level starts.
struct CameraFocusDef {
  std::vector<int> shelves;  // one or two, counted from 0
  float delay = 0.5f;

  bool operator==(const CameraFocusDef&) const = default;
};

// One step of a lesson shown by a tutorial hand; the steps follow each other.
struct HandStepDef {
  int gesture = 1;  // the hand's mode: 0 tap, 1 tap and hold, 2 swipe, 3 sweep, ...
  PlaceDef at;
  PlaceDef to;  // where a swipe or a sweep ends
  float delay = 0;
  float holdTime = 0.2f;  // seconds of touching the screen that end the step
  float speed = 1;

  bool operator==(const HandStepDef&) const = default;
};

// The settings of a swipe control.
struct SwipeDef {
  float speed = 3;
  float limit = 50;
  float multiply = 0.01f;
  bool twoD = false;

  bool operator==(const SwipeDef&) const = default;
};

// A trigger volume with a kind and data values for whatever enters it.
struct TriggerDef {
  int type = 0;  // 0 Kill ... 7 Obstacle
  int shelf = 0;
  int enterData = 0;
  int exitData = -1;
  std::string text;
  bool hideOnEnter = false;

  bool operator==(const TriggerDef&) const = default;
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
  // Optional scene components.
  std::optional<CameraFocusDef> cameraFocus;
  std::vector<HandStepDef> tutorialHands;
  std::optional<SwipeDef> swipe;
  std::vector<TriggerDef> triggers;
  // A one-line lesson shown on a card when the level starts (LessonTip::kTips).
  std::string tip;

  bool operator==(const LevelDef&) const = default;
};

// One offer of the upgrade shop.
struct UpgradeDef {
  using Effect = UpgradeEffect;
  std::string id;     // names the stored level: "upg_" + id
  std::string title;  // shown on the shop's row; empty: the effect's name in the player's language
  Effect effect = Effect::ExtraMoves;
  int amount = 1;  // moves, coins or levels apart, per the effect
  int price = 100;
  bool fixedPrice = false;
  int maxLevel = 3;
};

// One problem found in a level file.
struct ContentError {
  std::string file;  // the file (or source name) the problem is in
  std::string path;  // JSON path of the offending value, e.g. levels[3].shelves[1][0].name
  int line = 0;      // 1-based position of a syntax error; 0 when the path says where
  int column = 0;
  std::string message;  // what is wrong and what is expected
  // Only on the closing entry of a file with very many problems: how many
  // more were found and not listed (the message says so too).
  size_t unlisted = 0;
};

// Levels kept as the text of their file and read one by one when first asked
// for, so that a long file costs little until its levels are played.
class LevelSource {
 public:
  virtual ~LevelSource() = default;
  virtual size_t Count() const = 0;
  // The level, or null when it has problems, which `problems` then lists.
  virtual const LevelDef* Get(size_t index, const std::vector<ContentError>** problems) const = 0;
  // The environment the level names, known without reading the level.
  virtual const std::string& Environment(size_t index) const = 0;
};

struct GameContent {
  std::string source;  // file the content came from
  int loopStartingLevel = 1;
  std::vector<Rgba> keyColors;  // key material palette, by colour index
  std::vector<EnvironmentDef> environments;
  std::vector<UpgradeDef> upgrades;  // in the shop's order

  size_t LevelCount() const { return reader_ ? reader_->Count() : levels_.size(); }
  // The level at `index` (from 0); null past the end, or for a level of a
  // file read level by level that turns out to have problems when first
  // asked for (LevelProblems lists them).
  const LevelDef* Level(size_t index) const;
  // What is wrong with a level that Level() gives no value for; empty else.
  const std::vector<ContentError>& LevelProblems(size_t index) const;
  // The name of the environment a level plays in, known before it is read.
  const std::string& LevelEnvironment(size_t index) const;

  // Levels made in code, or all of a file read at once (AddLevel on content
  // that has no LevelSource).
  LevelDef& AddLevel(LevelDef level);
  void SetLevels(std::vector<LevelDef> levels);
  // A level made in code, to change it; never of a file read level by level.
  LevelDef& EditLevel(size_t index) { return levels_.at(index); }
  // Levels read from their file when first asked for; replaces any others.
  void ReadLevelsFrom(std::shared_ptr<const LevelSource> reader);

 private:
  std::vector<LevelDef> levels_;
  std::shared_ptr<const LevelSource> reader_;
};

}  // namespace sw
