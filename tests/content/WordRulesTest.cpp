// The shipped names keep to content/words.json, and each rule names the
// level and the product that break it.
#include "content/WordRules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "ui/InterfaceTextTable.h"

namespace sw {
namespace {

// Both lists come from the system's dictionary folder, so the tests that call Words depend on them
// being installed on the machine.
const std::filesystem::path kBritish = "/usr/share/dict/british-english";
const std::filesystem::path kAmerican = "/usr/share/dict/american-english";

// A list that does not load is recorded as a failure by EXPECT_TRUE, which does not stop the test.
// The caller then goes on with whatever the set holds, so the failures that follow may only be a
// result of that first one.
std::set<std::string> Words(const std::filesystem::path& file) {
  std::set<std::string> words;
  std::string error;
  EXPECT_TRUE(LoadWordList(file, words, error)) << error;
  return words;
}

TEST(WordRules, TheShippedLevelsKeepToThem) {
  WordRules rules;
  std::string error;
  ASSERT_TRUE(WordRules::Load(std::filesystem::path(SW_CONTENT_DIR) / "words.json", rules, error)) << error;
  std::vector<std::string> errors;
  const auto content = LoadContent(LaunchOptions{}, errors);
  ASSERT_TRUE(content) << errors.front();
  // These point into content, which has to stay alive until CheckWords has returned.
  std::vector<const LevelDef*> levels;
  for (size_t i = 0; i < content->LevelCount(); ++i) levels.push_back(content->Level(i));
  std::ifstream file(std::filesystem::path(SW_CONTENT_DIR) / "levels.json");
  // The two flags let a syntax error throw, which fails the test, and let the file hold comments.
  const auto json = nlohmann::json::parse(file, nullptr, true, true);
  std::set<std::string> catalogue;
  // The names come from the file's own product table and not from the levels, because a product
  // that no level uses would otherwise never reach CheckWords.
  for (const auto& [name, look] : json["products"].items()) catalogue.insert(name);
  for (const std::string& problem : CheckWords(rules, levels, catalogue, Words(kBritish), Words(kAmerican)))
    ADD_FAILURE() << "content/levels.json: " << problem;
}

// The interface's English keeps to the names' British spelling: no word of
// it is one only the American list spells.
TEST(WordRules, TheInterfaceEnglishIsBritishToo) {
  // A word fails only if the American list has it and the British one does not. A word in neither
  // list, such as a name, passes.
  const auto british = Words(kBritish), american = Words(kAmerican);
  for (const InterfaceTextEntry& entry : InterfaceTextTable()) {
    const std::string text(entry.text[0]);
    std::string word;
    // The loop runs one step past the last character, so that a word ending the text is checked
    // too: in "Sound off" the step at 9 is the one that checks "off". Any character that is not a
    // letter ends a word, so "don't" is looked up as "don" and "t".
    for (size_t i = 0; i <= text.size(); ++i) {
      // The length is tested before the character is read. The cast is needed because isalpha and
      // tolower are undefined for negative values, which a plain char can hold for bytes above
      // 127.
      if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        continue;
      }
      EXPECT_FALSE(american.count(word) && !british.count(word))
          << entry.key << ": \"" << word << "\" is the American spelling";
      word.clear();
    }
  }
}

// Puts all the names on a single shelf in the order given, repeats included. Everything not set
// here keeps its default.
LevelDef Level(const std::string& shop, std::vector<std::string> names, bool tutorial = false) {
  LevelDef level;
  level.environment = shop;
  level.isTutorial = tutorial;
  ShelfDef shelf;
  for (std::string& n : names) {
    ItemDef item;
    item.name = n;
    shelf.items.push_back(item);
  }
  level.shelves.push_back(shelf);
  return level;
}

// One small fixture a rule, each breaking it once.
TEST(WordRules, EachRuleNamesTheLevelAndTheName) {
  WordRules rules;
  rules.shops = {{"Grocery", {"MILK", "HONEY", "FLAVOUR", "LIQUORICE", "BAY LEAVES", "SOY"}},
                 {"Hardware", {"NAILS", "TAPE"}}};
  // Together these let LIQUORICE appear from level 3 on, and allow no more than one late name in a
  // level.
  rules.late = {"LIQUORICE"};
  rules.lateFrom = 3;
  rules.latePerLevel = 1;
  // The lists are in lower case and hold single words, while products are in capitals and may have
  // two: BAY LEAVES passes through "bay" and "leaves". SOY is sold in the shop but left out of
  // both lists, so that only the word list rule catches it.
  const std::set<std::string> british = {"onion", "milk",   "honey", "flavour",
                                         "bay",   "leaves", "nails", "tape"};
  const std::set<std::string> american = {"milk", "honey", "flavor", "color", "nails", "tape"};
  struct Case {
    std::vector<LevelDef> levels;
    std::set<std::string> catalogue;
    std::string problem;  // empty: none
  } cases[] = {
      {{Level("Grocery", {"MILK", "BAY LEAVES"})}, {"MILK", "BAY LEAVES"}, ""},
      {{Level("Grocery", {"MILK", "NAILS"})},
       {"MILK", "NAILS"},
       "level 1 (Grocery): NAILS is not sold in Grocery; a shopper would not look for it there"},
      {{Level("Hardware", {"NAILS", "TAPE"}), Level("Grocery", {"MILK", "SOY"})},
       {"MILK", "NAILS", "TAPE", "SOY"},
       "level 2 (Grocery): SOY is in no word list; use its standard form, or list it as familiar or late if "
       "it is one"},
      {{Level("Grocery", {"MILK", "LIQUORICE"})},
       {"MILK", "LIQUORICE"},
       "level 1 (Grocery): LIQUORICE is a name a casual player may not know; keep it for level 3 on"},
      {{Level("Grocery", {"MILK", "HONEY"})},
       {"MILK", "HONEY", "TAPE"},
       "TAPE: in the catalogue but in no level; use it or remove it"},
      {{Level("Toy Shop", {"MILK", "HONEY"})},
       {"MILK", "HONEY"},
       "level 1 (Toy Shop): the shop has no list of what it sells"},
      {{Level("Grocery", {"ONION", "ONION"}, true), Level("Grocery", {"MILK", "HONEY"}),
        Level("Grocery", {"MILK", "HONEY"}), Level("Grocery", {"MILK", "HONEY"})},
       {"MILK", "HONEY", "ONION"},
       ""},
      {{Level("Grocery", {"MILK", "HONEY"}), Level("Grocery", {"MILK", "HONEY"}),
        Level("Grocery", {"MILK", "HONEY"}), Level("Grocery", {"MILK", "HONEY"})},
       {"MILK", "HONEY"},
       "levels 1-4 are all Grocery: no shop runs for more than 3 levels in a row"},
  };
  // The tutorial case needs ONION on sale. That case and the last one both have four Grocery
  // levels in a row, but a tutorial does not count towards the run: the first has a run of 3 and
  // passes, the last a run of 4 and is reported.
  rules.shops["Grocery"].insert("ONION");
  for (const Case& c : cases) {
    std::vector<const LevelDef*> levels;
    for (const LevelDef& l : c.levels) levels.push_back(&l);
    const auto problems = CheckWords(rules, levels, c.catalogue, british, american);
    SCOPED_TRACE(c.problem);
    // Problems of one level begin with "level 1" and those of a run with "levels 1-4", so the
    // prefix "level" finds both. Problems of the catalogue begin with the product's name and are
    // let through.
    if (c.problem.empty()) {
      // Nothing wrong with the levels themselves (the fixture's catalogue
      // and shop lists need not match).
      for (const std::string& p : problems) EXPECT_NE(p.rfind("level", 0), 0u) << p;
    } else {
      // The whole text must match, but other problems may stand beside it in the list.
      EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
          << (problems.empty() ? "no problem" : problems.front());
    }
  }
  // A name only the other convention spells, and too many late names.
  rules.shops["Grocery"].insert("FLAVOR");
  // With HONEY late as well, the level below has two late names against the one allowed.
  rules.late.insert("HONEY");
  // The same level is given three times because late names are allowed from level 3: only there
  // does the limit on their number come into play. Three in a row still keeps within the longest
  // run of one shop.
  const LevelDef flavor = Level("Grocery", {"FLAVOR", "LIQUORICE", "HONEY"});
  const auto problems =
      CheckWords(rules, {&flavor, &flavor, &flavor}, {"FLAVOR", "LIQUORICE", "HONEY"}, british, american);
  // "flavor" is in the American list alone, which gives this message and not the one SOY gets for
  // being in neither list.
  EXPECT_NE(std::find(problems.begin(), problems.end(),
                      "level 1 (Grocery): FLAVOR is spelt the other way; use the convention's spelling"),
            problems.end());
  EXPECT_NE(std::find(problems.begin(), problems.end(), "level 3 (Grocery): 2 late names; at most 1 a level"),
            problems.end());
}

// Both loaders return false and explain themselves through error. The word list's message must
// also name the script that installs the lists.
TEST(WordRules, AMissingFileOrAFaultIsNamed) {
  WordRules rules;
  std::string error;
  EXPECT_FALSE(WordRules::Load("/nonexistent/words.json", rules, error));
  EXPECT_EQ(error, "/nonexistent/words.json: cannot be read");
  std::set<std::string> words;
  EXPECT_FALSE(LoadWordList("/nonexistent/list", words, error));
  EXPECT_NE(error.find("tools/install-deps"), std::string::npos);
}

}  // namespace
}  // namespace sw
