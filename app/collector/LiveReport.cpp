/*
 * Works out the funnel, retention, sessions, economy, variants and versions from the stored
 * events, and writes them as JSON or as plain text with bars. ReadLiveReport runs its queries one
 * after another and gathers in Activity the days each device was active; the numbers per install
 * day and per variant rest on it, so it is filled before them. Retention and wins stay counts in
 * the report and are divided only when written, where "no one to count yet" has to look different
 * from 0.
 */
#include "LiveReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>
#include <unordered_map>

namespace sw::collector {
namespace {

constexpr int64_t kDayMs = 86'400'000;

int64_t Number(const std::optional<std::string>& text) {
  return text ? std::stoll(*text) : 0;
}

std::string Text(const std::optional<std::string>& text) {
  return text.value_or("");
}

// 1 of 4 gives 0.25, and a whole of 0 gives JSON null, so that a reader can tell "not known yet"
// from a rate of 0.
nlohmann::json Rate(int part, int whole) {
  return whole > 0 ? nlohmann::json(static_cast<double>(part) / whole) : nlohmann::json();
}

// Rounds to whole percents: 1 of 3 gives "33%".
std::string Percent(int part, int whole) {
  if (whole <= 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", 100.0 * part / whole);
  return text;
}

// A full bar is 40 marks, so 0.5 gives 20. The clamp matters for negative shares, which would turn
// into a huge length in the cast to size_t.
std::string Bar(double share) {
  return std::string(static_cast<size_t>(std::lround(std::clamp(share, 0.0, 1.0) * 40)), '#');
}

// A day since 1970 as the calendar shows it (UTC).
std::string Date(int64_t day) {
  const std::time_t t = static_cast<std::time_t>(day * 86400);
  std::tm parts{};
  // Fills the caller's own struct, unlike gmtime, whose shared one another thread could overwrite.
  gmtime_r(&t, &parts);
  char date[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &parts);
  return date;
}

// Each device's first day and the days it sent anything on.
struct Activity {
  // The sets are ordered, so the first entry of each is the device's first day.
  std::unordered_map<std::string, std::set<int64_t>> days;
  // The newest day in the data of all devices; it stands for "today", so the report does not
  // depend on the clock.
  int64_t lastDay = 0;

  // Throws for a device that is not in `days`, so callers with names from a later query check for
  // them first.
  int64_t First(const std::string& device) const { return *days.at(device).begin(); }
  // Whether the data reaches `after` days past the device's first, and the
  // device came back on that day.
  void Count(const std::string& device, int after, int& eligible, int& kept) const {
    // With a first day of 100 and a lastDay of 105, day 1 falls on 101 and the device is eligible;
    // day 7 falls on 107, which the data has not reached, so it counts neither for nor against.
    // Only activity on that very day counts: a device back on 102 but not on 101 is not kept for
    // day 1.
    const int64_t day = First(device) + after;
    if (day > lastDay) return;
    ++eligible;
    if (days.at(device).contains(day)) ++kept;
  }
};

}  // namespace

// Fills the report part by part, so a failed query leaves the parts before it in place.
bool ReadLiveReport(EventStore& store, int lastLevel, LiveReport& report, std::string& error) {
  report = {};
  std::vector<Row> rows;
  // Counts devices and not starts, so a player who tries a level ten times counts once.
  if (!store.Query("SELECT level, count(DISTINCT device) FROM events WHERE event = 'level_started' AND "
                   "level <= ?1 GROUP BY level",
                   {lastLevel}, rows, error))
    return false;
  for (const Row& r : rows) report.funnel[static_cast<int>(Number(r[0]))] = static_cast<int>(Number(r[1]));

  Activity activity;
  // Divides milliseconds down to the number of the day in UTC: 172,799,999 is still day 1. The
  // grouping leaves one row per device and day.
  if (!store.Query("SELECT device, time / ?1 FROM events GROUP BY 1, 2", {kDayMs}, rows, error)) return false;
  for (const Row& r : rows) {
    activity.days[Text(r[0])].insert(Number(r[1]));
    activity.lastDay = std::max(activity.lastDay, Number(r[1]));
  }
  // Ordered by day, which puts report.days in calendar order without a sort.
  std::map<int64_t, InstallDay> days;
  for (const auto& [device, active] : activity.days) {
    // A device's first active day is taken as its install day; the entry is made with zeros when
    // its first device comes.
    InstallDay& d = days[*active.begin()];
    d.day = *active.begin();
    ++d.installs;
    activity.Count(device, 1, d.d1Eligible, d.d1);
    activity.Count(device, 7, d.d7Eligible, d.d7);
  }
  // A session lasts from its first event to its last, so one with a single event counts as 0
  // minutes.
  if (!store.Query("SELECT device, max(time) - min(time) FROM events WHERE session IS NOT NULL "
                   "GROUP BY device, session",
                   {}, rows, error))
    return false;
  std::map<int64_t, std::vector<double>> minutes;
  for (const Row& r : rows)
    if (activity.days.contains(Text(r[0])))
      minutes[activity.First(Text(r[0]))].push_back(static_cast<double>(Number(r[1])) / 60000.0);
  for (auto& [day, list] : minutes) {
    InstallDay& d = days[day];
    std::sort(list.begin(), list.end());
    d.sessions = static_cast<int>(list.size());
    double sum = 0;
    for (double m : list) sum += m;
    d.sessionMinutesMean = sum / static_cast<double>(list.size());
    // Needs the sorted list, which has at least one entry because push_back made it. Of 5 entries
    // the median is number 2, counted from 0; of 4 it is the mean of numbers 1 and 2.
    const size_t mid = list.size() / 2;
    d.sessionMinutesMedian = list.size() % 2 ? list[mid] : (list[mid - 1] + list[mid]) / 2;
  }
  for (const auto& [day, d] : days) report.days.push_back(d);

  // Takes only events that carry an amount; those without an item are shown under an empty name.
  if (!store.Query(
          "SELECT event, coalesce(item, ''), count(*), coalesce(sum(amount), 0), count(DISTINCT device) "
          "FROM events WHERE amount IS NOT NULL GROUP BY event, item ORDER BY event, coalesce(item, '')",
          {}, rows, error))
    return false;
  for (const Row& r : rows)
    report.economy.push_back(
        {Text(r[0]), Text(r[1]), Number(r[2]), Number(r[3]), static_cast<int>(Number(r[4]))});

  // A device that sent events under two variants counts as a player of both.
  if (!store.Query("SELECT variant, count(DISTINCT device),"
                   "  sum(CASE WHEN event = 'level_completed' THEN 1 ELSE 0 END),"
                   "  sum(CASE WHEN event = 'level_failed' THEN 1 ELSE 0 END) "
                   "FROM events WHERE variant IS NOT NULL GROUP BY variant ORDER BY variant",
                   {}, rows, error))
    return false;
  for (const Row& r : rows)
    report.variants.push_back({Text(r[0]), static_cast<int>(Number(r[1])), static_cast<int>(Number(r[2])),
                               static_cast<int>(Number(r[3]))});
  // The query above gives counts only; retention needs the devices themselves, once per variant.
  if (!store.Query("SELECT DISTINCT variant, device FROM events WHERE variant IS NOT NULL", {}, rows, error))
    return false;
  for (const Row& r : rows)
    for (VariantRow& v : report.variants)
      if (v.variant == Text(r[0]) && activity.days.contains(Text(r[1]))) {
        // Counted from the device's first day in all the data, which may lie before its first
        // event with this variant.
        activity.Count(Text(r[1]), 1, v.d1Eligible, v.d1);
        activity.Count(Text(r[1]), 7, v.d7Eligible, v.d7);
      }

  // Keeps the 20 pairs with the most events; the names settle ties, so that equal counts come out
  // in the same order each time.
  if (!store.Query("SELECT coalesce(app, ''), coalesce(values_version, ''), count(*), count(DISTINCT device) "
                   "FROM events GROUP BY app, values_version ORDER BY 3 DESC, 1, 2 LIMIT 20",
                   {}, rows, error))
    return false;
  for (const Row& r : rows)
    report.versions.push_back({Text(r[0]), Text(r[1]), Number(r[2]), static_cast<int>(Number(r[3]))});
  return true;
}

// Leaves out the funnel, which only the text form prints. The "d1_players" and "d7_players" fields
// are the devices eligible, so a reader can see how many a rate rests on.
nlohmann::json LiveReportJson(const LiveReport& report) {
  nlohmann::json days = nlohmann::json::array(), economy = nlohmann::json::array(),
                 variants = nlohmann::json::array(), versions = nlohmann::json::array();
  for (const InstallDay& d : report.days)
    days.push_back(
        {{"day", d.day},
         {"installs", d.installs},
         {"d1", Rate(d.d1, d.d1Eligible)},
         {"d1_players", d.d1Eligible},
         {"d7", Rate(d.d7, d.d7Eligible)},
         {"d7_players", d.d7Eligible},
         {"sessions", d.sessions},
         {"session_minutes_mean", d.sessions ? nlohmann::json(d.sessionMinutesMean) : nlohmann::json()},
         {"session_minutes_median", d.sessions ? nlohmann::json(d.sessionMinutesMedian) : nlohmann::json()}});
  for (const EconomyRow& e : report.economy)
    economy.push_back({{"event", e.event},
                       {"item", e.item},
                       {"count", e.count},
                       {"amount", e.amount},
                       {"players", e.players}});
  for (const VariantRow& v : report.variants)
    variants.push_back({{"variant", v.variant},
                        {"players", v.players},
                        {"completed", v.completed},
                        {"failed", v.failed},
                        {"win_rate", Rate(v.completed, v.completed + v.failed)},
                        {"d1", Rate(v.d1, v.d1Eligible)},
                        {"d1_players", v.d1Eligible},
                        {"d7", Rate(v.d7, v.d7Eligible)},
                        {"d7_players", v.d7Eligible}});
  for (const VersionRow& v : report.versions)
    versions.push_back({{"app", v.app}, {"values", v.values}, {"events", v.events}, {"players", v.players}});
  return {{"retention", days}, {"economy", economy}, {"variants", variants}, {"versions", versions}};
}

std::string LiveReportText(const LiveReport& report) {
  std::string out;
  char line[256];
  // Cuts a row at 255 characters instead of writing past `line`. A format passed through this
  // lambda may go unchecked by the compiler, so arguments must match it by hand: c_str() for %s
  // and a cast to long long for %lld.
  auto add = [&](const char* format, auto... values) {
    std::snprintf(line, sizeof line, format, values...);
    out += line;
  };
  // The largest count of all levels, not that of level 1, gets the full bar: with 200 and 50
  // players the bars are 40 and 10 marks long.
  int first = 0;
  for (const auto& [level, players] : report.funnel) first = std::max(first, players);
  out += "\nplayers reaching each level (distinct devices that started it)\n";
  for (const auto& [level, players] : report.funnel)
    add("%5d %7d %s\n", level, players, Bar(first ? static_cast<double>(players) / first : 0).c_str());

  out += "\nretention and sessions per install day (UTC)\n";
  add("%10s %8s %10s %10s %8s %14s\n", "day", "installs", "D1", "D7", "sessions", "minutes mean (median)");
  for (const InstallDay& d : report.days) {
    const std::string date = Date(d.day);
    // Shown with the number it rests on, such as "50% of 12", or "- of 0" while no device is
    // eligible.
    const std::string d1 = Percent(d.d1, d.d1Eligible) + " of " + std::to_string(d.d1Eligible);
    const std::string d7 = Percent(d.d7, d.d7Eligible) + " of " + std::to_string(d.d7Eligible);
    add("%10s %8d %10s %10s %8d %7.1f (%.1f)\n", date.c_str(), d.installs, d1.c_str(), d7.c_str(), d.sessions,
        d.sessionMinutesMean, d.sessionMinutesMedian);
  }
  // The bar is empty both for 0 and for no one eligible; the table above tells the two apart.
  for (const InstallDay& d : report.days)
    add("%10s D1 %s\n", Date(d.day).c_str(),
        Bar(d.d1Eligible ? static_cast<double>(d.d1) / d.d1Eligible : 0).c_str());

  out += "\neconomy\n";
  add("%-15s %-24s %8s %10s %8s\n", "event", "item", "count", "coins", "players");
  // Starts at 1 so that the division below never meets 0, even if no amount is above it. Negative
  // amounts get an empty bar.
  int64_t most = 1;
  for (const EconomyRow& e : report.economy) most = std::max(most, e.amount);
  for (const EconomyRow& e : report.economy)
    add("%-15s %-24s %8lld %10lld %8d %s\n", e.event.c_str(), e.item.c_str(), static_cast<long long>(e.count),
        static_cast<long long>(e.amount), e.players,
        Bar(static_cast<double>(e.amount) / static_cast<double>(most)).c_str());

  out += "\nvariants of the remote values\n";
  add("%-12s %8s %9s %7s %6s %12s %12s\n", "variant", "players", "completed", "failed", "win", "D1", "D7");
  for (const VariantRow& v : report.variants) {
    const std::string d1 = Percent(v.d1, v.d1Eligible) + " of " + std::to_string(v.d1Eligible);
    const std::string d7 = Percent(v.d7, v.d7Eligible) + " of " + std::to_string(v.d7Eligible);
    add("%-12s %8d %9d %7d %6s %12s %12s\n", v.variant.c_str(), v.players, v.completed, v.failed,
        Percent(v.completed, v.completed + v.failed).c_str(), d1.c_str(), d7.c_str());
  }
  // The share is of finished plays, won or lost; a level that was started and left counts for
  // neither.
  for (const VariantRow& v : report.variants)
    add("%-12s win %s\n", v.variant.c_str(),
        Bar(v.completed + v.failed ? static_cast<double>(v.completed) / (v.completed + v.failed) : 0)
            .c_str());

  out += "\napp and remote values versions\n";
  // "-" stands for events that named no version, which the query turned into empty text.
  for (const VersionRow& v : report.versions)
    add("%-10s %-20s %8lld events %6d players\n", v.app.empty() ? "-" : v.app.c_str(),
        v.values.empty() ? "-" : v.values.c_str(), static_cast<long long>(v.events), v.players);
  return out;
}

}  // namespace sw::collector
