#pragma once

#include "content/GameContent.h"

namespace sw {

// What a level asks of a player, worked out from its shelves alone: every
// sent front name completes all front items of that name, and a shelf shows
// its next item when its front one is gone.
struct LevelFigures {
  // The fewest words that clear the level.
  int fewestWords = 0;
  // A player who always sends the name standing at the front of the most
  // shelves, over every way of choosing among equally many: the best and
  // the worst number of words that player needs.
  int greedyBest = 0;
  int greedyWorst = 0;
  // False when a search was cut short: fewestWords is then the best found,
  // which may be above the true figure, and the greedy figures cover only
  // the ways of playing that were followed.
  bool exact = true;
};

LevelFigures AnalyseLevel(const LevelDef& level);

}  // namespace sw
