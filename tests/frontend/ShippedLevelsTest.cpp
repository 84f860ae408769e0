#include <gtest/gtest.h>

#include <sstream>

#include "content/LevelAnalysis.h"
#include "frontend/Autoplayer.h"
#include "frontend/GameLaunch.h"
#include "frontend/LevelReport.h"

namespace sw {
namespace {

// Every shipped level can be won within its move budget by a player who only
// reads the screen, whatever the key shuffle (seeds 1 to 10), with the
// default remote values.
class ShippedLevels : public ::testing::TestWithParam<uint64_t> {};

TEST_P(ShippedLevels, EveryLevelIsWonWithinItsBudget) {
  LaunchOptions options;
  options.memorySettings = true;
  options.seed = GetParam();
  options.dt = 1.0f / 30;
  std::ostringstream out;
  std::vector<std::string> errors;
  const auto results = AutoplayLevels(options, 1, 1000, out, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_GE(results.size(), 30u);
  for (const LevelResult& r : results) {
    EXPECT_TRUE(r.won) << r.ToJson().dump();
    EXPECT_LE(r.movesUsed, r.budget) << r.ToJson().dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShippedLevels, ::testing::Range<uint64_t>(1, 11),
                         [](const auto& test) { return "seed" + std::to_string(test.param); });

// Each seed plays a game of its own: the keys land in other slots and the
// player picks another of the names standing on equally many shelves.
TEST(ShippedLevelsSeeds, EverySeedPlaysAnotherGame) {
  std::vector<std::vector<LevelResult>> games;
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    LaunchOptions options;
    options.memorySettings = true;
    options.seed = seed;
    options.dt = 1.0f / 30;
    std::ostringstream out;
    std::vector<std::string> errors;
    games.push_back(AutoplayLevels(options, 1, 1000, out, errors));
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  for (size_t a = 0; a < games.size(); ++a)
    for (size_t b = a + 1; b < games.size(); ++b) {
      ASSERT_EQ(games[a].size(), games[b].size());
      size_t otherOrder = 0, otherState = 0;
      for (size_t l = 0; l < games[a].size(); ++l) {
        otherOrder += games[a][l].sent != games[b][l].sent;
        otherState += games[a][l].hash != games[b][l].hash;
      }
      SCOPED_TRACE("seeds " + std::to_string(a + 1) + " and " + std::to_string(b + 1));
      EXPECT_GE(otherOrder, games[a].size() / 4);  // words sent in another order
      EXPECT_GE(otherState, games[a].size() / 2);  // levels ending in another state
    }
}

std::shared_ptr<const GameContent> Shipped() {
  std::vector<std::string> errors;
  auto content = LoadContent(LaunchOptions{}, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return content;
}

// Averages over the blocks of five levels the curve is made of (content/README.md).
template <class Value>
std::vector<double> BlockAverages(size_t levels, Value value) {
  std::vector<double> blocks;
  for (size_t b = 0; b < levels; b += 5) {
    double sum = 0;
    const size_t e = std::min(levels, b + 5);
    for (size_t i = b; i < e; ++i) sum += value(i);
    blocks.push_back(sum / static_cast<double>(e - b));
  }
  return blocks;
}

// Whatever a player who always sends the biggest front group picks among
// equal groups, every level is won within its budget: the proof holds for
// every seed, not only the ten played above.
TEST(ShippedCurve, TheBiggestGroupPlayerWinsEveryLevelWithinItsBudget) {
  const auto content = Shipped();
  ASSERT_GE(content->LevelCount(), 60u);
  for (size_t i = 0; i < content->LevelCount(); ++i) {
    const LevelDef& level = *content->Level(i);
    SCOPED_TRACE("level " + std::to_string(i + 1));
    const LevelFigures f = AnalyseLevel(level);
    EXPECT_TRUE(f.exact);
    EXPECT_LE(f.greedyWorst, level.totalMoveCount);
  }
}

// The budget's spare moves shrink from block to block, from four on the
// first steps to none on the last levels.
TEST(ShippedCurve, TheSpareMovesShrinkAlongTheCurve) {
  const auto content = Shipped();
  std::vector<int> slack;
  for (size_t i = 0; i < content->LevelCount(); ++i)
    slack.push_back(content->Level(i)->totalMoveCount - AnalyseLevel(*content->Level(i)).fewestWords);
  const auto blocks = BlockAverages(slack.size(), [&](size_t i) { return slack[i]; });
  for (size_t b = 1; b < blocks.size(); ++b) EXPECT_LE(blocks[b], blocks[b - 1]) << "block " << b + 1;
  EXPECT_GE(blocks.front(), 3.0);
  EXPECT_LE(blocks.back(), 0.5);
}

// A player who sends any front name the keys can spell wins nearly every
// early level and nearly none of the last: block by block the share won
// falls, give or take what a handful of seeds can tell apart.
TEST(ShippedCurve, TheRandomPlayerWinsLessAlongTheCurve) {
  LaunchOptions options;
  options.memorySettings = true;
  options.dt = 1.0f / 30;
  std::vector<std::string> errors;
  const auto rows = MeasureLevels(options, Shipped(), 6, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  const auto blocks = BlockAverages(rows.size(), [&](size_t i) { return rows[i].winRate(); });
  std::ostringstream table;
  PrintLevelReport(rows, table);
  SCOPED_TRACE(table.str());
  for (size_t b = 1; b < blocks.size(); ++b) EXPECT_LE(blocks[b], blocks[b - 1] + 0.1) << "block " << b + 1;
  EXPECT_GE(blocks.front(), 0.9);
  EXPECT_LE(blocks.back(), 0.1);
  // Over three blocks the fall is plain, whatever the seeds.
  for (size_t b = 3; b < blocks.size(); ++b) {
    if (blocks[b - 3] > 0.1) {
      EXPECT_LT(blocks[b], blocks[b - 3]) << "block " << b + 1;
    }
  }
}

}  // namespace
}  // namespace sw
