/*
 * Measures how hard levels are by having the autoplayer play each one on several seeds, and prints
 * the figures as text. MeasureLevels makes one row a level from the level's analysis and the
 * summed results of its plays. PrintLevelReport only reads those rows, so the figures can be
 * measured once and shown in several ways.
 */
#include "frontend/LevelReport.h"

#include <algorithm>
#include <cstdio>

#include "content/ContentLoader.h"

#include "frontend/Autoplayer.h"
#include "frontend/LevelCurve.h"

namespace sw {
namespace {

// Formats one piece of text; anything beyond 255 characters is cut off. The values go to a C
// variadic call, so strings must be passed as c_str().
std::string Line(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

// `errors` must be empty on entry: it is tested after each play, and an old entry would end the
// run at the first one. On an error the rows finished so far are returned.
std::vector<LevelReportRow> MeasureLevels(const LaunchOptions& options,
                                          std::shared_ptr<const GameContent> content, int seeds,
                                          std::vector<std::string>& errors, int from, int count) {
  std::vector<LevelReportRow> rows;
  // Levels count from 1 and indices from 0: from = 11 with count = 5 covers indices 10 to 14, so
  // `last` is 15. It is capped at the number of levels, and negative results become 0.
  const size_t last = std::min(content->LevelCount(), static_cast<size_t>(std::max(0, from - 1 + count)));
  for (size_t i = static_cast<size_t>(std::max(0, from - 1)); i < last; ++i) {
    const LevelDef* level = content->Level(i);
    if (!level) {
      for (const ContentError& problem : content->LevelProblems(i))
        errors.push_back(FormatContentError(problem));
      return rows;
    }
    const LevelDef& def = *level;
    LevelReportRow row;
    row.level = static_cast<int>(i) + 1;
    row.environment = def.environment;
    row.figures = AnalyseLevel(def);
    row.budget = def.totalMoveCount;
    for (int s = 0; s < seeds; ++s) {
      LaunchOptions o = options;
      // Each level is played on the same run of seeds: a first seed of 1 and three plays give 1, 2
      // and 3.
      o.seed = options.seed + static_cast<uint64_t>(s);
      const LevelResult r =
          AutoplayLevel(o, content, row.level, 0, errors, WordChoice::Random, AutoplayPace::Human());
      // The row is added only after all of its plays, so a level cut short by an error leaves no
      // partial row.
      if (!errors.empty()) return rows;
      ++row.randomPlays;
      row.randomMoves += r.movesUsed;
      row.playMoves.push_back(r.movesUsed);
      row.playWon.push_back(r.won);
      if (r.won) {
        ++row.randomWins;
        row.randomWonMoves += r.movesUsed;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

void PrintLevelReport(const std::vector<LevelReportRow>& rows, std::ostream& out) {
  out << "level  shop        fewest  greedy  budget  slack  random won  target  moves  moves when won\n";
  for (const LevelReportRow& r : rows) {
    const LevelFigures& f = r.figures;
    // One number when each greedy choice ends alike, otherwise the range, such as 7-9.
    const std::string greedy = f.greedyBest == f.greedyWorst ? std::to_string(f.greedyBest)
                                                             : Line("%d-%d", f.greedyBest, f.greedyWorst);
    const std::string wonMoves =
        r.randomWins ? Line("%.1f", static_cast<double>(r.randomWonMoves) / r.randomWins) : std::string("-");
    out << Line("%5d  %-10s  %5d%s  %6s  %6d  %5d  %9.0f%%  %5.0f%%  %5.1f  %14s\n", r.level,
                r.environment.c_str(), f.fewestWords, f.exact ? " " : "?", greedy.c_str(), r.budget,
                r.slack(), 100 * r.winRate(), 100 * LevelCurve::Target(r.level),
                r.randomPlays ? static_cast<double>(r.randomMoves) / r.randomPlays : 0.0, wonMoves.c_str());
  }
  out << "\nlevels   slack  random won  target\n";
  // Blocks are cut by position in `rows`, not by level number: rows that start at level 11 give
  // 11-15 first. The last block may be shorter, so the means divide by e - b.
  for (size_t b = 0; b < rows.size(); b += 5) {
    const size_t e = std::min(rows.size(), b + 5);
    double slack = 0, target = 0;
    int plays = 0, wins = 0;
    for (size_t i = b; i < e; ++i) {
      slack += rows[i].slack();
      target += LevelCurve::Target(rows[i].level);
      plays += rows[i].randomPlays;
      wins += rows[i].randomWins;
    }
    // Slack and target are means over the levels, while the wins are pooled over the plays: 60
    // wins in 100 plays print 60%.
    out << Line("%2d-%-2d  %7.1f  %9.0f%%  %5.0f%%\n", rows[b].level, rows[e - 1].level,
                slack / static_cast<double>(e - b), plays ? 100.0 * wins / plays : 0.0,
                100 * target / static_cast<double>(e - b));
  }
  out << "(fewest: the fewest words that clear the level, ? where the search was cut short; greedy: words of "
         "a\n"
         " player who always sends the biggest front group, over every choice among equal ones; random: a\n"
         " player who sends any front name the keys can spell, at a human pace, on every seed; target: the\n"
         " share content/README.md sets for the level)\n";
}

}  // namespace sw
