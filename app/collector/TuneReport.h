#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EventStore.h"
#include "LevelFacts.h"
#include "LiveReport.h"

namespace sw::collector {

struct TuneOptions {
  double target = 0.7;      // the win rate a level should have
  double tolerance = 0.15;  // how far from it a level may be before it is tuned
  int minPlays = 5;         // finished plays (won or lost) a level needs for a suggestion
};

// One run moves a level's addition by at most this many moves.
constexpr int kMaxTuningStep = 2;
// The additions the tuner writes; the game takes -99 to 9999.
constexpr int kLowestAddition = -99;
constexpr int kHighestAddition = 99;

struct LevelReport {
  // All the level's events together; `addition` is that of the judged plays.
  LevelCounts counts;
  // The plays the suggestion is judged on: those of the addition in force
  // last that has enough finished plays; all finished plays when none has.
  int finished = 0;
  int completed = 0;
  double winRate = -1;        // completed / finished; -1 when none finished
  double movesLeftMean = -1;  // over those wins that carried moves; -1 when none
  int movesLeftMin = 0, movesLeftMax = 0;
  std::optional<int> playedAdd;  // the addition the judged plays carried
  int currentAdd = 0;            // the served "move_counts_add" entry of this level
  int lowestAdd = kLowestAddition;
  int suggestedAdd = 0;
  // "hard", "easy", "on target", "too few plays", "tutorial", "addition unknown"
  std::string verdict;
};

struct TuneReport {
  TuneOptions options;
  std::vector<LevelReport> levels;
  int levelCount = 0;  // levels in the level file
  int64_t events = 0;
  int64_t dropped = 0;
  // The funnel, retention, economy, variants and versions beside the tuning.
  LiveReport live;
  // The served remote values with "move_counts_add" replaced by the
  // suggestion: a file the game takes as it is.
  nlohmann::json suggested;
};

// Per level of the level file (events of later levels are left out), from
// the counts and the remote values now served; the rule is in README.md
// beside this file.
TuneReport MakeTuneReport(const std::vector<LevelCounts>& counts, const nlohmann::json& served,
                          const std::vector<LevelFacts>& levels, const TuneOptions& options);
// The text a tuned remote values file holds; false with `error` set when the
// game would refuse it (too large, not an object, an addition it skips).
bool SuggestedFileText(const TuneReport& report, std::string& text, std::string& error);
nlohmann::json ReportJson(const TuneReport& report);
// The report as a text table with a bar chart of the win rates.
std::string ReportText(const TuneReport& report);

}  // namespace sw::collector
