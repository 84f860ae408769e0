/*
 * Checks how the names at the front of the shelves are turned into keys on a grid with four slots
 * to a row. Plan takes the front names, the names already on the keyboard and the slot figures,
 * and returns the key words with the slots left over. The smaller rules for fitting keys and for
 * faulty grids are checked on their own below it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/KeyLayout.h"

namespace sw::key_layout {
namespace {

// Reduces a plan to its key texts in order, so that the table can leave out each key's name and
// last mark.
std::vector<std::string> Letters(const LayoutPlan& plan) {
  std::vector<std::string> letters;
  for (const KeyWord& w : plan.words) letters.push_back(w.letter);
  return letters;
}

TEST(KeyLayout, PlansWhichNamesGetKeys) {
  // The input reads: front names, names on the keyboard, key words per name, slots in the grid,
  // slots in use, slots per key. In these rows placed leaves out a first name that fits whole but
  // lists one that is clipped. Free slots are what remains after the new keys: PEAR on a grid of 8
  // with 2 in use leaves 8 - 2 - 2 = 4. After a rebuild the used slots count as free again, so
  // ONION leaves 4 - 2 = 2.
  const struct {
    const char* what;
    LayoutInput input;
    bool rebuild;
    std::vector<std::string> letters;
    std::vector<std::string> placed;
    std::string clipped;
    int freeSlots;
  } cases[] = {
      {"the most frequent names first, as far as they fit",
       {{"PEAR", "ONION", "PEAR", "TEA", "ONION", "PEAR"}, {}, 2, 8, 0, 1},
       false,
       {"PE", "AR", "ONI", "ON", "TE", "A"},
       {"ONION", "TEA"},
       "",
       2},
      // A grid that the first name fills exactly is no reason to break the
      // keys in use: 40 of the shipped levels play otherwise.
      {"a grid filled exactly keeps its keys",
       {{"ONION"}, {"PEAR"}, 2, 4, 2, 1},
       false,
       {"ONI", "ON"},
       {},
       "",
       0},
      {"a name that does not fit breaks every key first",
       {{"ONION", "PEAR"}, {"PEAR"}, 2, 4, 3, 1},
       true,
       {"ONI", "ON"},
       {},
       "",
       2},
      {"names on the keyboard get no keys",
       {{"PEAR", "TEA", "TEA"}, {"TEA"}, 2, 8, 2, 1},
       false,
       {"PE", "AR"},
       {},
       "",
       4},
      {"wide keys take their slots",
       {{"PEAR", "TEA"}, {}, 2, 8, 0, 2},
       false,
       {"PE", "AR", "TE", "A"},
       {"TEA"},
       "",
       0},
      // The second name is measured by the key word count, so three free
      // slots do not take TEA's three one-slot keys.
      {"the second name is measured by the key word count",
       {{"PEAR", "PEAR", "TEA"}, {}, 3, 6, 0, 1},
       false,
       {"PE", "A", "R"},
       {},
       "",
       3},
      {"a name longer than the grid keeps the key words that fit",
       {{"ABCDEFG"}, {}, 6, 4, 0, 1},
       false,
       {"AB", "C", "D", "E"},
       {"ABCDEFG"},
       "ABCDEFG",
       0},
      {"no front name makes no key", {{}, {}, 2, 8, 3, 1}, false, {}, {}, "", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LayoutPlan plan = Plan(c.input);
    EXPECT_EQ(plan.rebuild, c.rebuild);
    EXPECT_EQ(Letters(plan), c.letters);
    EXPECT_EQ(plan.placed, c.placed);
    EXPECT_EQ(plan.clipped, c.clipped);
    EXPECT_EQ(plan.freeSlots, c.freeSlots);
  }
}

// Each key word carries the full name it was cut from, and the mark is set per name, not once for
// the whole plan: both "ON" and "A" have it.
TEST(KeyLayout, OnlyTheLastKeyWordOfANameIsMarkedLast) {
  const LayoutPlan plan = Plan({{"ONION", "TEA"}, {}, 2, 8, 0, 1});
  const std::vector<KeyWord> expected = {
      {"ONI", "ONION", false}, {"ON", "ONION", true}, {"TE", "TEA", false}, {"A", "TEA", true}};
  EXPECT_EQ(plan.words, expected);
}

TEST(KeyLayout, AGridFitsWhatItsSlotSearchPlaces) {
  EXPECT_TRUE(Fits(8, 8));
  EXPECT_TRUE(Fits(8, 0));
  EXPECT_FALSE(Fits(8, 9));
  // With four slots to a row, a two-slot key fits twice in one row, so 4 slots give 2 however many
  // are wanted. Shape 3 needs a second row, so 4 slots give none, and the unknown shape 2 gives
  // none on any grid here.
  const struct {
    int shape, slots, wanted, fit;
  } fits[] = {
      {0, 4, 9, 4}, {1, 4, 9, 2},  {1, 8, 3, 3},
      {3, 8, 9, 2}, {3, 12, 9, 2},  // a third row takes no two-by-two key
      {3, 4, 9, 0}, {2, 8, 9, 0},
  };
  for (const auto& c : fits)
    EXPECT_EQ(KeysThatFit(c.shape, c.slots, c.wanted), c.fit) << c.shape << " in " << c.slots;
}

// A grid is accepted when the keys of one name fit on it together: one row holds four one-slot
// keys or two wide ones. Square keys are refused on three rows even where two of them would fit,
// so the row count is judged before the slots.
TEST(KeyLayout, ALevelsGridMustHoldOneNamesKeys) {
  const struct {
    int shape, rows, keyWordCount;
    GridFault fault;
  } cases[] = {
      {0, 1, 4, GridFault::None},
      {0, 1, 5, GridFault::TooFewSlots},
      {1, 1, 2, GridFault::None},
      {1, 1, 3, GridFault::TooFewSlots},
      {3, 2, 2, GridFault::None},
      {3, 2, 3, GridFault::TooFewSlots},
      {3, 3, 2, GridFault::SquareKeysNeedTwoRows},
      {3, 1, 1, GridFault::SquareKeysNeedTwoRows},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CheckGrid(c.shape, c.rows, c.keyWordCount), c.fault)
        << c.shape << " / " << c.rows << " rows / " << c.keyWordCount;
}

}  // namespace
}  // namespace sw::key_layout
