/*
 * Turns a win into stars: 4 moves left of 12 earns three, 3 earns two.
 */
#include "ui/StarRule.h"

namespace sw {

int StarsForWin(const WinRecord& win) {
  if (win.continued || win.movesLeft <= 0) return 1;
  if (win.budget > 0 && win.movesLeft * 3 >= win.budget) return kMaxStars;
  return 2;
}

}  // namespace sw
