#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/Board.h"

namespace sw {

// Where a level stands: playing, or decided one way.
enum class Outcome { Playing, Won, Lost };

// A level's state between words.
struct LevelState {
  Board::Places places;
  int movesUsed = 0;
  int budget = 0;
  // Without a move budget a level is never lost.
  bool movesLimited = true;
  Outcome outcome = Outcome::Playing;

  static LevelState Start(const Board& board, int budget, bool movesLimited) {
    return {board.Start(), 0, budget, movesLimited, Outcome::Playing};
  }
};

// What a sent word did, in the order it happened.
struct PlayEvent {
  enum class Kind {
    Missed,   // the word named no front item (the move is spent all the same)
    Cleared,  // `items` front items of the word's name are gone
    Combo,    // the word cleared a combo and paid `coins`
    Won,      // the shelves are empty
    Lost,     // the moves ran out with items left
  };
  Kind kind;
  std::string word;
  int items = 0;
  int coins = 0;

  bool operator==(const PlayEvent&) const = default;
};

struct PlayStep {
  LevelState next;
  std::vector<PlayEvent> events;
};

// How a level stands after a word: emptied shelves win, even on the last
// move; spent moves with items left lose.
Outcome Decide(int itemsLeft, bool movesLimited, int movesUsed, int budget);

// One word sent with Enter. Nothing is typed, or the level is decided: no
// move, nothing happens.
PlayStep SendWord(const Board& board, const LevelState& state, std::string_view word);

}  // namespace sw
