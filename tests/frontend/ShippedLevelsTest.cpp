#include <gtest/gtest.h>

#include <sstream>

#include "content/LevelAnalysis.h"
#include "frontend/Autoplayer.h"
#include "frontend/GameLaunch.h"
#include "frontend/LevelCurve.h"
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

// The human-paced random player's share of wins follows the target curve
// (content/README.md, "The curve") from level 13 on: each level within
// LevelCurve::kLevelTolerance of its target, each block of five within
// kBlockTolerance, every block's breather well above its hardest level,
// and no level before 40 lost nearly always. Seeds 1 to 40, so the figures
// are exact and the test never flakes; the tolerances leave room for what
// 40 seeds cannot tell from 200.
TEST(ShippedCurve, TheMeasuredCurveFollowsTheTarget) {
  LaunchOptions options;
  options.memorySettings = true;
  options.dt = 1.0f / 30;
  options.seed = 1;
  std::vector<std::string> errors;
  const auto rows = MeasureLevels(options, Shipped(), 40, errors, LevelCurve::kFirstCurved);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(rows.size(), 48u);
  std::ostringstream table;
  PrintLevelReport(rows, table);
  SCOPED_TRACE(table.str());
  for (const LevelReportRow& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level));
    EXPECT_NEAR(r.winRate(), LevelCurve::Target(r.level), LevelCurve::kLevelTolerance);
    if (r.level < 40) {
      EXPECT_GE(r.winRate(), 0.15);
    }
  }
  // Whole blocks of five, from level 16 on.
  for (size_t b = 3; b + 5 <= rows.size(); b += 5) {
    SCOPED_TRACE("levels " + std::to_string(rows[b].level) + "-" + std::to_string(rows[b + 4].level));
    double measured = 0, target = 0;
    for (size_t i = b; i < b + 5; ++i) {
      measured += rows[i].winRate() / 5;
      target += LevelCurve::Target(rows[i].level) / 5;
    }
    EXPECT_NEAR(measured, target, LevelCurve::kBlockTolerance);
    EXPECT_GE(rows[b].winRate(), rows[b + 4].winRate() + 0.1);
  }
}

}  // namespace
}  // namespace sw
