/*
 * Checks calendar date parsing and day numbering, then the daily level generator built on them.
 * The generator tests turn text into a date through a helper and pass it to the generator, mostly
 * with the shipped content, which is loaded once and shared. The year-long test compares each
 * generated level with the authored level it came from and has the analyser confirm that it can be
 * won.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "content/DailyLevel.h"

namespace sw {
namespace {

const GameContent& Shipped() {
  // Loaded on the first call and kept for the whole process, so a load failure is reported only in
  // the test that calls first.
  static const GameContent content = [] {
    GameContent c;
    std::vector<ContentError> problems;
    EXPECT_TRUE(LoadGameContent(std::string(SW_CONTENT_DIR) + "/levels.json", c, problems));
    return c;
  }();
  return content;
}

CalendarDate Date(const std::string& text) {
  std::string error;
  const auto d = ParseCalendarDate(text, error);
  EXPECT_TRUE(d) << error;
  // EXPECT_TRUE does not stop the test, so a bad date falls back to a default one instead of
  // dereferencing an empty optional.
  return d.value_or(CalendarDate{});
}

TEST(CalendarDate, ReadsRealDaysOnlyAndCountsThem) {
  struct Case {
    std::string text;
    bool ok;
  };
  // 2028 divides by 4 and is a leap year; 1900 divides by 100 but not by 400, so it is not. The
  // last entry is a real day, refused because it falls before day 0.
  for (const Case& c : std::vector<Case>{{"2027-01-04", true},
                                         {"2028-02-29", true},
                                         {"2027-02-29", false},
                                         {"1900-02-29", false},
                                         {"2027-13-01", false},
                                         {"2027-1-04", false},
                                         {"2027-01-04x", false},
                                         {"", false},
                                         {"1969-12-31", false}}) {
    std::string error;
    EXPECT_EQ(ParseCalendarDate(c.text, error).has_value(), c.ok) << c.text;
    EXPECT_EQ(error.empty(), c.ok) << c.text;
  }
  EXPECT_EQ(DayNumber(Date("1970-01-01")), 0);
  EXPECT_EQ(DayNumber(Date("2000-03-01")), 11017);
  // Days 11016 and 11017 are 2000-02-29 and 2000-03-01, the two sides of a leap day; 2932896 is
  // 9999-12-31, the last four-digit year.
  for (int day : {0, 59, 10956, 11016, 11017, 20000, 2932896})
    EXPECT_EQ(DayNumber(DateOfDay(day)), day) << FormatCalendarDate(DateOfDay(day));
  EXPECT_EQ(FormatCalendarDate(DateOfDay(DayNumber(Date("2024-12-31")) + 1)), "2025-01-01");
}

TEST(DailyLevel, AFixedDateGivesTheSameLevelEveryTime) {
  std::string error;
  const auto first = MakeDailyLevel(Shipped(), Date("2027-01-04"), error);
  ASSERT_TRUE(first) << error;
  const auto again = MakeDailyLevel(Shipped(), Date("2027-01-04"), error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(first->level, again->level);
  EXPECT_EQ(first->templateIndex, again->templateIndex);
  const auto next = MakeDailyLevel(Shipped(), Date("2027-01-05"), error);
  ASSERT_TRUE(next) << error;
  EXPECT_NE(first->level, next->level) << "another day, another puzzle";
}

// Every day of a year: a level of one of the shops, its products and
// shelves those of the level it is made from, provably winnable within its
// budget.
TEST(DailyLevel, AYearOfDailyLevelsIsValidAndWinnable) {
  std::set<std::string> shops;
  const int start = DayNumber(Date("2027-01-01"));
  for (int day = start; day < start + 365; ++day) {
    const CalendarDate date = DateOfDay(day);
    SCOPED_TRACE(FormatCalendarDate(date));
    std::string error;
    const auto daily = MakeDailyLevel(Shipped(), date, error);
    ASSERT_TRUE(daily) << error;
    const LevelDef& from = *Shipped().Level(daily->templateIndex);
    EXPECT_EQ(daily->level.environment, from.environment);
    // Multisets keep repeats, so a product authored twice may appear at most twice, and they
    // iterate in the sorted order std::includes requires.
    std::multiset<std::string> names, authored;
    for (const ShelfDef& shelf : daily->level.shelves)
      for (const ItemDef& item : shelf.items) names.insert(item.name);
    for (const ShelfDef& shelf : from.shelves)
      for (const ItemDef& item : shelf.items) authored.insert(item.name);
    EXPECT_TRUE(std::includes(authored.begin(), authored.end(), names.begin(), names.end()))
        << "only the products of its level";
    EXPECT_LE(names.size(), 16u);
    // Must be an ASSERT: the loop below indexes the authored shelves by the daily level's shelf
    // numbers.
    ASSERT_LE(daily->level.shelves.size(), from.shelves.size());
    for (size_t s = 0; s < daily->level.shelves.size(); ++s)
      EXPECT_LE(daily->level.shelves[s].items.size(), from.shelves[s].items.size());
    const LevelFigures figures = AnalyseLevel(daily->level);
    EXPECT_TRUE(figures.exact);
    // Without this, a count of zero or less would pass the budget check below.
    EXPECT_GT(figures.fewestWords, 0);
    EXPECT_LE(figures.fewestWords, daily->level.totalMoveCount);
    shops.insert(daily->level.environment);
  }
  EXPECT_GT(shops.size(), 2u) << "the days go round the shops";
}

TEST(DailyLevel, ContentWithoutAPlainLevelSaysSo) {
  GameContent content;
  LevelDef lesson;
  // The content's single level is a tutorial, which leaves the generator no candidate.
  lesson.isTutorial = true;
  lesson.shelves.push_back(ShelfDef{{ItemDef{"ONION", 0, {}}}});
  content.AddLevel(lesson);
  std::string error;
  EXPECT_FALSE(MakeDailyLevel(content, Date("2027-01-04"), error));
  EXPECT_NE(error.find("no level to make a daily puzzle from"), std::string::npos) << error;
}

}  // namespace
}  // namespace sw
