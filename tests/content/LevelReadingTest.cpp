#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"

namespace sw::test {
namespace {

using json = nlohmann::json;
using ::testing::HasSubstr;

std::string Lines(const std::vector<ContentError>& errors) {
  std::string out;
  for (const auto& e : errors) out += FormatContentError(e) + "\n";
  return out;
}

// A game of `count` plain levels, each with its own product, and a tutorial first.
json LongGame(int count) {
  json game = json::parse(R"({
    "loopStartingLevel": 1,
    "keyColors": ["#FF0000"],
    "comboColors": ["#FFD700"],
    "environments": [{"name": "Shop"}, {"name": "Night"}],
    "products": {"ONION": {}, "MILK": {"shape": "carton"}, "TEA": {}},
    "levels": [{"totalMoveCount": 5, "isTutorial": true, "shelves": [["ONION", "ONION"]]}]
  })");
  for (int i = 1; i < count; ++i)
    game["levels"].push_back({{"environment", i % 2 ? "Night" : "Shop"},
                              {"totalMoveCount", 4 + i % 7},
                              {"shelves", json::array({json::array({"MILK", "TEA"}),
                                                       json::array({"TEA", i % 3 ? "MILK" : "TEA"})})}});
  return game;
}

struct Read {
  bool ok = false;
  GameContent content;
  std::vector<ContentError> errors;
};

Read ReadText(const std::string& text, LevelReading reading) {
  Read r;
  r.ok = ParseGameContent(text, "game.json", r.content, r.errors, reading);
  return r;
}

// Every problem of a file read level by level: those found at start, then
// those of each level in turn.
std::vector<ContentError> AllProblems(const Read& r) {
  std::vector<ContentError> all = r.errors;
  if (!r.ok) return all;
  for (size_t i = 0; i < r.content.LevelCount(); ++i) {
    const auto& level = r.content.LevelProblems(i);
    EXPECT_EQ(r.content.Level(i) == nullptr, !level.empty()) << "level " << i + 1;
    all.insert(all.end(), level.begin(), level.end());
  }
  return all;
}

TEST(LevelReading, TheShippedFileGivesTheSameLevelsReadAtOnceOrOneByOne) {
  const auto file = std::filesystem::path(SW_SOURCE_DIR) / "content" / "levels.json";
  GameContent atOnce, oneByOne;
  std::vector<ContentError> errors;
  ASSERT_TRUE(LoadGameContent(file, atOnce, errors)) << Lines(errors);
  ASSERT_TRUE(LoadGameContent(file, oneByOne, errors, LevelReading::WhenFirstAsked)) << Lines(errors);
  ASSERT_EQ(oneByOne.LevelCount(), atOnce.LevelCount());
  EXPECT_EQ(oneByOne.loopStartingLevel, atOnce.loopStartingLevel);
  EXPECT_EQ(oneByOne.keyColors, atOnce.keyColors);
  EXPECT_EQ(oneByOne.environments, atOnce.environments);
  EXPECT_EQ(oneByOne.upgrades.size(), atOnce.upgrades.size());
  // From the last level back, so that no level leans on one read before it.
  for (size_t i = atOnce.LevelCount(); i-- > 0;) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    EXPECT_EQ(oneByOne.LevelEnvironment(i), atOnce.Level(i)->environment);
    const LevelDef* level = oneByOne.Level(i);
    ASSERT_NE(level, nullptr) << Lines(oneByOne.LevelProblems(i));
    EXPECT_TRUE(*level == *atOnce.Level(i));
    EXPECT_EQ(oneByOne.Level(i), level);  // read once, then kept
  }
  EXPECT_EQ(oneByOne.Level(atOnce.LevelCount()), nullptr);
}

