// Every shipped level's products tell apart at a glance: by shape, by
// colour or by the stickers on their fronts.
#include "content/ProductLooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "content/ContentLoader.h"
#include "core/ProductShape.h"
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
  for (const auto& [name, shape, colour] :
       std::vector<std::tuple<std::string, std::string, Rgba>>{{"FUSES", "box", {0.83f, 0.67f, 0.05f, 1}},
                                                               {"SANDPAPER", "box", {0.83f, 0.67f, 0.05f, 1}},
                                                               {"PLUM", "fruit", {0.4f, 0.2f, 0.4f, 1}}})
    shelf.items.push_back({name, 0, {shape, colour, std::nullopt}});
  level.shelves.push_back(shelf);
  const auto stickers = ProductLooks::Stickers(level);
  ASSERT_EQ(stickers.size(), 2u);
  EXPECT_FALSE(stickers.count("PLUM"));
  EXPECT_GE(ProductLooks::Distance(stickers.at("FUSES"), stickers.at("SANDPAPER")), 0.5f);
  for (const auto& [name, colour] : stickers)
    EXPECT_GE(ProductLooks::Distance(colour, {0.83f, 0.67f, 0.05f, 1}), 0.4f);
  EXPECT_EQ(ProductLooks::Stickers(level), stickers);
}

// Bodies look alike by shape and colour; a shape with a part (cap, lid,
// stems, tray) also needs parts of close colours, its own when none is given.
TEST(ProductLooks, LookAlikesWeighShapeColourAndPart) {
  const Rgba red{0.8f, 0.1f, 0.1f, 1}, darkRed{0.7f, 0.12f, 0.1f, 1}, blue{0.1f, 0.2f, 0.8f, 1};
  const Rgba black{0.1f, 0.1f, 0.1f, 1}, nearWhite{0.92f, 0.92f, 0.9f, 1};
  const struct {
    const char* what;
    ProductLook a, b;
    bool alike;
  } cases[] = {
      {"same shape, close colours", {"box", red, std::nullopt}, {"box", darkRed, std::nullopt}, true},
      {"another shape", {"box", red, std::nullopt}, {"can", red, std::nullopt}, false},
      {"colours apart", {"box", red, std::nullopt}, {"box", blue, std::nullopt}, false},
      {"caps apart", {"bottle", red, black}, {"bottle", red, nearWhite}, false},
      {"a cap like the shape's own", {"bottle", red, nearWhite}, {"bottle", darkRed, std::nullopt}, true},
      {"a cap unlike the shape's own", {"bottle", red, black}, {"bottle", red, std::nullopt}, false},
      {"stems apart", {"flower", red, black}, {"flower", red, std::nullopt}, false},
      {"an accent on a one-colour shape counts for nothing",
       {"fruit", red, black},
       {"fruit", red, nearWhite},
       true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProductLooks::Alike(c.a, c.b), c.alike) << c.what;
    EXPECT_EQ(ProductLooks::Alike(c.b, c.a), c.alike) << c.what;
  }
  EXPECT_FALSE(ProductLooks::Accent({"box", red, black}));
  EXPECT_TRUE(ProductLooks::Accent({"jar", red, std::nullopt}));
}

// Every product of the shipped catalogue has a look: a shape the renderer
// draws, and a label if it is packaged.
TEST(ProductLooks, EveryShippedProductHasAShapeAndPackagedOnesALabel) {
  std::vector<std::string> errors;
  const auto content = LoadContent(LaunchOptions{}, errors);
  ASSERT_TRUE(content) << (errors.empty() ? "" : errors.front());
  size_t labelled = 0, items = 0;
  for (size_t l = 0; l < content->LevelCount(); ++l) {
    const LevelDef& level = *content->Level(l);
    const auto stickers = ProductLooks::Stickers(level);
    for (const ItemDef* product : ProductLooks::Products(level)) {
      ++items;
      const ProductShape* shape = ProductShape::Find(product->look.shape);
      ASSERT_TRUE(shape) << product->name;
      EXPECT_EQ(stickers.count(product->name) == 1, shape->packaged) << product->name;
      labelled += stickers.count(product->name);
    }
  }
  EXPECT_GT(labelled, 0u);
  EXPECT_LT(labelled, items);
}

}  // namespace
}  // namespace sw
