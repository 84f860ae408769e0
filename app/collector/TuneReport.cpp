/*
 * Turns the level counts and the served remote values into a verdict and a suggested move addition
 * per level, then prints the result as JSON or text. MakeTuneReport does the computing; ReportJson
 * and ReportText only format what it returns. It leaves the event and drop totals at 0, so the
 * caller sets them before formatting. A rate or mean of -1 stands for no data throughout, and both
 * formatters turn it into null or a dash.
 */
#include "TuneReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "core/NumberParse.h"

namespace sw::collector {
namespace {

// Entry 0 belongs to level 1. A missing or non-text value gives an empty list.
std::vector<int> ParseAdditions(const nlohmann::json& served) {
  std::vector<int> adds;
  const auto it = served.find("move_counts_add");
  if (it == served.end() || !it->is_string()) return adds;
  std::stringstream text(it->get<std::string>());
  for (std::string piece; std::getline(text, piece, ',');) {
    // For a blank piece the first erase removes everything and the second then starts at 0,
    // because npos + 1 wraps round.
    piece.erase(0, piece.find_first_not_of(" \t"));
    piece.erase(piece.find_last_not_of(" \t") + 1);
    int n = 0;
    // An unreadable piece becomes 0 instead of being skipped, so later entries keep their level:
    // "3,x, 2" gives 3, 0, 2.
    adds.push_back(ParseNumber(piece, n) ? n : 0);
  }
  return adds;
}

std::string Percent(double rate) {
  if (rate < 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", rate * 100);
  return text;
}

}  // namespace

TuneReport MakeTuneReport(const std::vector<LevelCounts>& counts, const nlohmann::json& served,
                          const TuneOptions& options) {
  TuneReport report;
  report.options = options;
  std::vector<int> adds = ParseAdditions(served);
  for (const LevelCounts& c : counts) {
    LevelReport r;
    r.counts = c;
    r.finished = c.completed + c.failed;
    // The cast avoids integer division, which would turn any rate below 1 into 0.
    if (r.finished > 0) r.winRate = static_cast<double>(c.completed) / r.finished;
    if (c.winsWithMoves > 0) r.movesLeftMean = c.movesLeftSum / c.winsWithMoves;
    r.currentAdd =
        c.level >= 1 && c.level <= static_cast<int>(adds.size()) ? adds[static_cast<size_t>(c.level - 1)] : 0;
    int delta = 0;
    // Tested first, so that with minPlays of at least 1 the -1 of an unplayed level is not taken
    // for a very low win rate.
    if (r.finished < options.minPlays) {
      r.verdict = "too few plays";
    } else if (r.winRate < options.target - options.tolerance) {
      r.verdict = "hard";
      // With a target of 0.7, a win rate of 0.4 is 30 points short and gives 3 moves. A narrow
      // tolerance could round to 0, so a hard level gets at least 1.
      delta = std::max(1, static_cast<int>(std::lround((options.target - r.winRate) * 10)));
    } else if (r.winRate > options.target + options.tolerance) {
      r.verdict = "easy";
      // Winners keep at least one move on average.
      const int spare = r.movesLeftMean < 0 ? 0 : static_cast<int>(std::floor(r.movesLeftMean)) - 1;
      // A win rate of 0.9 against 0.7 asks for 2 moves fewer. A mean of 6.4 moves left has 5 to
      // spare, so delta is -2; a mean of 2.8 has 1 to spare, so it is -1.
      delta = -std::min(spare, std::max(1, static_cast<int>(std::lround((r.winRate - options.target) * 10))));
      // A mean below 1 makes spare -1 and delta +1; this brings it back to 0, so an easy level
      // does not gain moves.
      delta = std::min(delta, 0);
    } else {
      r.verdict = "on target";
    }
    r.suggestedAdd = std::clamp(r.currentAdd + delta, -99, 99);
    report.levels.push_back(r);
  }

  // The new list reaches the last served entry or the last played level, whichever is higher.
  int last = static_cast<int>(adds.size());
  for (const auto& r : report.levels) last = std::max(last, r.counts.level);
  std::map<int, int> byLevel;
  for (const auto& r : report.levels) byLevel[r.counts.level] = r.suggestedAdd;
  std::string text;
  // The list is positional, so gaps have to be written. Served "1,0,2" with only level 5 played
  // and suggested 3 becomes "1,0,2,0,3".
  for (int level = 1; level <= last; ++level) {
    const auto it = byLevel.find(level);
    const int add = it != byLevel.end()                      ? it->second
                    : level <= static_cast<int>(adds.size()) ? adds[static_cast<size_t>(level - 1)]
                                                             : 0;
    text += (level > 1 ? "," : "") + std::to_string(add);
  }
  // Starts from a copy, so the other served values are kept and only move_counts_add is replaced.
  report.suggested = served.is_object() ? served : nlohmann::json::object();
  report.suggested["move_counts_add"] = text;
  return report;
}

nlohmann::json ReportJson(const TuneReport& report) {
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& r : report.levels) {
    // Min and max are 0 when no win carried moves, so winsWithMoves decides whether they are
    // written or null.
    levels.push_back(
        {{"level", r.counts.level},
         {"started", r.counts.started},
         {"completed", r.counts.completed},
         {"failed", r.counts.failed},
         {"win_rate", r.winRate < 0 ? nlohmann::json() : nlohmann::json(r.winRate)},
         {"moves_left_mean", r.movesLeftMean < 0 ? nlohmann::json() : nlohmann::json(r.movesLeftMean)},
         {"moves_left_min",
          r.counts.winsWithMoves ? nlohmann::json(r.counts.movesLeftMin) : nlohmann::json()},
         {"moves_left_max",
          r.counts.winsWithMoves ? nlohmann::json(r.counts.movesLeftMax) : nlohmann::json()},
         {"move_counts_add", r.currentAdd},
         {"suggested_add", r.suggestedAdd},
         {"verdict", r.verdict}});
  }
  return {{"target", report.options.target},
          {"tolerance", report.options.tolerance},
          {"min_plays", report.options.minPlays},
          {"events", report.events},
          {"dropped", report.dropped},
          {"levels", levels},
          {"suggested", report.suggested}};
}

std::string ReportText(const TuneReport& report) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%5s %8s %9s %7s %6s %11s %5s %9s  %s\n", "level", "started", "completed",
                "failed", "win", "moves left", "add", "suggested", "verdict");
  out += line;
  for (const auto& r : report.levels) {
    char moves[32] = "-";
    if (r.movesLeftMean >= 0)
      std::snprintf(moves, sizeof moves, "%.1f (%d-%d)", r.movesLeftMean, r.counts.movesLeftMin,
                    r.counts.movesLeftMax);
    std::snprintf(line, sizeof line, "%5d %8d %9d %7d %6s %11s %5d %9d  %s\n", r.counts.level,
                  r.counts.started, r.counts.completed, r.counts.failed, Percent(r.winRate).c_str(), moves,
                  r.currentAdd, r.suggestedAdd, r.verdict.c_str());
    out += line;
  }
  // The chart: one bar per level, 40 columns for 100 %, '|' at the target.
  out += "\nwin rate (| marks the target of " + Percent(report.options.target) + ")\n";
  // A target of 0.7 gives column 28. The target must lie within 0 to 1 for the index to fit the
  // bar.
  const int targetColumn = static_cast<int>(std::lround(report.options.target * 40));
  for (const auto& r : report.levels) {
    // 41 characters, because a target of 1 lands on index 40.
    std::string bar(41, ' ');
    const int filled = r.winRate < 0 ? 0 : static_cast<int>(std::lround(r.winRate * 40));
    for (int i = 0; i < filled; ++i) bar[static_cast<size_t>(i)] = '#';
    // Written after the fill so the mark stays visible inside a long bar. A win rate of 0.5 gives
    // 20 '#', 8 blanks, then '|'.
    bar[static_cast<size_t>(targetColumn)] = '|';
    std::snprintf(line, sizeof line, "%5d %s %s\n", r.counts.level, bar.c_str(), Percent(r.winRate).c_str());
    out += line;
  }
  out += "\n" + std::to_string(report.events) + " events";
  if (report.dropped > 0) out += ", " + std::to_string(report.dropped) + " dropped by full queues on devices";
  out += "\n";
  return out;
}

}  // namespace sw::collector
