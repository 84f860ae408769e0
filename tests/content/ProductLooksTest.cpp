// Every shipped level's products tell apart at a glance: by shape, by
// colour or by the stickers on their fronts.
#include "content/ProductLooks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <tuple>
#include <vector>

#include "content/ContentLoader.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"

namespace sw {
namespace {

TEST(ProductLooks, EveryShippedLevelsProductsTellApart) {
  std::vector<std::string> errors;
  // LoadContent gives something that tests false when loading fails, and the loop below
  // dereferences it, so the ASSERT after this call has to end the test there.
  const auto content = LoadContent(LaunchOptions{}, errors);
  ASSERT_TRUE(content) << (errors.empty() ? "" : errors.front());
  for (size_t l = 0; l < content->LevelCount(); ++l) {
    const LevelDef& level = *content->Level(l);
    const auto stickers = ProductLooks::Stickers(level);
    const std::vector<const ItemDef*> products = ProductLooks::Products(level);
    for (const ItemDef* a : products)
      for (const ItemDef* b : products) {
        // Comparing by name lets each pair through once and skips a product paired with itself: of
        // FUSES and PLUM only the order FUSES, PLUM is checked.
        if (a->name >= b->name) continue;
        const auto sa = stickers.find(a->name), sb = stickers.find(b->name);
        // A product without a sticker has no entry in the map and is handed over as a null
        // pointer, so its look is all there is to compare.
        EXPECT_TRUE(ProductLooks::Apart(a->look, sa == stickers.end() ? nullptr : &sa->second, b->look,
                                        sb == stickers.end() ? nullptr : &sb->second))
            << "level " << l + 1 << ": " << a->name << " and " << b->name << " look alike";
      }
  }
}

// Stickers stand out on their own product, and look-alikes get stickers far
// apart; products that are not packaged get none.
TEST(ProductLooks, StickersStandOutAndSeparateLookAlikes) {
  LevelDef level;
  ShelfDef shelf;
  // The two boxes share one shape and one colour, so nothing but their stickers can separate them.
  // The fruit is the product that must come out without a sticker.
  for (const auto& [name, shape, colour] :
       std::vector<std::tuple<std::string, std::string, Rgba>>{{"FUSES", "box", {0.83f, 0.67f, 0.05f, 1}},
                                                               {"SANDPAPER", "box", {0.83f, 0.67f, 0.05f, 1}},
                                                               {"PLUM", "fruit", {0.4f, 0.2f, 0.4f, 1}}})
    shelf.items.push_back({name, 0, {shape, colour}});
  level.shelves.push_back(shelf);
  const auto stickers = ProductLooks::Stickers(level);
  ASSERT_EQ(stickers.size(), 2u);
  EXPECT_FALSE(stickers.count("PLUM"));
  EXPECT_GE(ProductLooks::Distance(stickers.at("FUSES"), stickers.at("SANDPAPER")), 0.5f);
  for (const auto& [name, colour] : stickers)
    EXPECT_GE(ProductLooks::Distance(colour, {0.83f, 0.67f, 0.05f, 1}), 0.4f);
  // The stickers have to depend on the level alone: a second call must give the same map.
  EXPECT_EQ(ProductLooks::Stickers(level), stickers);
}

}  // namespace
}  // namespace sw
