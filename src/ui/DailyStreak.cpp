/*
 * Works out the daily run from two values in the settings store and keeps no copy, so every answer
 * follows the store. On and WonOn just read; Won writes the day and the length together.
 */
#include "ui/DailyStreak.h"

#include <algorithm>

#include "core/SettingsStore.h"

namespace sw {
namespace {

constexpr const char* kLast = "daily_last";
constexpr const char* kStreak = "daily_streak";

}  // namespace

int DailyStreak::On(int today) const {
  if (!settings_.HasKey(kLast)) return 0;
  const int last = settings_.GetInt(kLast, 0);
  // The run outlives its last win by one day: won on day 100, it still shows on 101 and reads 0 on
  // 102.
  if (last != today && last != today - 1) return 0;
  return std::max(0, settings_.GetInt(kStreak, 0));
}

bool DailyStreak::WonOn(int day) const {
  return settings_.HasKey(kLast) && settings_.GetInt(kLast, 0) == day;
}

int DailyStreak::Won(int day) {
  const bool known = settings_.HasKey(kLast);
  const int last = settings_.GetInt(kLast, 0);
  const int streak = std::max(0, settings_.GetInt(kStreak, 0));
  // A repeated win writes nothing; the floor of 1 covers a missing or zero stored length.
  if (known && last == day) return std::max(1, streak);
  // A day before the last win (the calendar set back) starts a new run too.
  const int run = known && last == day - 1 ? streak + 1 : 1;
  settings_.SetInt(kLast, day);
  settings_.SetInt(kStreak, run);
  return run;
}

}  // namespace sw
