/*
 * Checks how a name is cut into the texts of its keys, and how a key of a given shape finds its
 * place on a grid four slots wide. The slot search keeps no grid of its own: it asks a callback
 * whether a slot is full.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/KeyShape.h"

namespace sw {
namespace {

// Letters left over from an even split go to the first chunks: ONION in two gives 3 + 2, PEAR in
// three gives 2 + 1 + 1.
TEST(KeyShape, CutKeyWordsGivesChunksLongestFirstAndOneKeyForRepeats) {
  const struct {
    const char* name;
    int count;
    std::vector<std::string> words;
  } cases[] = {
      {"ONION", 2, {"ONI", "ON"}},
      {"ONION", 1, {"ONION"}},
      {"ONION", 0, {"ONION"}},  // below one reads as one
      {"PEAR", 3, {"PE", "A", "R"}},
      {"TEA", 5, {"T", "E", "A"}},  // never more chunks than letters
      {"NANA", 2, {"NA"}},          // a repeated chunk is one key
      {"", 2, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutKeyWords(c.name, c.count), c.words) << c.name << " / " << c.count;
  }
}

TEST(KeyShape, FindSlotKeepsWideKeysInOneRowAndInsideTheGrid) {
  const struct {
    const char* what;
    int shape;
    int count;
    std::vector<int> full;
    int expected;
  } cases[] = {
      {"one slot takes the first free", 0, 8, {0, 1}, 2},
      {"one slot may use the last column", 0, 8, {0, 1, 2}, 3},
      {"two slots skip the last column", 1, 8, {0, 1, 2}, 4},
      {"two slots need both free", 1, 8, {1}, 2},
      {"two by two skips the last column", 3, 8, {0, 1, 2}, -1},
      {"two by two from an empty grid", 3, 8, {}, 0},
      {"two by two needs the row below", 3, 4, {}, -1},
      {"unknown shape fits nowhere", 2, 8, {}, -1},
  };
  // The result is the lowest slot where the whole key fits, or -1. With 0 to 2 full, a two-slot
  // key passes over free slot 3, because its other half would fall into the next row, and lands on
  // 4.
  for (const auto& c : cases) {
    std::vector<bool> full(static_cast<size_t>(c.count), false);
    for (int i : c.full) full[static_cast<size_t>(i)] = true;
    EXPECT_EQ(KeyShape::FindSlot(c.shape, c.count, [&](int i) { return full[static_cast<size_t>(i)]; }),
              c.expected)
        << c.what;
  }
  EXPECT_EQ(KeyShape::SlotCount(0), 1);
  EXPECT_EQ(KeyShape::SlotCount(1), 2);
  EXPECT_EQ(KeyShape::SlotCount(3), 4);
}

}  // namespace
}  // namespace sw
