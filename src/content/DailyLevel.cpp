#include "content/DailyLevel.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace sw {
namespace {

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// A fixed mix of the day's number: every front end deals the same.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

class DayRandom {
 public:
  explicit DayRandom(uint64_t seed) : state_(seed) {}
  // 0 <= n < bound.
  size_t Below(size_t bound) {
    state_ = Mix(state_);
    return bound == 0 ? 0 : static_cast<size_t>(state_ % bound);
  }

 private:
  uint64_t state_;
};

// A daily puzzle deals at most this many of its level's items: few enough
// for the analysis to search every way through them, a few minutes' play.
constexpr size_t kMostItems = 16;

bool Plain(const LevelDef& l) {
  size_t items = 0;
  for (const ShelfDef& shelf : l.shelves) items += shelf.items.size();
  return !l.isTutorial && !l.Sticker_Mode && !l.swipe && l.triggers.empty() && l.tutorialHands.empty() &&
         !l.cameraFocus && l.keyTextList.empty() && items > 0;
}

}  // namespace

std::optional<CalendarDate> ParseCalendarDate(std::string_view text, std::string& error) {
  const auto number = [&](size_t at, size_t length, int& out) {
    if (at + length > text.size()) return false;
    const char* begin = text.data() + at;
    auto [end, ec] = std::from_chars(begin, begin + length, out);
    return ec == std::errc{} && end == begin + length;
  };
  CalendarDate d;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !number(0, 4, d.year) ||
      !number(5, 2, d.month) || !number(8, 2, d.day)) {
    error = "\"" + std::string(text) + "\" is not a date of the form YYYY-MM-DD";
    return std::nullopt;
  }
  if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month)) {
    error = "\"" + std::string(text) + "\" is not a day of the calendar from 1970-01-01 to 9999-12-31";
    return std::nullopt;
  }
  return d;
}

std::string FormatCalendarDate(const CalendarDate& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

// The days from the civil calendar's epoch, by whole eras of 400 years.
int DayNumber(const CalendarDate& d) {
  const int y = d.month <= 2 ? d.year - 1 : d.year;
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CalendarDate DateOfDay(int z) {
  z += 719468;
  const int era = z / 146097;
  const int dayOfEra = z - era * 146097;
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int mp = (5 * dayOfYear + 2) / 153;
  CalendarDate d;
  d.day = dayOfYear - (153 * mp + 2) / 5 + 1;
  d.month = mp < 10 ? mp + 3 : mp - 9;
  d.year = yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0);
  return d;
}

std::optional<DailyLevel> MakeDailyLevel(const GameContent& content, const CalendarDate& date,
                                         std::string& error) {
  // The plain levels of each shop, in the file's order.
  std::vector<std::vector<size_t>> byShop(content.environments.size());
  for (size_t i = 0; i < content.LevelCount(); ++i) {
    const LevelDef* level = content.Level(i);
    if (!level || !Plain(*level)) continue;
    for (size_t e = 0; e < content.environments.size(); ++e)
      if (content.environments[e].name == level->environment) byShop[e].push_back(i);
  }
  std::erase_if(byShop, [](const std::vector<size_t>& levels) { return levels.empty(); });
  if (byShop.empty()) {
    error = "no level to make a daily puzzle from: every level has a lesson, stickers, a swipe or triggers";
    return std::nullopt;
  }

  const auto day = static_cast<uint64_t>(static_cast<int64_t>(DayNumber(date)));
  DayRandom random(day * uint64_t{1099511628211});
  const std::vector<size_t>& shop = byShop[random.Below(byShop.size())];
  const size_t index = shop[random.Below(shop.size())];
  const LevelDef& authored = *content.Level(index);
  // The authored level's slack: its budget over its fewest words (a large
  // level's analysis may stop short; its best found stands then).
  const int slack = std::max(1, authored.totalMoveCount - AnalyseLevel(authored).fewestWords);

  std::vector<ItemDef> items;
  std::vector<size_t> sizes;
  for (const ShelfDef& shelf : authored.shelves) {
    sizes.push_back(shelf.items.size());
    items.insert(items.end(), shelf.items.begin(), shelf.items.end());
  }
  constexpr int kDeals = 32;
  for (int deal = 0; deal < kDeals; ++deal) {
    // A shuffle of the items, the first kMostItems of it dealt over the
    // authored shelves in order, as many on each as it held.
    std::vector<ItemDef> dealt = items;
    for (size_t i = dealt.size(); i > 1; --i) std::swap(dealt[i - 1], dealt[random.Below(i)]);
    dealt.resize(std::min(dealt.size(), kMostItems));
    DailyLevel daily{date, index, authored, {}};
    daily.level.shelves.clear();
    for (size_t s = 0, next = 0; s < sizes.size() && next < dealt.size(); ++s) {
      const size_t take = std::min(sizes[s], dealt.size() - next);
      ShelfDef shelf;
      shelf.items.assign(dealt.begin() + static_cast<std::ptrdiff_t>(next),
                         dealt.begin() + static_cast<std::ptrdiff_t>(next + take));
      // The dealt order is the shelf's order, front first.
      for (ItemDef& item : shelf.items) item.order = 0;
      daily.level.shelves.push_back(std::move(shelf));
      next += take;
    }
    daily.figures = AnalyseLevel(daily.level);
    if (!daily.figures.exact || daily.figures.fewestWords <= 0) continue;
    daily.level.totalMoveCount = daily.figures.fewestWords + slack;
    return daily;
  }
  error = "no deal of level " + std::to_string(index + 1) + " for " + FormatCalendarDate(date) +
          " could be proven winnable";
  return std::nullopt;
}

}  // namespace sw
