/*
 * Plays one word as a pure step: SendWord takes a state and returns the next one with the events
 * to show, leaving its input untouched. The board is updated first, then the move is counted, and
 * Decide judges the result last.
 */
#include "rules/LevelPlay.h"

#include "rules/WordRules.h"

namespace sw {

Outcome Decide(int itemsLeft, bool movesLimited, int movesUsed, int budget) {
  if (itemsLeft == 0) return Outcome::Won;
  return word_rules::OutOfMoves(movesLimited, movesUsed, budget) ? Outcome::Lost : Outcome::Playing;
}

PlayStep SendWord(const Board& board, const LevelState& state, std::string_view word) {
  PlayStep step{state, {}};
  // The step already holds a copy of the state, so an ignored word returns it unchanged with no
  // events.
  if (word.empty() || state.outcome != Outcome::Playing) return step;
  LevelState& next = step.next;
  const std::string sent(word);
  const int cleared = word_rules::Cleared(board.FrontNames(state.places), word);
  if (cleared == 0) {
    step.events.push_back({PlayEvent::Kind::Missed, sent});
  } else {
    next.places = board.Send(state.places, board.Id(word));
    step.events.push_back({PlayEvent::Kind::Cleared, sent, cleared});
    if (word_rules::IsCombo(cleared))
      step.events.push_back({PlayEvent::Kind::Combo, sent, cleared, word_rules::ComboCoins(cleared)});
  }
  // Counted before Decide runs, so the word just sent is part of the budget check.
  ++next.movesUsed;
  next.outcome = Decide(board.ItemsLeft(next.places), next.movesLimited, next.movesUsed, next.budget);
  if (next.outcome == Outcome::Won) step.events.push_back({PlayEvent::Kind::Won, sent});
  if (next.outcome == Outcome::Lost) step.events.push_back({PlayEvent::Kind::Lost, sent});
  return step;
}

}  // namespace sw
