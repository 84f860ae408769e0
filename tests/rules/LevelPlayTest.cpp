/*
 * Checks the play of a level as values: a board that stays fixed, the places reached on it, and a
 * state that each word turns into the next one. SendWord changes nothing in place, so the caller
 * must carry step.next forward. The tests first cover the board alone, then whole word sequences,
 * then the rule that decides the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/LevelPlay.h"

namespace sw {
namespace {

using Kind = PlayEvent::Kind;

// Shelves front first: three PEARs in front, ONIONs behind two of them.
Board Shop() {
  return Board({{"PEAR", "ONION"}, {"PEAR", "ONION"}, {"PEAR"}, {"TEA"}});
}

TEST(Board, ASentNameClearsEveryFrontItemOfItAndShowsWhatStandsBehind) {
  const Board board = Shop();
  const Board::Places start = board.Start();
  EXPECT_EQ(board.FrontNames(start), (std::vector<std::string>{"PEAR", "PEAR", "PEAR", "TEA"}));
  EXPECT_EQ(board.ItemsLeft(start), 6);
  // The three PEARs go at once, which leaves 6 - 3 = 3 items. The third shelf is now empty and
  // adds no front name, so three names remain of four.
  const Board::Places next = board.Send(start, board.Id("PEAR"));
  EXPECT_EQ(board.FrontNames(next), (std::vector<std::string>{"ONION", "ONION", "TEA"}));
  EXPECT_EQ(board.ItemsLeft(next), 3);
  // A name standing only behind others clears nothing yet.
  EXPECT_EQ(board.Send(start, board.Id("ONION")), start);
  // An unknown name has the id -1, and sending it returns the same places rather than failing.
  EXPECT_EQ(board.Send(start, board.Id("MILK")), start);
  EXPECT_EQ(board.Id("MILK"), -1);
}

// Each row plays its words from a fresh state and compares the events of the last word alone. Any
// word but the empty one costs a move while the level plays, even a miss and even without a
// budget. The events keep an order: what was cleared, then the combo, then the result.
TEST(LevelPlay, WordsPlayTheLevelToItsResult) {
  const struct {
    const char* what;
    int budget;
    bool limited;
    std::vector<std::string> words;
    Outcome outcome;
    int movesUsed;
    std::vector<PlayEvent> lastEvents;
  } cases[] = {
      {"a combo pays for each item",
       5,
       true,
       {"PEAR"},
       Outcome::Playing,
       1,
       {{Kind::Cleared, "PEAR", 3}, {Kind::Combo, "PEAR", 3, 30}}},
      {"a miss spends a move", 5, true, {"ONION"}, Outcome::Playing, 1, {{Kind::Missed, "ONION"}}},
      {"the last item wins",
       5,
       true,
       {"PEAR", "ONION", "TEA"},
       Outcome::Won,
       3,
       {{Kind::Cleared, "TEA", 1}, {Kind::Won, "TEA"}}},
      {"emptied shelves win on the last move",
       3,
       true,
       {"PEAR", "TEA", "ONION"},
       Outcome::Won,
       3,
       {{Kind::Cleared, "ONION", 2}, {Kind::Won, "ONION"}}},
      {"spent moves with items left lose",
       2,
       true,
       {"PEAR", "X"},
       Outcome::Lost,
       2,
       {{Kind::Missed, "X"}, {Kind::Lost, "X"}}},
      {"a budget of zero loses at the first word",
       0,
       true,
       {"PEAR"},
       Outcome::Lost,
       1,
       {{Kind::Cleared, "PEAR", 3}, {Kind::Combo, "PEAR", 3, 30}, {Kind::Lost, "PEAR"}}},
      {"without a budget nothing is lost",
       1,
       false,
       {"X", "X", "X"},
       Outcome::Playing,
       3,
       {{Kind::Missed, "X"}}},
      {"a decided level takes no more words", 1, true, {"X", "PEAR"}, Outcome::Lost, 1, {}},
      {"nothing typed is no move", 5, true, {""}, Outcome::Playing, 0, {}},
  };
  const Board board = Shop();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The state starts anew for each row, while the board is shared, since playing does not alter
    // it.
    LevelState state = LevelState::Start(board, c.budget, c.limited);
    std::vector<PlayEvent> events;
    for (const std::string& word : c.words) {
      PlayStep step = SendWord(board, state, word);
      state = step.next;
      // Replaced, not appended: in the row for a decided level, the second word must leave this
      // list empty.
      events = step.events;
    }
    EXPECT_EQ(state.outcome, c.outcome);
    EXPECT_EQ(state.movesUsed, c.movesUsed);
    EXPECT_EQ(events, c.lastEvents);
  }
}

// The arguments are items left, whether moves are limited, moves used and the budget. No items
// left wins even at 9 moves of 3. Otherwise a limited level is lost as soon as the moves used
// reach the budget, so 3 of 3 loses and 2 of 3 plays on.
TEST(LevelPlay, ALevelIsDecidedByItsItemsFirstThenItsMoves) {
  EXPECT_EQ(Decide(0, true, 9, 3), Outcome::Won);
  EXPECT_EQ(Decide(1, true, 3, 3), Outcome::Lost);
  EXPECT_EQ(Decide(1, true, 2, 3), Outcome::Playing);
  EXPECT_EQ(Decide(1, false, 9, 3), Outcome::Playing);
}

}  // namespace
}  // namespace sw
