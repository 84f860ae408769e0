#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EventStore.h"

namespace sw::collector {

struct TuneOptions {
  double target = 0.7;      // the win rate a level should have
  double tolerance = 0.15;  // how far from it a level may be before it is tuned
  int minPlays = 5;         // finished plays (won or lost) a level needs for a suggestion
};

struct LevelReport {
  LevelCounts counts;
  int finished = 0;
  double winRate = -1;        // won / finished; -1 when none finished
  double movesLeftMean = -1;  // over the wins that carried moves; -1 when none
  int currentAdd = 0;         // the served "move_counts_add" entry of this level
  int suggestedAdd = 0;
  std::string verdict;  // "hard", "easy", "on target", "too few plays"
};

struct TuneReport {
  TuneOptions options;
  std::vector<LevelReport> levels;
  int64_t events = 0;
  int64_t dropped = 0;
  // The served remote values with "move_counts_add" replaced by the
  // suggestion: a file the game takes as it is.
  nlohmann::json suggested;
};

// Per level, from the counts and the remote values now served: a level won
// much less often than the target gets moves added (one for every 10 points
// of win rate short), one won much more often loses some, never so many that
// the average winner would have run out. Additions stay within -99..99.
TuneReport MakeTuneReport(const std::vector<LevelCounts>& counts, const nlohmann::json& served,
                          const TuneOptions& options);
nlohmann::json ReportJson(const TuneReport& report);
// The report as a text table with a bar chart of the win rates.
std::string ReportText(const TuneReport& report);

}  // namespace sw::collector
