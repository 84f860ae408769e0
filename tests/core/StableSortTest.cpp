#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/StableSort.h"

namespace sw::test {
namespace {

struct Tagged {
  int key = 0;
  int place = 0;  // where it stood before the sort
  bool operator==(const Tagged&) const = default;
};

// Against the standard library's stable sort, on lengths around every run
// and merge boundary and with many ties, so any element that moves past an
// equal one shows.
TEST(StableSortTest, GivesTheStandardStableOrder) {
  Random random(7);
  for (int n : {0, 1, 2, 7, 8, 9, 15, 16, 17, 31, 33, 64, 100, 257, 1000}) {
    for (int distinct : {1, 3, 50}) {
      std::vector<Tagged> items;
      for (int i = 0; i < n; ++i) items.push_back({random.Range(0, distinct), i});
      auto expected = items;
      const auto byKey = [](const Tagged& a, const Tagged& b) { return a.key < b.key; };
      std::stable_sort(expected.begin(), expected.end(), byKey);
      StableSort(items.begin(), items.end(), byKey);
      EXPECT_EQ(items, expected) << n << " items, " << distinct << " keys";
    }
  }
}

TEST(StableSortTest, MovesElementsThatCannotBeCopied) {
  std::vector<std::unique_ptr<std::string>> words;
  for (const char* w : {"pear", "fig", "apple", "kiwi", "plum", "date", "lime", "yam", "nut", "oat", "rye"})
    words.push_back(std::make_unique<std::string>(w));
  StableSort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a->size() < b->size(); });
  std::vector<std::string> sorted;
  for (const auto& w : words) sorted.push_back(*w);
  EXPECT_EQ(sorted, (std::vector<std::string>{"fig", "yam", "nut", "oat", "rye", "pear", "kiwi", "plum",
                                              "date", "lime", "apple"}));
}

}  // namespace
}  // namespace sw::test
