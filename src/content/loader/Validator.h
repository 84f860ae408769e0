#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameContent.h"
#include "content/loader/LevelSpan.h"
#include "content/loader/Problems.h"

namespace sw::loader {

using json = nlohmann::json;

// Where an item of a level stands in the file, for messages about its name.
struct ItemSite {
  std::string name;
  std::string path;
};

// Walks the parsed document, fills the content and reports every problem. A
// wrong value is reported once; checks that depend on it are skipped rather
// than piling up follow-on errors.
//
// Its parts: the file's own fields (Validator.cpp), the values every part is
// made of (ValidatorValues.cpp), a level and its shelves and keys
// (ValidatorLevel.cpp), and a level's optional presentation components
// (ValidatorPresentation.cpp).
class Validator {
 public:
  explicit Validator(Problems& problems) : problems_(&problems) {}

  // The whole file. With `spans` the levels are not read, only counted:
  // each is checked by ReadLevel when it is first asked for.
  void Game(const json& root, GameContent& out, const std::vector<LevelSpan>* spans);

  // One level of a file whose other parts Game has read, its problems going
  // to `problems`. Every level gets the same budget of hints, so what is
  // said about it does not depend on which levels were read before.
  LevelDef ReadLevel(const json& v, size_t index, Problems& problems);

  // The name of the environment of a level that names none.
  const std::string& FirstEnvironment() const;

 private:
  // A tutorial level is never replayed when the levels loop.
  void LoopCheck(const LevelDef& level, size_t index);

  void Error(const std::string& path, std::string message) { problems_->Add(path, 0, 0, std::move(message)); }

  void Expect(const std::string& path, const std::string& expected, const json& got);
  static const json* Optional(const json& object, const char* key);
  const json* Require(const json& object, const std::string& path, const char* key,
                      const std::string& expected);

  // Reports the fields an object may not have, so that a misspelt field is
  // never taken for an absent one.
  void Unknown(const json& object, const std::string& path, std::initializer_list<const char*> known);
  bool Object(const json& v, const std::string& path, const std::string& expected);
  bool Int(const json& v, const std::string& path, int lo, int hi, int& out, const std::string& expected);
  bool Int(const json& v, const std::string& path, int lo, int hi, int& out);
  bool ShapeCode(const json& v, const std::string& path, int& out);
  bool Bool(const json& v, const std::string& path, bool& out);
  bool Color(const json& v, const std::string& path, Rgba& out);
  void Colors(const json& v, const std::string& path, std::vector<Rgba>& out);

  // What an item name (or the text of a fixed key) may hold: capitals,
  // digits, single spaces inside and printable punctuation. Lowercase is
  // refused because keys show their letters in capitals and names are
  // compared exactly: "Milk" and "MILK" would look alike and never match.
  // '<' and '>' would open markup in the typing screen and the paper.
  static std::optional<std::string> NameProblem(const std::string& name);
  bool Name(const json& v, const std::string& path, std::string& out, const std::string& what);
  void Environments(const json& v, GameContent& out);
  bool Shape(const json& v, const std::string& path, std::string& out);
  void Look(const json& object, const std::string& path, ProductLook& look);
  void Products(const json& v);

  // One item: a product name, or an object naming the product with an
  // optional sort order and a look of its own.
  std::optional<ItemDef> Item(const json& v, const std::string& path, std::string& namePath);
  std::vector<ShelfDef> Shelves(const json& v, const std::string& path, std::vector<ItemSite>& sites);

  // A list of texts, shapes or colour indices of a fixed key list.
  template <class T, class Read>
  bool KeyField(const json* v, const std::string& path, const std::string& expected, std::vector<T>& out,
                Read read);

  void KeyLists(const json& v, const std::string& path, LevelDef& level, int slots, int colors);

  // The key words of every name of a level must be readable on its keys.
  void KeyWordChecks(const std::vector<ItemSite>& sites, int keyWordCount, int shape);
  void Tutorial(const LevelDef& level, const std::string& path, bool keyWordCountOk);
  LevelDef Level(const json& v, const std::string& path);

  // A limit as a designer writes it: 10, 0.1.
  static std::string Bound(double d);
  bool Number(const json& v, const std::string& path, double lo, double hi, float& out,
              const std::string& unit);

  // "slot N" and "shelf N" count from 1 as a designer counts them; "enter",
  // "delete" and "hint" name the keys and the hint button.
  bool Place(const json& v, const std::string& path, int slots, int shelves, bool shelvesOnly, PlaceDef& out);
  void CameraFocus(const json& v, const std::string& path, int shelves, LevelDef& level);
  void Hands(const json& v, const std::string& path, int slots, int shelves, LevelDef& level);
  void Swipe(const json& v, const std::string& path, LevelDef& level);
  void Triggers(const json& v, const std::string& path, int shelves, LevelDef& level);

  // The upgrade shop's offers. An id names the offer's stored level, so it
  // keeps to what a settings key is made of, and ids must differ.
  void Upgrades(const json& v, std::vector<UpgradeDef>& out);

  Problems* problems_;
  std::vector<std::string> environmentNames_;
  std::map<std::string, ProductLook> products_;
  std::vector<std::string> productNames_;
  // Without a usable catalogue every item would be reported as unknown.
  bool catalogueOk_ = false;
  size_t hintBudget_ = 5'000'000;
  size_t levelBudget_ = 0;  // what is left of it once the rest of the file is read
  int colorCount_ = 0;
  std::vector<Rgba> comboDefault_;
  int loopStartingLevel_ = 1;
  bool loopOk_ = true;
};

}  // namespace sw::loader
