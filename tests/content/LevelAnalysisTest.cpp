#include "content/LevelAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sw {
namespace {

LevelDef Shelves(const std::vector<std::vector<std::string>>& names) {
  LevelDef level;
  for (const auto& row : names) {
    ShelfDef& shelf = level.shelves.emplace_back();
    for (const std::string& name : row) shelf.items.push_back(ItemDef{name, 0, {}});
  }
  return level;
}

struct Case {
  const char* what;
  std::vector<std::vector<std::string>> shelves;
  int fewest, greedyBest, greedyWorst;
};

TEST(LevelAnalysis, FewestWordsAndTheBiggestGroupPlayer) {
  const Case cases[] = {
      {"one name in two waves", {{"ONION", "ONION"}, {"ONION", "ONION"}}, 2, 2, 2},
      {"every name once", {{"EGGS", "SODA"}, {"TEA", "MILK"}}, 4, 4, 4},
      // The smallest group first lets the three B come forward together.
      {"the biggest group is the wrong start", {{"A", "B"}, {"A", "B"}, {"C", "B"}}, 3, 4, 4},
      // X is kept until Z and W are gone: then one word takes all three.
      {"a name worth saving", {{"X", "Y"}, {"Z", "X"}, {"W", "X"}}, 4, 5, 6},
      // Sent at once, PEAR comes back on its own shelf three times; after FIG two go together.
      {"a name behind itself", {{"PEAR", "PEAR", "PEAR"}, {"FIG", "PEAR"}}, 4, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LevelFigures f = AnalyseLevel(Shelves(c.shelves));
    EXPECT_TRUE(f.exact);
    EXPECT_EQ(f.fewestWords, c.fewest);
    EXPECT_EQ(f.greedyBest, c.greedyBest);
    EXPECT_EQ(f.greedyWorst, c.greedyWorst);
  }
}

// Twelve deep shelves of many names: the search still ends with the exact figure.
TEST(LevelAnalysis, AFullShopIsSolvedExactly) {
  std::vector<std::vector<std::string>> shelves;
  const char* names[] = {"A", "B", "C", "D", "E", "F", "G", "H"};
  for (int s = 0; s < 12; ++s) {
    std::vector<std::string>& row = shelves.emplace_back();
    for (int i = 0; i < 6; ++i) row.push_back(names[(s * 3 + i * 5) % 8]);
  }
  const LevelFigures f = AnalyseLevel(Shelves(shelves));
  EXPECT_TRUE(f.exact);
  EXPECT_GE(f.fewestWords, 8);  // every name takes a word
  EXPECT_LE(f.fewestWords, f.greedyBest);
  EXPECT_LE(f.greedyBest, f.greedyWorst);
}

}  // namespace
}  // namespace sw
