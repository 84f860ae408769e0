#include <gtest/gtest.h>

#include <sstream>

#include "frontend/Autoplayer.h"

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

}  // namespace
}  // namespace sw
