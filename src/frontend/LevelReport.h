#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/LevelAnalysis.h"
#include "frontend/LaunchOptions.h"

namespace sw {

// One level's difficulty: what its shelves ask for and how a player who
// sends any front name the keys can spell, each as likely, fares in play.
struct LevelReportRow {
  int level = 0;
  std::string environment;
  LevelFigures figures;
  int budget = 0;
  int randomPlays = 0;
  int randomWins = 0;
  int randomMoves = 0;         // summed over every play
  int randomWonMoves = 0;      // summed over the won plays
  std::vector<int> playMoves;  // the moves each play used, seed by seed
  std::vector<bool> playWon;

  int slack() const { return budget - figures.fewestWords; }
  double winRate() const { return randomPlays ? static_cast<double>(randomWins) / randomPlays : 0; }
};

// Plays levels from..from+count-1 of `content` (as far as it goes) with the
// human-paced random player (AutoplayPace::Human) on `seeds` seeds (from
// options.seed on), each play in a fresh engine with no upgrades.
std::vector<LevelReportRow> MeasureLevels(const LaunchOptions& options,
                                          std::shared_ptr<const GameContent> content, int seeds,
                                          std::vector<std::string>& errors, int from = 1, int count = 1000);

// The table, one line a level with the target share (LevelCurve), then one
// line a block of five levels.
void PrintLevelReport(const std::vector<LevelReportRow>& rows, std::ostream& out);

}  // namespace sw
