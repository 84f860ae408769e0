/*
 * Judges each played level by its win rate and suggests how many moves to add or take away.
 * MakeTuneReport groups the counts by level, picks the plays to judge, and writes the outcome both
 * as report rows and as a new "move_counts_add" list inside a copy of the served values.
 * SuggestedFileText turns that copy into text and checks it, while ReportJson and ReportText
 * present the rows. The last two also read `live`, `events` and `dropped`, which MakeTuneReport
 * leaves at their defaults for its caller to fill.
 */
#include "TuneReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "core/FetchedRemoteValues.h"
#include "core/NumberParse.h"
#include "core/RemoteValues.h"

namespace sw::collector {
namespace {

// The largest addition the game applies as it is.
constexpr int kMaxGameAddition = 9999;

// Entry i belongs to level i + 1. A piece that is no number counts as 0 and so keeps its place,
// but one that is too low loses it: "4,-120,7" gives 4 and 7, with 7 now for level 2.
std::vector<int> ParseAdditions(const nlohmann::json& served) {
  std::vector<int> adds;
  const auto it = served.find("move_counts_add");
  if (it == served.end() || !it->is_string()) return adds;
  std::stringstream text(it->get<std::string>());
  for (std::string piece; std::getline(text, piece, ',');) {
    // In a blank piece nothing is found: npos erases the whole text, and npos + 1 wraps to 0,
    // which is valid on an empty string.
    piece.erase(0, piece.find_first_not_of(" \t"));
    piece.erase(piece.find_last_not_of(" \t") + 1);
    int n = 0;
    if (!ParseNumber(piece, n)) n = 0;
    // The game skips an entry below -99, and the later ones move up.
    if (n >= kLowestAddition) adds.push_back(n);
  }
  return adds;
}

std::string Percent(double rate) {
  if (rate < 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", rate * 100);
  return text;
}

// The plays one suggestion is judged on.
struct Judged {
  const LevelCounts* group = nullptr;  // null: all the level's plays, none judged
  LevelCounts all;
};

// Adds up the groups of one level and picks the one to judge. `group` points at the caller's
// counts, which must outlive the result.
Judged JudgedPlays(const std::vector<const LevelCounts*>& groups, int minPlays) {
  Judged j;
  for (const LevelCounts* g : groups) {
    j.all.started += g->started;
    j.all.completed += g->completed;
    j.all.failed += g->failed;
    // Groups without such wins are passed over, as their minimum and maximum mean nothing. The
    // first group with some sets both, which works because winsWithMoves is added only afterwards.
    if (g->winsWithMoves > 0) {
      j.all.movesLeftMin =
          j.all.winsWithMoves ? std::min(j.all.movesLeftMin, g->movesLeftMin) : g->movesLeftMin;
      j.all.movesLeftMax =
          j.all.winsWithMoves ? std::max(j.all.movesLeftMax, g->movesLeftMax) : g->movesLeftMax;
    }
    j.all.winsWithMoves += g->winsWithMoves;
    j.all.movesLeftSum += g->movesLeftSum;
    // The addition in force last among those with enough plays to judge.
    if (g->addition && g->completed + g->failed >= minPlays && (!j.group || g->newest > j.group->newest))
      j.group = g;
  }
  return j;
}

// A distance is a win rate gap: 0.2 gives 1 move and 0.4 gives 2; a larger gap stays at
// kMaxTuningStep, and a tiny one still moves by 1.
int Step(double distance) {
  return std::clamp(static_cast<int>(std::lround(distance * 5)), 1, kMaxTuningStep);
}

}  // namespace

TuneReport MakeTuneReport(const std::vector<LevelCounts>& counts, const nlohmann::json& served,
                          const std::vector<LevelFacts>& levels, const TuneOptions& options) {
  TuneReport report;
  report.options = options;
  report.levelCount = static_cast<int>(levels.size());
  const std::vector<int> adds = ParseAdditions(served);
  auto currentOf = [&](int level) {
    return level >= 1 && level <= static_cast<int>(adds.size()) ? adds[static_cast<size_t>(level - 1)] : 0;
  };
  // Indexes the level file, so the level must lie in 1 to levelCount; callers check that first.
  auto lowestOf = [&](int level) {
    return std::max(kLowestAddition, levels[static_cast<size_t>(level - 1)].LowestAddition());
  };
  std::map<int, std::vector<const LevelCounts*>> byLevel;
  for (const LevelCounts& c : counts)
    if (c.level >= 1 && c.level <= report.levelCount) byLevel[c.level].push_back(&c);

  std::map<int, int> suggestedOf;
  for (const auto& [level, groups] : byLevel) {
    const Judged judged = JudgedPlays(groups, options.minPlays);
    // The rates come from these plays alone, while r.counts keeps the totals of the whole level.
    const LevelCounts& plays = judged.group ? *judged.group : judged.all;
    LevelReport r;
    r.counts = judged.all;
    r.counts.level = level;
    r.counts.addition = judged.group ? judged.group->addition : std::nullopt;
    r.finished = plays.completed + plays.failed;
    r.completed = plays.completed;
    if (r.finished > 0) r.winRate = static_cast<double>(plays.completed) / r.finished;
    if (plays.winsWithMoves > 0) {
      r.movesLeftMean = plays.movesLeftSum / plays.winsWithMoves;
      r.movesLeftMin = plays.movesLeftMin;
      r.movesLeftMax = plays.movesLeftMax;
    }
    r.playedAdd = r.counts.addition;
    r.currentAdd = currentOf(level);
    r.lowestAdd = lowestOf(level);
    int suggested = r.currentAdd;
    if (level == 1 || levels[static_cast<size_t>(level - 1)].tutorial) {
      r.verdict = "tutorial";
    } else if (!judged.group) {
      // "addition unknown" needs enough finished plays, none of them with a known addition. If
      // even one has it, more plays may settle the matter, so the verdict is "too few plays".
      bool known = false;
      for (const LevelCounts* g : groups) known = known || (g->addition && g->completed + g->failed > 0);
      const bool unknownOnly = !known && judged.all.completed + judged.all.failed >= options.minPlays;
      r.verdict = unknownOnly ? "addition unknown" : "too few plays";
    } else {
      int delta = 0;
      if (r.winRate < options.target - options.tolerance) {
        r.verdict = "hard";
        delta = Step(options.target - r.winRate);
      } else if (r.winRate > options.target + options.tolerance) {
        r.verdict = "easy";
        // Winners keep at least one move on average.
        const int spare = r.movesLeftMean < 0 ? 0 : static_cast<int>(std::floor(r.movesLeftMean)) - 1;
        // With 2.6 moves left on average spare is 1, so a step of 2 shrinks to 1. Below 2 on
        // average, or with no mean, the level keeps its addition though it is "easy".
        delta = -std::clamp(spare, 0, Step(r.winRate - options.target));
      } else {
        r.verdict = "on target";
      }
      // Starts from the addition the judged plays had, not the one served now, so a second run
      // over the same plays does not add the step twice. Plays with 3 that won 0.3 against a
      // target of 0.7 give 5.
      suggested = *r.playedAdd + delta;
    }
    // The lower bound is applied last, so it wins if the two ever conflict.
    r.suggestedAdd = std::max(r.lowestAdd, std::min(suggested, kHighestAddition));
    suggestedOf[level] = r.suggestedAdd;
    report.levels.push_back(r);
  }

  // Every level of the file gets an entry up to the last one served or
  // played; served entries past the file's levels stay as they are.
  int last = std::min(static_cast<int>(adds.size()), report.levelCount);
  if (!byLevel.empty()) last = std::max(last, byLevel.rbegin()->first);
  std::string text;
  // Position names the level, so gaps must be filled: with 3 entries served and level 5 the last
  // played, 5 are written, level 4 starting from 0.
  for (int level = 1; level <= std::max(last, static_cast<int>(adds.size())); ++level) {
    int add = currentOf(level);
    if (const auto it = suggestedOf.find(level); it != suggestedOf.end())
      add = it->second;
    else if (level <= report.levelCount)
      add = std::max(lowestOf(level), std::min(add, kHighestAddition));
    text += (level > 1 ? "," : "") + std::to_string(add);
  }
  // Other served keys are carried over unchanged.
  report.suggested = served.is_object() ? served : nlohmann::json::object();
  report.suggested["move_counts_add"] = text;
  return report;
}

bool SuggestedFileText(const TuneReport& report, std::string& text, std::string& error) {
  text = report.suggested.dump(2) + "\n";
  const size_t limit = FetchedRemoteValues::Options{}.maxBytes;
  if (text.size() > limit) {
    error = "the suggested remote values take " + std::to_string(text.size()) + " bytes, more than the " +
            std::to_string(limit) + " a game takes";
    return false;
  }
  JsonRemoteValues values;
  // Loads the text with the game's own reader, so a file that it would refuse fails here.
  if (!values.LoadText(text, "the suggested remote values", error)) return false;
  // Entries past the file's levels are copied without a cap, so a served value can still be too
  // large.
  for (const int add : ParseAdditions(report.suggested))
    if (add > kMaxGameAddition) {
      error = "the suggested \"move_counts_add\" holds " + std::to_string(add) + ", beyond the game's " +
              std::to_string(kMaxGameAddition);
      return false;
    }
  return true;
}

nlohmann::json ReportJson(const TuneReport& report) {
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& r : report.levels) {
    // The counts cover the whole level, but the win rate and moves left only the judged plays.
    // Unknown values become null; the minimum and maximum follow the mean, as their default 0
    // would look real.
    levels.push_back(
        {{"level", r.counts.level},
         {"players", report.live.funnel.contains(r.counts.level) ? report.live.funnel.at(r.counts.level) : 0},
         {"started", r.counts.started},
         {"completed", r.counts.completed},
         {"failed", r.counts.failed},
         {"win_rate", r.winRate < 0 ? nlohmann::json() : nlohmann::json(r.winRate)},
         {"moves_left_mean", r.movesLeftMean < 0 ? nlohmann::json() : nlohmann::json(r.movesLeftMean)},
         {"moves_left_min", r.movesLeftMean < 0 ? nlohmann::json() : nlohmann::json(r.movesLeftMin)},
         {"moves_left_max", r.movesLeftMean < 0 ? nlohmann::json() : nlohmann::json(r.movesLeftMax)},
         {"judged_plays", r.finished},
         {"played_add", r.playedAdd ? nlohmann::json(*r.playedAdd) : nlohmann::json()},
         {"lowest_add", r.lowestAdd},
         {"move_counts_add", r.currentAdd},
         {"suggested_add", r.suggestedAdd},
         {"verdict", r.verdict}});
  }
  nlohmann::json out = {{"target", report.options.target},
                        {"tolerance", report.options.tolerance},
                        {"min_plays", report.options.minPlays},
                        {"max_step", kMaxTuningStep},
                        {"level_count", report.levelCount},
                        {"events", report.events},
                        {"dropped", report.dropped},
                        {"levels", levels},
                        {"suggested", report.suggested}};
  // On a shared key the live report's value replaces the one above.
  out.update(LiveReportJson(report.live));
  return out;
}

std::string ReportText(const TuneReport& report) {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "%5s %8s %9s %7s %6s %11s %6s %5s %9s  %s\n", "level", "started",
                "completed", "failed", "win", "moves left", "played", "add", "suggested", "verdict");
  out += line;
  for (const auto& r : report.levels) {
    char moves[32] = "-";
    if (r.movesLeftMean >= 0)
      std::snprintf(moves, sizeof moves, "%.1f (%d-%d)", r.movesLeftMean, r.movesLeftMin, r.movesLeftMax);
    const std::string played = r.playedAdd ? std::to_string(*r.playedAdd) : "-";
    std::snprintf(line, sizeof line, "%5d %8d %9d %7d %6s %11s %6s %5d %9d  %s\n", r.counts.level,
                  r.counts.started, r.counts.completed, r.counts.failed, Percent(r.winRate).c_str(), moves,
                  played.c_str(), r.currentAdd, r.suggestedAdd, r.verdict.c_str());
    out += line;
  }
  // The chart: one bar per level, 40 columns for 100 %, '|' at the target.
  out += "\nwin rate (| marks the target of " + Percent(report.options.target) + ")\n";
  // Used as an index into the bar, so the target must lie between 0 and 1; 0.7 gives column 28.
  const int targetColumn = static_cast<int>(std::lround(report.options.target * 40));
  for (const auto& r : report.levels) {
    // One more than 40, so that a target of 100 % still has a column.
    std::string bar(41, ' ');
    const int filled = r.winRate < 0 ? 0 : static_cast<int>(std::lround(r.winRate * 40));
    for (int i = 0; i < filled; ++i) bar[static_cast<size_t>(i)] = '#';
    // Written after the filling, so the mark shows even inside a longer bar.
    bar[static_cast<size_t>(targetColumn)] = '|';
    std::snprintf(line, sizeof line, "%5d %s %s\n", r.counts.level, bar.c_str(), Percent(r.winRate).c_str());
    out += line;
  }
  out += "\nwin rate and moves left: of the plays with the addition under \"played\" when there is one\n";
  out += std::to_string(report.events) + " events";
  if (report.dropped > 0) out += ", " + std::to_string(report.dropped) + " dropped by full queues on devices";
  out += "\n" + LiveReportText(report.live);
  return out;
}

}  // namespace sw::collector
