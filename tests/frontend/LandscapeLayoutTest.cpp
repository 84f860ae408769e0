// The shop on landscape screens, from the dump's "layout": the shelves
// stand beside the counter and together with the keys take most of the
// width, nothing of the shop or of a flight lies under the top bar, the keys
// are larger than when the shop stood in the middle of the width, the game
// plays to its end, and turning the screen brings the portrait shop back
// exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenRect.h"
#include "ScriptedGame.h"

namespace sw::testing {
namespace {

using nlohmann::json;

struct Screen {
  int width, height;
};
const Screen kLandscapes[] = {{1280, 720}, {844, 390}, {2340, 1080}};

// With the shop in the middle of the width a key's face was at most 9.4% of
// a landscape screen's height wide (levels 1 to 7; 6.7% on level 32).
constexpr float kOldKeyShare = 0.094f;
// The share of the width the shelves and the keys take together at the
// least (level 32 on a 2.16:1 phone, the tallest shop on the widest screen,
// takes 79.6%; the shop in the middle took 20% to 34%).
constexpr float kUsedWidth = 0.78f;

json LayoutAfter(int level, Screen screen, const std::string& script) {
  ScriptedGame game(nullptr, {{"clvl", level}}, screen.width, screen.height);
  game.Run(script);
  return game.Dump()["layout"];
}

std::string Name(int level, Screen s) {
  return "level " + std::to_string(level) + " on " + std::to_string(s.width) + "x" + std::to_string(s.height);
}

TEST(LandscapeLayout, ShelvesBesideTheCounterUseTheWidthClearOfTheTopBarWithLargerKeys) {
  for (int level : {1, 2, 3, 7, 32})
    for (const Screen& screen : kLandscapes) {
      SCOPED_TRACE(Name(level, screen));
      // The opening flight over the shelves has come back by then.
      const json layout = LayoutAfter(level, screen, "seconds 6\n");
      ASSERT_FALSE(layout["cameraFlying"].get<bool>());
      const Rect bar = R(layout["topBar"]), keyboard = R(layout["keyboard"]);
      ASSERT_TRUE(bar.valid && keyboard.valid);
      float left = keyboard.left, right = keyboard.right(), shelvesRight = -1e30f;
      for (const json& s : layout["shelves"]) {
        const Rect shelf = R(s);
        ASSERT_TRUE(shelf.valid);
        EXPECT_LE(shelf.top(), bar.bottom + kSlack) << "a shelf reaches under the top bar";
        left = std::min(left, shelf.left);
        right = std::max(right, shelf.right());
        shelvesRight = std::max(shelvesRight, shelf.right());
      }
      EXPECT_LE(shelvesRight, keyboard.left + kSlack) << "the shelves stand left of the keys";
      EXPECT_GE(right - left, kUsedWidth * static_cast<float>(screen.width));
      EXPECT_LE(keyboard.top(), bar.bottom + kSlack);
      float smallest = 1e30f;
      for (const json& key : layout["keys"]) {
        const Rect face = R(key["face"]);
        if (!face.valid) continue;
        EXPECT_LE(face.top(), bar.bottom + kSlack) << key["letter"] << " under the top bar";
        if (key["letter"] != "DEL" && key["letter"] != "ENTER") smallest = std::min(smallest, face.width);
      }
      EXPECT_GT(smallest, kOldKeyShare * static_cast<float>(screen.height));
    }
}

TEST(LandscapeLayout, ProductsFlyAndConfettiBurstInSightBelowTheTopBar) {
  for (const Screen& screen : kLandscapes)
    for (const char* when : {"0.1", "0.3", "0.5"}) {
      SCOPED_TRACE(Name(2, screen) + " after " + when + " s");
      const json layout =
          LayoutAfter(2, screen, std::string("seconds 2\nkey EG\nkey GS\nenter\nseconds ") + when + "\n");
      const Rect bar = R(layout["topBar"]);
      ASSERT_FALSE(layout["flyingItems"].empty()) << "EGGS is on its way";
      for (const json& item : layout["flyingItems"]) {
        const Rect r = R(item["rect"]);
        ASSERT_TRUE(r.valid);
        EXPECT_LE(r.top(), bar.bottom + kSlack) << item["name"] << " flies under the top bar";
        EXPECT_GE(r.left, -kSlack);
        EXPECT_LE(r.right(), static_cast<float>(screen.width) + kSlack);
      }
      // The gathering point (where the confetti bursts) is the wall band's
      // middle: the band lies on screen, below the top bar.
      const Rect band = R(layout["wallBand"]);
      ASSERT_TRUE(band.valid);
      EXPECT_GT(band.width, 0);
      EXPECT_GT(band.height, 0);
      EXPECT_LE(band.top(), bar.bottom + kSlack);
    }
}

TEST(LandscapeLayout, TheAutoplayerWinsTheFirstLevelsTappingKeysWhereTheyStand) {
  for (const Screen& screen : {kLandscapes[0], kLandscapes[1]})
    for (int level = 1; level <= 5; ++level) {
      SCOPED_TRACE(Name(level, screen));
      ScriptedGame game(nullptr, {{"clvl", level}}, screen.width, screen.height);
      game.Run("seconds 2\nautoplay\n");
      EXPECT_EQ(game.Dump()["gameState"], "LevelCompleted");
    }
}

// Turned to landscape and back, the shop is where it is on a portrait
// screen from the start; turned to landscape it is where a landscape start
// puts it.
TEST(LandscapeLayout, TurningTheScreenRearrangesTheShopBothWays) {
  const auto shelves = [](const json& layout) { return layout["shelves"].dump() + layout["keys"].dump(); };
  for (int level : {2, 32}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string portrait = shelves(LayoutAfter(level, {720, 1280}, "seconds 6\n"));
    const std::string landscape = shelves(LayoutAfter(level, {1280, 720}, "seconds 6\n"));
    EXPECT_NE(portrait, landscape);
    EXPECT_EQ(shelves(LayoutAfter(level, {720, 1280}, "seconds 5\nscreen 1280 720\nseconds 1\n")), landscape);
    EXPECT_EQ(shelves(LayoutAfter(level, {720, 1280},
                                  "seconds 3\nscreen 1280 720\nseconds 1\nscreen 720 1280\nseconds 2\n")),
              portrait);
  }
}

}  // namespace
}  // namespace sw::testing
