#include <gtest/gtest.h>

#include <vector>

#include "core/SettingsStore.h"
#include "ui/DailyStreak.h"

namespace sw {
namespace {

TEST(DailyStreak, ConsecutiveWinsExtendItAndAMissedDayEndsIt) {
  struct Step {
    int day;
    int run;   // after the win
    int seen;  // as shown the day after
  };
  MemorySettingsStore settings;
  DailyStreak streak(settings);
  EXPECT_EQ(streak.On(100), 0) << "never played";
  const std::vector<Step> steps = {
      {100, 1, 1}, {101, 2, 2}, {101, 2, 2},  // the same day again changes nothing
      {102, 3, 3}, {104, 1, 1},               // a missed day starts over
      {105, 2, 2}, {90, 1, 1},                // a calendar set back starts over
  };
  for (const Step& s : steps) {
    EXPECT_EQ(streak.Won(s.day), s.run) << "day " << s.day;
    EXPECT_EQ(streak.On(s.day), s.run) << "day " << s.day;
    EXPECT_EQ(streak.On(s.day + 1), s.seen) << "the day after " << s.day;
  }
  EXPECT_EQ(streak.On(93), 0) << "two days after the last win, the run is over";
  EXPECT_EQ(settings.GetInt("daily_streak", 0), 1) << "kept in the settings store";
}

}  // namespace
}  // namespace sw
