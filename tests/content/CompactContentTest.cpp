#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CompactContent.h"
#include "content/ContentLoader.h"

namespace sw::test {
namespace {

GameContent Shipped() {
  GameContent content;
  std::vector<ContentError> errors;
  EXPECT_TRUE(LoadGameContent(SW_CONTENT_DIR "/levels.json", content, errors));
  EXPECT_TRUE(errors.empty());
  return content;
}

// The web build reads the compact form; the desktop and the tools read the
// level file. Both must give the game the same content.
TEST(CompactContentTest, ReadsTheShippedFileAsTheLoaderDoes) {
  const GameContent loaded = Shipped();
  ASSERT_GT(loaded.LevelCount(), 3u);
  GameContent packed;
  std::string error;
  ASSERT_TRUE(ReadCompactContent(WriteCompactContent(loaded), "levels.pack", packed, error)) << error;

  EXPECT_EQ(packed.source, "levels.pack");
  EXPECT_EQ(packed.loopStartingLevel, loaded.loopStartingLevel);
  EXPECT_EQ(packed.keyColors, loaded.keyColors);
  EXPECT_EQ(packed.environments, loaded.environments);
  ASSERT_EQ(packed.upgrades.size(), loaded.upgrades.size());
  for (size_t i = 0; i < loaded.upgrades.size(); ++i) {
    const UpgradeDef &a = packed.upgrades[i], &b = loaded.upgrades[i];
    EXPECT_EQ(std::tie(a.id, a.title, a.effect, a.amount, a.price, a.fixedPrice, a.maxLevel),
              std::tie(b.id, b.title, b.effect, b.amount, b.price, b.fixedPrice, b.maxLevel))
        << "upgrade " << i;
  }
  ASSERT_EQ(packed.LevelCount(), loaded.LevelCount());
  for (size_t i = 0; i < loaded.LevelCount(); ++i) {
    EXPECT_EQ(packed.LevelEnvironment(i), loaded.LevelEnvironment(i)) << "level " << i;
    const LevelDef* level = packed.Level(i);
    ASSERT_NE(level, nullptr) << "level " << i;
    EXPECT_TRUE(packed.LevelProblems(i).empty());
    EXPECT_EQ(*level, *loaded.Level(i)) << "level " << i;
  }
}

// Bytes that are no such file are refused whole, with the place of the
// fault; a level whose record is damaged fails alone when it is asked for.
TEST(CompactContentTest, NamesWhereDamagedBytesGoWrong) {
  const std::string good = WriteCompactContent(Shipped());
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"empty", "", "not a compact level file"},
      {"a JSON text", R"({"levels": []})", "not a compact level file"},
      {"cut in its header", good.substr(0, 12), "at byte"},
      {"cut in its last level", good.substr(0, good.size() - 3), "the file ends early"},
      {"with bytes after it", good + "x", "bytes follow the last level"},
  };
  for (const Case& c : cases) {
    GameContent content;
    content.loopStartingLevel = 7;
    std::string error;
    EXPECT_FALSE(ReadCompactContent(c.bytes, "levels.pack", content, error)) << c.what;
    EXPECT_NE(error.find("levels.pack: "), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(content.loopStartingLevel, 7) << c.what << ": left as it was";
  }
}

TEST(CompactContentTest, ADamagedLevelFailsAloneWhenFirstAskedFor) {
  GameContent one;
  LevelDef level;
  level.environment = "Shop";
  level.shelves.push_back({{{"ONION", 1, {}}}});
  one.AddLevel(level);
  one.AddLevel(level);
  std::string bytes = WriteCompactContent(one);
  // The second record's shelf count, past its environment, five one-byte
  // numbers and two flags: made to claim more shelves than bytes follow.
  const size_t at = bytes.rfind("Shop") + 4 + 7;
  ASSERT_EQ(bytes[at], '\1');
  bytes[at] = '\x7f';
  GameContent content;
  std::string error;
  ASSERT_TRUE(ReadCompactContent(bytes, "levels.pack", content, error)) << error;
  ASSERT_NE(content.Level(0), nullptr);
  EXPECT_EQ(*content.Level(0), level);
  EXPECT_EQ(content.Level(1), nullptr);
  ASSERT_EQ(content.LevelProblems(1).size(), 1u);
  EXPECT_EQ(content.LevelProblems(1)[0].path, "levels[1]");
  EXPECT_NE(FormatContentError(content.LevelProblems(1)[0]).find("levels.pack:levels[1]: at byte"),
            std::string::npos)
      << FormatContentError(content.LevelProblems(1)[0]);
}

// The product table stands by columns; a product's shape is its place in
// the file's list of shapes, and one past its end refuses the file.
TEST(CompactContentTest, AProductWhoseShapeIsNotListedRefusesTheFile) {
  GameContent one;
  LevelDef level;
  level.environment = "Shop";
  level.shelves.push_back({{{"ONION", 1, {"jar", {0.5f, 0.25f, 1, 1}, {}}}}});
  one.AddLevel(level);
  std::string bytes = WriteCompactContent(one);
  GameContent content;
  std::string error;
  ASSERT_TRUE(ReadCompactContent(bytes, "levels.pack", content, error)) << error;
  ASSERT_NE(content.Level(0), nullptr);
  EXPECT_EQ(*content.Level(0), level);

  // The one product's shape index follows the one shape's name.
  const size_t at = bytes.find("jar") + 3;
  ASSERT_EQ(bytes[at], '\0');
  bytes[at] = '\1';
  EXPECT_FALSE(ReadCompactContent(bytes, "levels.pack", content, error));
  EXPECT_NE(error.find("levels.pack: at byte " + std::to_string(at + 1) + ": a product names no shape"),
            std::string::npos)
      << error;
}

}  // namespace
}  // namespace sw::test