// A level's problem is found when the level is first asked for, with the
// path and message a check of the whole file gives; the file opens.
TEST(LevelReading, ALevelsProblemsAreReportedWhenItIsFirstAskedFor) {
  struct Case {
    const char* what;
    std::string text;
    size_t level;  // from 0
    const char* path;
    const char* message;
  };
  json unknown = LongGame(40);
  unknown["levels"][36]["shelves"][1][0] = "TEAA";
  json tutorial = LongGame(40);
  tutorial["levels"][30]["isTutorial"] = true;
  tutorial["levels"][30]["shelves"][0][0] = "ONION";
  tutorial["levels"][30]["keyWordCount"] = 2;
  json environment = LongGame(40);
  environment["levels"][25]["environment"] = "Nigth";
  std::string twice = LongGame(40).dump();
  twice.insert(twice.rfind(LongGame(40)["levels"][37].dump()) + 1, "\"totalMoveCount\": 3, ");
  const Case cases[] = {
      {"unknown product", unknown.dump(), 36, "levels[36].shelves[1][0]",
       "\"TEAA\" is not in the product catalogue (did you mean \"TEA\"?)"},
      {"tutorial past the loop start", tutorial.dump(), 30, "loopStartingLevel",
       "the tutorial level 31 would be replayed when the levels loop"},
      {"unknown environment", environment.dump(), 25, "levels[25].environment", "(did you mean \"Night\"?)"},
      {"field given twice", twice, 37, "levels[37].totalMoveCount", "this field is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read atOnce = ReadText(c.text, LevelReading::AllAtOnce);
    ASSERT_EQ(atOnce.errors.size(), 1u) << Lines(atOnce.errors);

    const Read oneByOne = ReadText(c.text, LevelReading::WhenFirstAsked);
    ASSERT_TRUE(oneByOne.ok) << Lines(oneByOne.errors);
    EXPECT_EQ(oneByOne.content.LevelCount(), 40u);
    EXPECT_NE(oneByOne.content.Level(c.level - 1), nullptr);
    EXPECT_EQ(oneByOne.content.Level(c.level), nullptr);
    const auto& problems = oneByOne.content.LevelProblems(c.level);
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    EXPECT_EQ(FormatContentError(problems[0]), FormatContentError(atOnce.errors[0]));
    EXPECT_EQ(problems[0].path, c.path);
    EXPECT_THAT(problems[0].message, HasSubstr(c.message));
    EXPECT_EQ(AllProblems(oneByOne).size(), 1u);
  }
}

// What is wrong outside the levels, with the first level, or with the
// file's syntax anywhere, stops the file at start as when it is read at once.
TEST(LevelReading, ProblemsOutsideLaterLevelsAreReportedAtStart) {
  struct Case {
    const char* what;
    std::string text;
  };
  json header = LongGame(40);
  header["keyColors"][0] = "red";
  json first = LongGame(40);
  first["levels"][0]["totalMoveCount"] = 0;
  json tooMany = LongGame(1001);
  json upgrades = LongGame(40);
  upgrades["upgrades"] = {{{"id", "moves"}, {"effect", "extraMoves"}, {"amount", 9}, {"price", 5}}};
  std::string comma = LongGame(40).dump(1);
  comma.insert(comma.rfind("\"totalMoveCount\""), "\"slotRows\": 2,, ");
  std::string literal = LongGame(40).dump(1);
  literal.insert(literal.rfind("\"totalMoveCount\""), "\"isTutorial\": ture, ");
  std::string deep = LongGame(40).dump();
  deep.insert(deep.rfind("\"totalMoveCount\""),
              "\"x\": " + std::string(40, '[') + std::string(40, ']') + ", ");
  std::string open = LongGame(40).dump();
  open.resize(open.size() - 40);
  const Case cases[] = {
      {"key colour", header.dump()}, {"first level", first.dump()}, {"too many levels", tooMany.dump()},
      {"upgrade", upgrades.dump()},  {"two commas", comma},         {"misspelt literal", literal},
      {"nested too deep", deep},     {"cut short", open},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Read atOnce = ReadText(c.text, LevelReading::AllAtOnce);
    const Read oneByOne = ReadText(c.text, LevelReading::WhenFirstAsked);
    EXPECT_FALSE(atOnce.ok);
    EXPECT_FALSE(oneByOne.ok);
    EXPECT_EQ(Lines(oneByOne.errors), Lines(atOnce.errors));
    EXPECT_NE(Lines(oneByOne.errors), "");
  }
}

// Files written in ways a quick look for the levels does not take (escapes,
// exponents, odd spacing, a byte order mark) read level by level as at once.
TEST(LevelReading, UnusualWritingReadsTheSameLevelByLevel) {
  const std::string plain = LongGame(12).dump(1);
  // In the last place `from` is (a product's name: its first, in a level).
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = plain;
    text.replace(from == "\"TEA\"" ? text.find(from) : text.rfind(from), from.size(), to);
    return text;
  };
  std::string crlf;
  for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string cases[] = {
      replaced("\"levels\"", "\"lev\\u0065ls\""),
      replaced("\"totalMoveCount\"", "\"total\\u004DoveCount\""),
      replaced("\"Night\"", "\"Nig\\u0068t\""),
      replaced("\"Shop\"", "\"\\u0053hop\""),
      replaced("\"totalMoveCount\": 9", "\"swipe\": {\"speed\": 2.5e0}, \"totalMoveCount\": 9"),
      replaced("\"totalMoveCount\": 9", "\"totalMoveCount\": 1234567890123456789"),
      replaced("\"TEA\"", "\"T\\u00c9A\""),
      replaced("\"TEA\"",
               "\"T\xc3\x89"
               "A\""),
      replaced("\"levels\": [", "\"levels\": [ /* \xc3\xa9t\xc3\xa9 */"),
      replaced("\"levels\": [", "\"levels\": [ /* never closed"),
      "\xef\xbb\xbf" + plain,
      crlf,
      plain + "\t// the end",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    const Read atOnce = ReadText(text, LevelReading::AllAtOnce);
    const Read oneByOne = ReadText(text, LevelReading::WhenFirstAsked);
    EXPECT_EQ(Lines(AllProblems(oneByOne)), Lines(atOnce.errors));
    if (!atOnce.ok) continue;
    ASSERT_EQ(oneByOne.content.LevelCount(), atOnce.content.LevelCount());
    for (size_t i = 0; i < atOnce.content.LevelCount(); ++i) {
      EXPECT_EQ(oneByOne.content.LevelEnvironment(i), atOnce.content.Level(i)->environment) << i;
      EXPECT_TRUE(*oneByOne.content.Level(i) == *atOnce.content.Level(i)) << i;
    }
  }
}

// Each row of the whole-file checks, read level by level: the same one
// problem, found at start or, in the second level, when it is asked for.
TEST(LevelReading, EveryProblemOfASmallFileIsFoundReadingLevelByLevel) {
  json game = LongGame(3);
  game["levels"][1]["shelves"][0][0] = {{"name", "MILK"}, {"shape", "cone"}};
  game["levels"][2]["keyTextList"] = json::parse(R"([{"keyString": ["AB"], "keyType": [1, 0]}])");
  const Read atOnce = ReadText(game.dump(), LevelReading::AllAtOnce);
  const Read oneByOne = ReadText(game.dump(), LevelReading::WhenFirstAsked);
  EXPECT_TRUE(oneByOne.ok) << Lines(oneByOne.errors);
  EXPECT_EQ(Lines(AllProblems(oneByOne)), Lines(atOnce.errors));
  EXPECT_THAT(Lines(atOnce.errors), HasSubstr("levels[1].shelves[0][0].shape"));
  EXPECT_THAT(Lines(atOnce.errors), HasSubstr("levels[2].keyTextList[0].keyType"));
}

}  // namespace
}  // namespace sw::test
