/*
 * Checks one level of the content JSON and turns it into a LevelDef. Level runs the whole pass:
 * plain settings first, then the key grid, then the shelves, and last the parts that refer to
 * slots, shelves or colours. Shelves calls Item for each entry and collects an ItemSite per
 * accepted item, which KeyWordChecks later uses to place its messages. A bad value is reported
 * with its path and the pass goes on, while flags such as shapeOk keep later checks from relying
 * on a value that was refused.
 */
#include "content/loader/Validator.h"

#include <algorithm>
#include <limits>
#include <set>

#include "content/loader/ContentLimits.h"
#include "content/loader/ContentMessages.h"
#include "rules/KeyLayout.h"
#include "rules/KeyShape.h"
#include "rules/Tutorial.h"
#include "ui/LessonTip.h"

namespace sw::loader {

namespace {

// Tutorial compares levels with these two values, but its messages spell out ONION, "ONI", "ON"
// and 2 as plain text, so a change of the values needs a change of the messages too.
constexpr std::string_view kTutorialName = tutorial::kName;
constexpr int kTutorialKeyWordCount = tutorial::kKeyWordCount;

}  // namespace

// One item: a product name, or an object naming the product with an
// optional sort order and a look of its own.
std::optional<ItemDef> Validator::Item(const json& v, const std::string& path, std::string& namePath) {
  ItemDef item;
  // namePath tells the caller where the name itself stands, for messages written after this method
  // has returned. A bare string is its own name, so the item's path serves; an object moves it on
  // to its "name" field.
  namePath = path;
  const json* name = &v;
  if (v.is_object()) {
    Unknown(v, path, {"name", "order", "shape", "color", "accent"});
    name = Require(v, path, "name", "the product's name");
    namePath = Join(path, "name");
    if (const json* order = Optional(v, "order"))
      Int(*order, Join(path, "order"), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
          item.order, "a whole number (items of higher order come first in the level's item list)");
  } else if (!v.is_string()) {
    Expect(path, "a product name or an item {\"name\", \"order\", \"shape\", \"color\"}", v);
    return std::nullopt;
  }
  if (!name || !Name(*name, namePath, item.name, "item name")) return std::nullopt;
  auto product = products_.find(item.name);
  // An unknown product is an error only while catalogueOk_ is set. With the flag down, the item
  // goes on with its default look and no message is given for each product that cannot be found.
  if (product == products_.end() && catalogueOk_) {
    Error(namePath, Quote(item.name) + " is not in the product catalogue" +
                        Hint(item.name, productNames_, hintBudget_) +
                        "; add it to \"products\" or correct the name");
    return std::nullopt;
  }
  // The catalogue's look is the base and the item's own fields go on top. Look must run second: it
  // keeps what the item leaves out, and it tests an accent against the shape that results from
  // both.
  if (product != products_.end()) item.look = product->second;
  if (v.is_object()) Look(v, path, item.look);
  return item;
}

std::vector<ShelfDef> Validator::Shelves(const json& v, const std::string& path,
                                         std::vector<ItemSite>& sites) {
  std::vector<ShelfDef> shelves;
  if (!v.is_array() || v.empty() || v.size() > static_cast<size_t>(kMaxShelves)) {
    Expect(path, "a list of 1 to " + std::to_string(kMaxShelves) + " shelves", v);
    return shelves;
  }
  for (size_t s = 0; s < v.size(); ++s) {
    const std::string shelfPath = At(path, s);
    // The entry is added before the shelf is checked, so a refused shelf stays as an empty one.
    // That keeps the number of shelves, and the position of each, the same as in the JSON, which
    // matters because the shelf numbers in cameraFocus, tutorialHands and triggers are checked
    // against that count.
    ShelfDef& shelf = shelves.emplace_back();
    if (!v[s].is_array() || v[s].size() < 2 || v[s].size() > static_cast<size_t>(kMaxItemsPerShelf)) {
      Expect(shelfPath,
             "a shelf: a list of 2 to " + std::to_string(kMaxItemsPerShelf) +
                 " items, front first (a shelf always shows two items)",
             v[s]);
      continue;
    }
    for (size_t i = 0; i < v[s].size(); ++i) {
      std::string namePath;
      if (auto item = Item(v[s][i], At(shelfPath, i), namePath)) {
        sites.push_back({item->name, namePath});
        shelf.items.push_back(std::move(*item));
      }
    }
  }
  return shelves;
}

// Reads one list of a fixed key list, handing each element to read and appending the accepted ones
// to out. An absent list counts as success, so a caller that needs the field must test the pointer
// itself. A bad element does not stop the loop, so each one gets its own message; out is then
// shorter than the JSON list and its positions no longer match, which is why its size and order
// may be relied on only after a true result.
template <class T, class Read>
bool Validator::KeyField(const json* v, const std::string& path, const std::string& expected,
                         std::vector<T>& out, Read read) {
  if (!v) return true;
  if (!v->is_array()) {
    Expect(path, expected, *v);
    return false;
  }
  bool ok = true;
  for (size_t i = 0; i < v->size(); ++i) {
    T value{};
    if (read((*v)[i], At(path, i), value))
      out.push_back(value);
    else
      ok = false;
  }
  return ok;
}

// Here slots is the size of the keyboard, with 0 meaning that it is not known, which turns the
// capacity check off; colors is the number of key colours that materialIndex may pick from.
void Validator::KeyLists(const json& v, const std::string& path, LevelDef& level, int slots, int colors) {
  if (!v.is_array()) {
    Expect(path, "a list of fixed key lists {\"keyString\", \"keyType\", \"materialIndex\"}", v);
    return;
  }
  for (size_t e = 0; e < v.size(); ++e) {
    const std::string at = At(path, e);
    if (!Object(v[e], at, "a fixed key list {\"keyString\", \"keyType\", \"materialIndex\"}")) continue;
    Unknown(v[e], at, {"keyString", "keyType", "materialIndex"});
    const json* letters = Require(v[e], at, "keyString", "the text of each key");
    const json* types = Require(v[e], at, "keyType", "the shape (0, 1 or 3) of each key");
    const json* materials = Optional(v[e], "materialIndex");
    // The highest colour index: 5 colours give 4. Zero colours are treated as one, so the range
    // becomes 0 to 0 and not 0 to -1.
    const int lastColor = std::max(colors, 1) - 1;
    KeyListDef list;
    // The results are joined with &= and not &&, because && would skip the later KeyField calls
    // after the first failure and leave their problems unreported.
    bool ok = letters && types;
    ok &= KeyField(
        letters, Join(at, "keyString"), "a list of key texts", list.keyString,
        [&](const json& x, const std::string& p, std::string& out) { return Name(x, p, out, "key text"); });
    ok &=
        KeyField(types, Join(at, "keyType"), std::string("a list of key shapes ") + kShapeCodes, list.keyType,
                 [&](const json& x, const std::string& p, int& out) { return ShapeCode(x, p, out); });
    ok &= KeyField(materials, Join(at, "materialIndex"), "a list of key colour indices", list.materialIndex,
                   [&](const json& x, const std::string& p, int& out) {
                     return Int(x, p, 0, lastColor, out,
                                "a key colour index from 0 to " + std::to_string(lastColor) +
                                    " (a position in \"keyColors\")");
                   });
    if (ok && list.keyType.size() != list.keyString.size()) {
      Error(Join(at, "keyType"), "has " + std::to_string(list.keyType.size()) + " shapes for " +
                                     std::to_string(list.keyString.size()) + " keys; give one shape per key");
      ok = false;
    }
    // Fewer colours than keys are allowed: 2 colours for 3 keys leave the third key at colour 0.
    if (ok && list.materialIndex.size() > list.keyString.size()) {
      Error(Join(at, "materialIndex"), "has " + std::to_string(list.materialIndex.size()) + " colours for " +
                                           std::to_string(list.keyString.size()) +
                                           " keys; give at most one per key (missing ones are 0)");
      ok = false;
    }
    if (ok) {
      int cells = 0;
      for (size_t i = 0; i < list.keyString.size(); ++i) {
        cells += KeyShape::SlotCount(list.keyType[i]);
        if (list.keyString[i].size() > KeyShape::MaxLetters(list.keyType[i]))
          Error(At(Join(at, "keyString"), i),
                "the key text " + Quote(list.keyString[i]) + " is too long for a " +
                    KeyShape::Name(list.keyType[i]) + " key, which shows at most " +
                    std::to_string(KeyShape::MaxLetters(list.keyType[i])) + " letters");
      }
      // With 2 slot rows the keyboard has 8 slots, so keys that add up to 8 fit and keys that add
      // up to 9 are refused.
      if (slots > 0 && cells > slots)
        Error(at, "these keys take " + std::to_string(cells) + " slots but the keyboard has " +
                      std::to_string(slots));
    }
    level.keyTextList.push_back(std::move(list));
  }
}

// The key words of every name of a level must be readable on its keys.
void Validator::KeyWordChecks(const std::vector<ItemSite>& sites, int keyWordCount, int shape) {
  std::set<std::string> seen;
  for (const ItemSite& site : sites) {
    // A name that stands in several places is cut the same way each time, so it is checked once
    // and reported at the first of them.
    if (!seen.insert(site.name).second) continue;
    const std::vector<std::string> words = CutKeyWords(site.name, keyWordCount);
    const std::string cut = Quote(site.name) + " is cut into the key words " + List(words) +
                            " with keyWordCount " + std::to_string(keyWordCount) + "; ";
    // The loop ends at the first bad word, which gives at most one message per name; that message
    // already lists all the words of the cut.
    for (const std::string& w : words) {
      if (w.front() == ' ' || w.back() == ' ') {
        Error(site.path, cut +
                             "a key word may not begin or end with a space (its key cannot show it): change "
                             "keyWordCount or the name");
        break;
      }
      if (w.size() > KeyShape::MaxLetters(shape)) {
        Error(site.path, cut + "a " + KeyShape::Name(shape) + " key shows at most " +
                             std::to_string(KeyShape::MaxLetters(shape)) +
                             " letters: raise keyWordCount, use a wider keyShape or a shorter name");
        break;
      }
    }
  }
}

void Validator::Tutorial(const LevelDef& level, const std::string& path, bool keyWordCountOk) {
  if (keyWordCountOk && level.keyWordCount != kTutorialKeyWordCount)
    Error(Join(path, "keyWordCount"),
          "a tutorial level needs keyWordCount 2, so that ONION is cut into the keys \"ONI\" and \"ON\" "
          "that the "
          "tutorial hand points at; it is " +
              std::to_string(level.keyWordCount));
  // One shelf with the name at its front is enough. Empty shelves, left behind by Shelves for
  // refused entries, are passed over before front() is called, which is undefined on an empty
  // vector.
  const bool onionInFront = std::any_of(level.shelves.begin(), level.shelves.end(), [](const ShelfDef& s) {
    return !s.items.empty() && s.items.front().name == kTutorialName;
  });
  if (!onionInFront && !level.shelves.empty())
    Error(Join(path, "shelves"),
          "a tutorial level needs an ONION at the front of a shelf: the tutorial hand shows its keys \"ONI\" "
          "and \"ON\" and then Enter");
}

LevelDef Validator::Level(const json& v, const std::string& path) {
  LevelDef level;
  if (!Object(v, path, "a level {\"totalMoveCount\", \"shelves\", ...}")) return level;
  Unknown(
      v, path,
      {"environment", "totalMoveCount", "isTutorial", "Sticker_Mode", "keyWordCount", "keyShape", "slotRows",
       "shelves", "keyTextList", "comboColors", "cameraFocus", "tutorialHands", "swipe", "triggers", "tip"});

  if (const json* e = Optional(v, "environment")) {
    const std::string* s = e->is_string() ? &e->get_ref<const std::string&>() : nullptr;
    if (s && std::find(environmentNames_.begin(), environmentNames_.end(), *s) != environmentNames_.end())
      level.environment = *s;
    else if (!environmentNames_.empty())
      Expect(Join(path, "environment"),
             "the name of an environment: " + List(environmentNames_) +
                 (s ? Hint(*s, environmentNames_, hintBudget_) : ""),
             *e);
  } else if (!environmentNames_.empty()) {
    // An absent environment falls back to the first name, so the order of environmentNames_
    // decides the default.
    level.environment = environmentNames_.front();
  }

  if (const json* m = Require(v, path, "totalMoveCount", "the level's move budget, a whole number from 1"))
    Int(*m, Join(path, "totalMoveCount"), 1, kMaxMoveCount, level.totalMoveCount);
  if (const json* b = Optional(v, "isTutorial")) Bool(*b, Join(path, "isTutorial"), level.isTutorial);
  if (const json* b = Optional(v, "Sticker_Mode")) Bool(*b, Join(path, "Sticker_Mode"), level.Sticker_Mode);
  if (const json* t = Optional(v, "tip")) {
    if (t->is_string() && LessonTip::Known(t->get<std::string>()))
      level.tip = t->get<std::string>();
    else
      Expect(Join(path, "tip"), "a lesson tip, one of " + LessonTip::KnownList(), *t);
  }

  // Each flag stays true when its field is absent, because the default in LevelDef then counts. A
  // refused value clears it, and the checks that depend on that value are skipped.
  bool keyWordCountOk = true, shapeOk = true, rowsOk = true;
  if (const json* k = Optional(v, "keyWordCount"))
    keyWordCountOk =
        Int(*k, Join(path, "keyWordCount"), 1, static_cast<int>(kMaxNameLength), level.keyWordCount,
            "a whole number from 1 to " + std::to_string(kMaxNameLength) +
                " (the most key words one name is cut into)");
  if (const json* s = Optional(v, "keyShape"))
    shapeOk = ShapeCode(*s, Join(path, "keyShape"), level.keyShape);
  if (const json* r = Optional(v, "slotRows"))
    rowsOk = Int(*r, Join(path, "slotRows"), 1, kMaxSlotRows, level.slotRows,
                 "a whole number of rows of four slots from 1 to " + std::to_string(kMaxSlotRows));

  // Two-by-two keys fit only into pairs of rows, and the keyboard counts the
  // slots of a third row as free space, so it would make keys with no slot
  // to go to. Otherwise the grid must hold every key of the first name laid
  // out, or the keyboard would break all keys and lay out again without end.
  const key_layout::GridFault grid = key_layout::CheckGrid(level.keyShape, level.slotRows, level.keyWordCount);
  // CheckGrid ran on whatever the level holds, which for a refused field is still the default, so
  // its result counts only under the flags. The two-row message needs just the shape and the rows;
  // the one about too few slots needs a good keyWordCount as well.
  if (shapeOk && rowsOk && grid == key_layout::GridFault::SquareKeysNeedTwoRows) {
    Error(Join(path, "slotRows"),
          "two-by-two keys (keyShape 3) need exactly 2 rows of slots, got " + std::to_string(level.slotRows));
  } else if (shapeOk && rowsOk && keyWordCountOk) {
    const int fit = key_layout::KeysThatFit(level.keyShape, level.slotRows * 4, level.keyWordCount);
    if (grid == key_layout::GridFault::TooFewSlots)
      Error(path, "the keyboard must hold the " + std::to_string(level.keyWordCount) +
                      " keys of one name, but " + std::to_string(level.slotRows) +
                      " row(s) of four slots hold only " + std::to_string(fit) + " " +
                      KeyShape::Name(level.keyShape) + " keys: add slotRows or lower keyWordCount");
  }

  std::vector<ItemSite> sites;
  if (const json* s = Require(v, path, "shelves", "a list of shelves, each a list of items front first"))
    level.shelves = Shelves(*s, Join(path, "shelves"), sites);
  if (keyWordCountOk && shapeOk) KeyWordChecks(sites, level.keyWordCount, level.keyShape);
  if (level.isTutorial) Tutorial(level, path, keyWordCountOk);

  if (const json* k = Optional(v, "keyTextList"))
    KeyLists(*k, Join(path, "keyTextList"), level, rowsOk ? level.slotRows * 4 : 0, colorCount_);

  // The places the optional components point at must exist in this level.
  const int slots = rowsOk ? level.slotRows * 4 : 0;
  const int shelves = static_cast<int>(level.shelves.size());
  if (const json* c = Optional(v, "cameraFocus")) CameraFocus(*c, Join(path, "cameraFocus"), shelves, level);
  if (const json* h = Optional(v, "tutorialHands"))
    Hands(*h, Join(path, "tutorialHands"), slots, shelves, level);
  if (const json* w = Optional(v, "swipe")) {
    // Both would move the camera; the player looks along a swipe level's shelves themself.
    if (Optional(v, "cameraFocus"))
      Error(Join(path, "swipe"),
            "a level with swipe settings has no \"cameraFocus\"; give it one or the other");
    else
      Swipe(*w, Join(path, "swipe"), level);
  }
  if (const json* t = Optional(v, "triggers")) Triggers(*t, Join(path, "triggers"), shelves, level);

  // The level's own colours win over the shared default, and a level with neither is an error.
  // When the field is present but refused, its own problem is reported and the default does not
  // step in.
  if (const json* c = Optional(v, "comboColors"))
    Colors(*c, Join(path, "comboColors"), level.comboColors);
  else if (!comboDefault_.empty())
    level.comboColors = comboDefault_;
  else
    Error(path, "no combo colours: give the level \"comboColors\" or the file a top-level \"comboColors\"");
  return level;
}

}  // namespace sw::loader
