/*
 * Checks the file's own fields, from key colours to upgrades, and stores what passes in the
 * content or in the validator. Game has to run first, because it leaves behind the environment
 * names, the loop start and the remaining hint budget that FirstEnvironment, LoopCheck and
 * ReadLevel work from. Without spans Game also reads the levels and adds them to the content; with
 * spans it only needs their number, and ReadLevel checks them one at a time later.
 */
#include "content/loader/Validator.h"

#include <algorithm>
#include <limits>

#include "content/loader/ContentLimits.h"
#include "content/loader/ContentMessages.h"

namespace sw::loader {

// The whole file. With `spans` the levels are not read, only counted:
// each is checked by ReadLevel when it is first asked for.
void Validator::Game(const json& root, GameContent& out, const std::vector<LevelSpan>* spans) {
  // Without an object there are no fields to look up, so this one message stands for the whole
  // file.
  if (!root.is_object()) {
    Expect("", "the whole file to be one object {\"levels\": ..., \"products\": ..., ...}", root);
    return;
  }
  // A field added to the format must be listed here as well, or files that use it are reported.
  Unknown(
      root, "",
      {"loopStartingLevel", "keyColors", "comboColors", "environments", "products", "levels", "upgrades"});

  if (const json* v = Require(root, "", "keyColors", "a list of \"#RRGGBB\" key colours"))
    Colors(*v, "keyColors", out.keyColors);
  colorCount_ = static_cast<int>(out.keyColors.size());
  if (const json* v = Optional(root, "comboColors")) Colors(*v, "comboColors", comboDefault_);
  if (const json* v = Require(root, "", "environments", "a list of environments")) Environments(*v, out);
  if (const json* v = Require(root, "", "products", "an object naming every product")) Products(*v);
  std::vector<LevelDef> built;
  size_t levels = 0;
  if (const json* v = Require(root, "", "levels", "a list of levels")) {
    // Passed over, the levels left the list empty; it is described as it is in the file.
    const size_t count = spans && v->is_array() ? spans->size() : v->size();
    // A list that is too long is described through a list holding one null, because the document's
    // own list is empty when the levels were passed over.
    if (!v->is_array() || count == 0 || count > static_cast<size_t>(kMaxLevels))
      Expect("levels", "a list of 1 to " + std::to_string(kMaxLevels) + " levels",
             v->is_array() && count > 0 ? json::array({nullptr}) : *v);
    else if (spans)
      levels = count;
    else
      for (size_t i = 0; i < v->size(); ++i) built.push_back(Level((*v)[i], At("levels", i)));
  }
  // The count stays 0 when the list itself was refused, which the loop check below relies on.
  if (!spans) levels = built.size();

  if (const json* v = Optional(root, "upgrades")) Upgrades(*v, out.upgrades);

  // The highest index a loop may start from: 9 for ten levels. The lower bound keeps it from
  // becoming -1 when there are no levels.
  const int last = std::max(static_cast<int>(levels) - 1, 0);
  loopOk_ = true;
  // The list of levels was already at fault here, so the upper end is left open and only a wrong
  // type or a negative number is reported.
  if (const json* v = Optional(root, "loopStartingLevel"); v && levels == 0) {
    loopOk_ = Int(*v, "loopStartingLevel", 0, std::numeric_limits<int>::max(), out.loopStartingLevel);
  } else if (v) {
    loopOk_ = Int(*v, "loopStartingLevel", 0, last, out.loopStartingLevel,
                  "a whole number from 0 to " + std::to_string(last) +
                      " (the levels before it are not replayed once every level has been played)");
  } else if (levels > 0 && out.loopStartingLevel > last) {
    Error("loopStartingLevel",
          "is missing, and its default 1 names no level to loop to in a file of one level; give 0");
    loopOk_ = false;
  }
  loopStartingLevel_ = out.loopStartingLevel;
  // The loop start is read after the levels, so levels built above can be checked against it only
  // now.
  for (size_t i = 0; i < built.size(); ++i) LoopCheck(built[i], i);
  for (LevelDef& level : built) out.AddLevel(std::move(level));
  levelBudget_ = hintBudget_;
}

// One level of a file whose other parts Game has read, its problems going
// to `problems`. Every level gets the same budget of hints, so what is
// said about it does not depend on which levels were read before.
LevelDef Validator::ReadLevel(const json& v, size_t index, Problems& problems) {
  // Error reports through problems_, so it is pointed at the caller's list for this call. That
  // list may be a local of the caller, as in FileLevels::Build, so the old pointer has to be put
  // back before returning.
  Problems* const outer = problems_;
  problems_ = &problems;
  hintBudget_ = levelBudget_;
  LevelDef level = Level(v, At("levels", index));
  LoopCheck(level, index);
  problems_ = outer;
  return level;
}

// The name of the environment of a level that names none.
const std::string& Validator::FirstEnvironment() const {
  // Static, because the function returns a reference that must outlive the call. The name given
  // otherwise is the first one accepted, which need not be the first entry in the file.
  static const std::string none;
  return environmentNames_.empty() ? none : environmentNames_.front();
}

// A tutorial level is never replayed when the levels loop.
void Validator::LoopCheck(const LevelDef& level, size_t index) {
  const int i = static_cast<int>(index);
  // The start counts from 0 and the message names levels from 1. With a start of 1, a tutorial at
  // index 2 is called level 3 and the advice is 3 or more, the index just after it. A start that
  // was itself refused makes no further messages.
  if (loopOk_ && i >= loopStartingLevel_ && level.isTutorial)
    Error("loopStartingLevel", "the tutorial level " + std::to_string(i + 1) +
                                   " would be replayed when the levels loop; set loopStartingLevel to " +
                                   std::to_string(i + 1) + " or more");
}

void Validator::Environments(const json& v, GameContent& out) {
  if (!v.is_array() || v.empty()) {
    Expect("environments", "a list of at least one environment {\"name\", \"wall\", \"floor\", \"shelf\"}",
           v);
    return;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string path = At("environments", i);
    if (!Object(v[i], path, "an environment {\"name\", \"wall\", \"floor\", \"shelf\"}")) continue;
    Unknown(v[i], path, {"name", "wall", "floor", "shelf"});
    EnvironmentDef env;
    bool named = false;
    if (const json* name = Require(v[i], path, "name", "the environment's name")) {
      const std::string namePath = Join(path, "name");
      const std::string* s = name->is_string() ? &name->get_ref<const std::string&>() : nullptr;
      // Bytes above 0x7F are refused whether char is signed or not: as signed they are negative
      // and fall below 0x20, as unsigned they exceed 0x7E.
      if (!s || s->empty() || s->size() > kMaxEnvironmentName ||
          std::any_of(s->begin(), s->end(), [](char c) { return c < 0x20 || c > 0x7E; }))
        Expect(namePath,
               "a name of 1 to " + std::to_string(kMaxEnvironmentName) + " printable ASCII characters",
               *name);
      else if (std::find(environmentNames_.begin(), environmentNames_.end(), *s) != environmentNames_.end())
        Error(namePath, "the environment " + Quote(*s) + " is defined twice; environment names must differ");
      else
        named = true;
      if (named) env.name = *s;
    }
    // The colours are checked even when the name was refused, so one run reports everything wrong
    // with the entry. An absent colour leaves the default of EnvironmentDef in place.
    if (const json* c = Optional(v[i], "wall")) Color(*c, Join(path, "wall"), env.wall);
    if (const json* c = Optional(v[i], "floor")) Color(*c, Join(path, "floor"), env.floor);
    if (const json* c = Optional(v[i], "shelf")) Color(*c, Join(path, "shelf"), env.shelf);
    // Both lists grow together, so an index means the same environment in each.
    if (named) {
      environmentNames_.push_back(env.name);
      out.environments.push_back(env);
    }
  }
}

void Validator::Products(const json& v) {
  // Says only that there is a catalogue to compare with; single bad entries do not clear it.
  catalogueOk_ = v.is_object() && !v.empty();
  if (!catalogueOk_) {
    Expect("products", "an object with one entry per product, e.g. {\"ONION\": {\"shape\": \"fruit\"}}", v);
    return;
  }
  for (const auto& [name, entry] : v.items()) {
    const std::string path = Join("products", name);
    bool ok = true;
    if (auto problem = NameProblem(name)) {
      Error(path, "the product name " + Quote(name) + " " + *problem);
      ok = false;
    }
    if (!Object(entry, path, "the product's look {\"shape\", \"color\"}")) continue;
    Unknown(entry, path, {"shape", "color", "accent"});
    ProductLook look;
    Look(entry, path, look);
    // A refused name still had its look checked above, but the product is not entered.
    if (!ok) continue;
    products_[name] = look;
    productNames_.push_back(name);
  }
}

// The upgrade shop's offers. An id names the offer's stored level, so it
// keeps to what a settings key is made of, and ids must differ.
void Validator::Upgrades(const json& v, std::vector<UpgradeDef>& out) {
  constexpr size_t kMaxOffers = 6, kMaxId = 24, kMaxTitle = 16;
  if (!v.is_array() || v.size() > kMaxOffers) {
    Expect("upgrades",
           "a list of at most " + std::to_string(kMaxOffers) +
               " upgrades {\"id\", \"title\", \"effect\", \"amount\", \"price\", ...}",
           v);
    return;
  }
  // The position in this list is cast to UpgradeDef::Effect and also selects the range of the
  // amount below, so the order must follow the enumerators.
  const std::vector<std::string> effects = {"extraMoves", "hintDiscount", "freeHint"};
  std::vector<std::string> ids;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string path = At("upgrades", i);
    if (!Object(v[i], path, "an upgrade {\"id\", \"title\", \"effect\", \"amount\", \"price\", ...}"))
      continue;
    Unknown(v[i], path, {"id", "title", "effect", "amount", "price", "fixedPrice", "maxLevel"});
    UpgradeDef u;
    // A failed field clears this without ending the round, so the remaining fields are still
    // checked. The offer is added only if it stays true.
    bool ok = true;
    if (const json* id = Require(v[i], path, "id", "the upgrade's id")) {
      const std::string* s = id->is_string() ? &id->get_ref<const std::string&>() : nullptr;
      const bool word =
          s && !s->empty() && s->size() <= kMaxId && std::all_of(s->begin(), s->end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
          });
      if (!word) {
        Expect(Join(path, "id"),
               "an id of 1 to " + std::to_string(kMaxId) +
                   " small letters, digits or '_' (it names the stored level)",
               *id);
        ok = false;
      } else if (std::find(ids.begin(), ids.end(), *s) != ids.end()) {
        Error(Join(path, "id"), "the upgrade id " + Quote(*s) + " is given twice; ids must differ");
        ok = false;
      } else {
        u.id = *s;
        // Remembered even if another field of this offer fails later, so a second use of the id is
        // still reported.
        ids.push_back(u.id);
      }
    } else {
      ok = false;
    }
    // Without a title the shop names the effect in the player's language.
    if (const json* t = Optional(v[i], "title")) {
      const std::string* s = t->is_string() ? &t->get_ref<const std::string&>() : nullptr;
      if (!s || s->empty() || s->size() > kMaxTitle || NameProblem(*s)) {
        Expect(Join(path, "title"),
               "a title of 1 to " + std::to_string(kMaxTitle) + " capitals, digits, spaces or punctuation",
               *t);
        ok = false;
      } else {
        u.title = *s;
      }
    }
    // Stays -1 while no valid effect has been read.
    int effect = -1;
    if (const json* e = Require(v[i], path, "effect", "what the upgrade does")) {
      const std::string* s = e->is_string() ? &e->get_ref<const std::string&>() : nullptr;
      auto it = s ? std::find(effects.begin(), effects.end(), *s) : effects.end();
      if (it == effects.end()) {
        Expect(Join(path, "effect"),
               "one of the effects " + List(effects) + (s ? Hint(*s, effects, hintBudget_) : ""), *e);
        ok = false;
      } else {
        effect = static_cast<int>(it - effects.begin());
        u.effect = static_cast<UpgradeDef::Effect>(effect);
      }
    } else {
      ok = false;
    }
    if (const json* a = Require(v[i], path, "amount", "how much one level of the upgrade gives")) {
      // Moves a level gets, coins the hint costs less, or levels between free hints.
      const int top = effect == 0 ? 5 : effect == 1 ? 1000 : 20;
      const char* unit = effect == 0   ? " (extra moves at every level's start, per level bought)"
                         : effect == 1 ? " (coins off the hint's price, per level bought)"
                                       : " (levels from one free hint to the next at the first level bought)";
      // With an unknown effect there is no range to hold the amount to, and the offer is already
      // refused, so the amount is passed over.
      if (effect >= 0)
        ok &= Int(*a, Join(path, "amount"), 1, top, u.amount,
                  "a whole number from 1 to " + std::to_string(top) + unit);
    } else {
      ok = false;
    }
    if (const json* p = Require(v[i], path, "price", "the price of its first level in coins"))
      ok &= Int(*p, Join(path, "price"), 1, 1'000'000, u.price);
    else
      ok = false;
    // The &= evaluates its right side even when ok is already false, so a later field is still
    // checked and reported. Absent optional fields keep the defaults of UpgradeDef.
    if (const json* f = Optional(v[i], "fixedPrice")) ok &= Bool(*f, Join(path, "fixedPrice"), u.fixedPrice);
    if (const json* m = Optional(v[i], "maxLevel")) ok &= Int(*m, Join(path, "maxLevel"), 1, 10, u.maxLevel);
    if (ok) out.push_back(u);
  }
}

}  // namespace sw::loader
