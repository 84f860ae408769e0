#pragma once

namespace sw {

class SettingsStore;

// The run of days on which the player won the daily puzzle, kept in the
// settings store ("daily_last": the day number of the last win, days since
// 1970-01-01 in the player's calendar; "daily_streak": the run's length).
// A win on the day after the last one extends the run, another win on the
// same day changes nothing, and a missed day ends it: the next win starts
// a new run of one.
class DailyStreak {
 public:
  explicit DailyStreak(SettingsStore& settings) : settings_(settings) {}

  // The run as the player sees it on `today`: 0 once a day was missed.
  int On(int today) const;
  // The daily puzzle of `day` was won already.
  bool WonOn(int day) const;
  // The daily puzzle of `day` was won; answers the run's length.
  int Won(int day);

 private:
  SettingsStore& settings_;
};

}  // namespace sw
