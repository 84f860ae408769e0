/*
 * Checks how many stars a win earns and how the best result of each level is kept. The first test
 * is a plain table of wins. The second runs its steps in order against one store, so each expected
 * value depends on the steps before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SettingsStore.h"
#include "ui/BestStars.h"
#include "ui/StarRule.h"

namespace sw {
namespace {

TEST(StarRule, StarsFollowTheMovesLeftAtTheWin) {
  struct Case {
    std::string what;
    WinRecord win;
    int stars;
  };
  // Each win gives moves left, the budget and whether a continue was used. Three stars need a
  // third of the budget: 3 of 9 is just enough, 2 of 9 is not.
  const std::vector<Case> cases = {
      {"a third of the budget left", {3, 9, false}, 3},
      {"more than a third left", {8, 8, false}, 3},
      {"just under a third left", {2, 9, false}, 2},
      {"one move left", {1, 8, false}, 2},
      {"won on the last move", {0, 8, false}, 1},
      {"a budget of one, won with it unused", {1, 1, false}, 3},
      {"after a continue, whatever is left", {3, 8, true}, 1},
      {"past the authored budget, no budget in force", {-4, 8, false}, 1},
      {"a budget of zero or less", {2, 0, false}, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(StarsForWin(c.win), c.stars) << c.what;
}

TEST(BestStars, KeepsTheBestOfEveryLevel) {
  struct Step {
    int level, stars;
    bool improved;
    int best;
  };
  // Shared by all steps: level 4 goes 1, 3, then stays 3, while level 5 keeps its own best.
  MemorySettingsStore settings;
  BestStars best(settings);
  EXPECT_EQ(best.Of(4), 0) << "never won";
  const std::vector<Step> steps = {
      {4, 1, true, 1}, {4, 3, true, 3},  {4, 2, false, 3},  // a worse replay keeps the best
      {5, 2, true, 2}, {4, 3, false, 3}, {5, 9, true, 3},   // out of range is brought inside
      {6, 0, true, 1},                                      // a win is worth one star at least
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("level " + std::to_string(s.level) + ", " + std::to_string(s.stars) + " stars");
    EXPECT_EQ(best.Record(s.level, s.stars), s.improved);
    EXPECT_EQ(best.Of(s.level), s.best);
  }
  EXPECT_EQ(settings.GetInt("stars4", 0), 3) << "kept in the settings store";
  // Written past Record, so Of has to bring the value into 0..3 by itself: 12 reads as 3 and -3 as
  // 0.
  settings.SetInt("stars7", 12);
  settings.SetInt("stars8", -3);
  EXPECT_EQ(best.Of(7), 3) << "a damaged store reads in range";
  EXPECT_EQ(best.Of(8), 0);
}

}  // namespace
}  // namespace sw
