/*
 * Checks the rules for a single word against the names at the front of the shelves: what it
 * clears, what it pays, which key should end it and when the moves are used up. The functions take
 * plain values and hold no state, so each row stands alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/WordRules.h"

namespace sw::word_rules {
namespace {

// A combo starts at three items and pays ten coins for each, so 3 give 30 and 4 give 40, while 2
// give nothing.
TEST(WordRules, AWordClearsEveryFrontItemOfItsNameAndPaysFromThree) {
  const struct {
    std::vector<std::string> fronts;
    const char* word;
    int cleared;
    bool combo;
    int coins;
  } cases[] = {
      {{"PEAR", "ONION", "PEAR"}, "PEAR", 2, false, 0},
      {{"PEAR", "PEAR", "PEAR"}, "PEAR", 3, true, 30},
      {{"TEA", "TEA", "TEA", "TEA", "MILK"}, "TEA", 4, true, 40},
      {{"PEAR", "ONION"}, "PEA", 0, false, 0},  // a beginning clears nothing
      {{"PEAR"}, "", 0, false, 0},
      {{}, "PEAR", 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(Cleared(c.fronts, c.word), c.cleared);
    // The combo rules are fed the expected count, so a wrong result from Cleared does not make
    // them fail too.
    EXPECT_EQ(IsCombo(c.cleared), c.combo);
    EXPECT_EQ(ComboCoins(c.cleared), c.coins);
  }
}

// The second TEA adds to the entry made by the first, so TEA keeps its place at the head.
TEST(WordRules, FrontsAreCountedInTheOrderTheyFirstStand) {
  const std::vector<std::pair<std::string, int>> expected = {{"TEA", 2}, {"MILK", 1}, {"PEAR", 1}};
  EXPECT_EQ(CountFronts({"TEA", "MILK", "TEA", "PEAR"}), expected);
  EXPECT_TRUE(CountFronts({}).empty());
}

TEST(WordRules, TheEndKeyIsEnterOnlyForATypedFrontName) {
  const std::vector<std::string> fronts = {"ONION", "PEAR"};
  const struct {
    const char* typed;
    bool begins;
    EndKey end;
  } cases[] = {
      {"ONION", true, EndKey::Enter},
      {"ONI", true, EndKey::Delete},  // unfinished: Enter would fail the word
      {"ONIONS", false, EndKey::Delete},
      {"X", false, EndKey::Delete},
  };
  // Beginning a name and ending a word are separate answers: ONI still begins ONION, yet its end
  // key is Delete, because only a whole front name gets Enter.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(AnyFrontBegins(fronts, c.typed), c.begins);
    EXPECT_EQ(KeyToEnd(fronts, c.typed), c.end);
  }
}

// A limited level is out once used >= budget, which also covers a negative budget: 1 used of -3 is
// out.
TEST(WordRules, MovesRunOutAtTheBudgetOnlyWhenMovesCount) {
  const struct {
    bool limited;
    int used, budget;
    bool out;
  } cases[] = {
      {true, 4, 5, false}, {true, 5, 5, true},   {true, 0, 0, true},  // a budget of zero fails the first word
      {true, 1, -3, true}, {false, 9, 5, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OutOfMoves(c.limited, c.used, c.budget), c.out) << c.used << "/" << c.budget;
}

}  // namespace
}  // namespace sw::word_rules
