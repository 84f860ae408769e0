#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "support/Moments.h"

namespace sw::testing {
namespace {

using nlohmann::json;

struct Rect {
  float left, bottom, width, height;
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.bottom < b.bottom + b.height &&
         b.bottom < a.bottom + a.height;
}

// The tags of a word's products that show, from the dump's flying items.
std::vector<Rect> ShownTags(const json& flying) {
  std::vector<Rect> tags;
  for (const json& item : flying)
    if (!item["tag"].is_null())
      tags.push_back({item["tag"][0], item["tag"][1], item["tag"][2], item["tag"][3]});
  return tags;
}

// Level 3 (its tip card tapped away) sends FIGS off three shelves at once. They fly into the band and
// gather at one point, where they rest, swell and shrink away: of their tags
// one shows there, and no two shown tags ever lie over one another, on every
// screen shape. The parcels on the belt are not among the flying products.
TEST(WordFlight, TheProductsOfAWordShowOneTagWhereTheyGather) {
  for (const ScreenShape& shape : ScreenShapes()) {
    SCOPED_TRACE(shape.name);
    ScriptedGame game(nullptr, {{"clvl", 3}}, shape.width, shape.height);
    game.Run("seconds 2\nui Dismiss\nkey FI\nkey GS\nenter");
    size_t frames = 0, gathered = 0;
    for (json layout = game.Dump()["layout"]; !layout["flyingItems"].empty() && frames < 120; ++frames) {
      const json& flying = layout["flyingItems"];
      EXPECT_EQ(flying.size(), 3u);
      const std::vector<Rect> tags = ShownTags(flying);
      ASSERT_FALSE(tags.empty());
      for (size_t i = 0; i < tags.size(); ++i)
        for (size_t j = i + 1; j < tags.size(); ++j)
          EXPECT_FALSE(Overlap(tags[i], tags[j])) << "frame " << frames << ": tags " << i << " and " << j;
      gathered += tags.size() == 1;
      layout = game.Run("frames 1\ndump").back()["layout"];
    }
    // The flight takes about a second, nearly all of it gathered.
    EXPECT_GT(frames, 55u);
    EXPECT_GT(gathered, frames * 3 / 4);
  }
}

}  // namespace
}  // namespace sw::testing
