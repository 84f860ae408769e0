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

INSTANTIATE_TEST_SUITE_P(Seeds, ShippedLevels, ::testing::Range<uint64_t>(1, 11));

}  // namespace
}  // namespace sw
