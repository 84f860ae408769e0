#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "content/GameContent.h"
#include "content/LevelAnalysis.h"

namespace sw {

// A day of the player's local calendar (the front ends pass it in; game
// logic never reads the clock).
struct CalendarDate {
  int year = 2000, month = 1, day = 1;
  bool operator==(const CalendarDate&) const = default;
};

// "YYYY-MM-DD", a real day from 1970 to 9999; otherwise nothing and `error`
// says what is wrong.
std::optional<CalendarDate> ParseCalendarDate(std::string_view text, std::string& error);
std::string FormatCalendarDate(const CalendarDate& date);
// Days since 1970-01-01, and back.
int DayNumber(const CalendarDate& date);
CalendarDate DateOfDay(int dayNumber);

// The daily puzzle of a day: the same for every player on that day. The
// day picks one of the shops and one of its authored levels, a plain one (no
// lesson, sticker, swipe or trigger), whose keyboard and products it keeps;
// up to 16 of its items are dealt anew over its shelves, in their authored
// sizes, from the day's number, and its budget is the fewest words of the new deal plus the slack the
// authored level gave. A deal the level analysis cannot prove winnable
// within that budget is dealt again.
struct DailyLevel {
  CalendarDate date;
  size_t templateIndex = 0;  // the authored level it is made from
  LevelDef level;
  LevelFigures figures;
};

// Nothing when the content has no plain level to make one from (`error`
// says so).
std::optional<DailyLevel> MakeDailyLevel(const GameContent& content, const CalendarDate& date,
                                         std::string& error);

}  // namespace sw
