#pragma once

namespace sw {

// How a won level is scored, one to three stars, from the moves left when
// its last item went.
//
// With a move budget: three stars with at least a third of the budget left,
// two with at least one move left, one for a win on the last move. A win
// after buying more moves (a continue) earns one star.
// Without a budget (the publisher switched it off) the same rule is read
// against the level's authored budget, the moves it would have had: a win
// past that budget earns one star.
struct WinRecord {
  int movesLeft = 0;  // budget less the words sent; below 0 past the budget
  int budget = 0;     // the moves the level gave (or would have given)
  bool continued = false;
};

constexpr int kMaxStars = 3;

int StarsForWin(const WinRecord& win);

}  // namespace sw
