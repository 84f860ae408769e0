/*
 * Checks two pure rules through tables: which keys a hint presses to finish a partly typed name,
 * and whether a hint may be bought. Complete gets the name, the count of letters already spelled
 * and the key texts, and answers with key indexes in pressing order. It does not back out of a
 * choice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/HintRules.h"

namespace sw::hint_rules {
namespace {

// At each position the first key that matches the rest of the name wins. BANANA with one letter
// spelled takes "A" (key 1), then "NA" (key 0) twice. For ABC, "A" beats "AB" and nothing
// continues with "BC", so the partial {0} comes back with spells false.
TEST(HintRules, AHintCompletesANameGreedilyFromTheFirstKeyOnEachStep) {
  const struct {
    const char* what;
    const char* name;
    size_t spelled;
    std::vector<std::string> letters;
    std::vector<size_t> keys;
    bool spells;
  } cases[] = {
      {"keys in any order", "BANANA", 1, {"NA", "A", "B"}, {1, 0, 0}, true},
      {"a key used again", "NANANA", 2, {"NA"}, {0, 0}, true},
      {"already spelled", "PEAR", 4, {"PE", "AR"}, {}, true},
      {"greed can miss a way that exists", "ABC", 0, {"A", "AB", "C", "BX"}, {0}, false},
      {"keys a hint may not use are passed over", "PEAR", 2, {"", "AR"}, {1}, true},
      {"no key goes on", "PEAR", 2, {"X"}, {}, false},
      {"a key past the name's end does not go on", "PEA", 2, {"AR"}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Completion completion = Complete(c.name, c.spelled, c.letters);
    EXPECT_EQ(completion.keys, c.keys);
    EXPECT_EQ(completion.spells, c.spells);
  }
}

// A hint is sold while the level plays, for a balance that covers its price
// exactly or more; a free hint is sold on any balance.
TEST(HintRules, AHintCanBeBoughtWhileTheLevelPlaysAndTheBalanceCoversIt) {
  const struct {
    bool levelPlays;
    int balance, price;
    bool canBuy;
  } cases[] = {
      {true, 100, 100, true}, {true, 99, 100, false},   {true, 250, 100, true},
      {true, 0, 0, true},     {false, 500, 100, false}, {false, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.balance) + " for " + std::to_string(c.price) +
                 (c.levelPlays ? "" : ", decided"));
    EXPECT_EQ(CanBuy(c.levelPlays, c.balance, c.price), c.canBuy);
  }
}

}  // namespace
}  // namespace sw::hint_rules
