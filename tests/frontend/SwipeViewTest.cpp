#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "keyboard/KeyScript.h"
#include "play/GameScript.h"
#include "presentation/SwipeView.h"
#include "presentation/TriggerInfoScript.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// The shipped shop wider than the screen.
constexpr int kWideLevel = 48;

float OffsetX(const json& dump) {
  return dump["view"]["offset"][0];
}

// A swipe across the shelves, the finger going from x0 to x1 at a height
// above the keyboard, over three quarters of a second.
std::string Swipe(int x0, int x1, int y = 1000) {
  return "swipe " + std::to_string(x0) + " " + std::to_string(y) + " " + std::to_string(x1) + " " +
         std::to_string(y) + " 45\nseconds 1\n";
}

TriggerInfoScript& Marker(ScriptedGame& game, const std::string& shelf) {
  SceneObject* s = game.engine().scene().Find(shelf);
  EXPECT_NE(s, nullptr) << shelf;
  auto* marker = s ? s->GetComponentInChildren<TriggerInfoScript>(true) : nullptr;
  EXPECT_NE(marker, nullptr) << shelf;
  return *marker;
}

// The screen points of the keys, in key list order.
std::vector<std::pair<float, float>> KeyPoints(const json& dump) {
  std::vector<std::pair<float, float>> points;
  for (const auto& key : dump["keys"]) points.emplace_back(key["screen"][0], key["screen"][1]);
  return points;
}

// The shelves reach past both edges of the screen; a swipe moves the view
// along them as far as the outer shelf and no farther, the keyboard going
// with it, and the SALE strip at each end pays its coins once when the view
// reaches it, then hides.
TEST(SwipeView, TheWideShopScrollsToItsEndsAndItsSaleStripsPayOnce) {
  ScriptedGame game(nullptr, {{"clvl", kWideLevel}}, 720, 1280);
  json d = game.Run("seconds 2.5\ndump").back();
  ASSERT_TRUE(d.contains("view"));
  const float left = d["view"]["reach"][0], right = d["view"]["reach"][1];
  EXPECT_GT(left, 1.0f);
  EXPECT_GT(right, 1.0f);
  EXPECT_EQ(OffsetX(d), 0.0f);
  const int coins = d["coins"];
  const auto keys = KeyPoints(d);

  std::vector<TriggerInfoScript::Entered> fired;
  for (const char* shelf : {"Shelf 6", "Shelf 7"}) {
    TriggerInfoScript& m = Marker(game, shelf);
    EXPECT_TRUE(m.object().activeInHierarchy());
    m.entered.Connect(m, [&](const TriggerInfoScript::Entered& e) { fired.push_back(e); });
  }

  // The finger goes left: the shelves follow it and the view moves right.
  d = game.Run(Swipe(500, 420) + "seconds 1\ndump").back();
  EXPECT_NEAR(OffsetX(d), 80 * 0.012f, 1e-3f);
  EXPECT_EQ(d["view"]["offset"][1], 0.0f);
  const auto moved = KeyPoints(d);
  ASSERT_EQ(moved.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_NEAR(moved[i].first, keys[i].first, 0.5f) << "the keys stay under the fingers";
    EXPECT_NEAR(moved[i].second, keys[i].second, 0.5f);
  }
  EXPECT_TRUE(fired.empty()) << "the strip is not in view yet";
  d = game.Run(Swipe(600, 100) + "seconds 1\ndump").back();
  EXPECT_NEAR(OffsetX(d), right, 1e-3f);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].type, TriggerInfoScript::TriggerType::Finish);
  EXPECT_EQ(fired[0].enterData, 40);
  EXPECT_EQ(fired[0].strData, "SALE");
  EXPECT_EQ(fired[0].marker->parent()->name, "Shelf 6");
  EXPECT_EQ(d["coins"], coins + 40);
  EXPECT_FALSE(Marker(game, "Shelf 6").object().activeInHierarchy());
  EXPECT_TRUE(game.engine().scene().Find("LessonHand 1") == nullptr ||
              !game.engine().scene().Find("LessonHand 1")->activeInHierarchy())
      << "the swipe ends the lesson that shows it";

  // All the way to the other end, past it, and back: the other strip pays, the first no more.
  d = game.Run(Swipe(100, 700) + Swipe(100, 700) + "dump").back();
  EXPECT_NEAR(OffsetX(d), -left, 1e-3f);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_EQ(fired[1].marker->parent()->name, "Shelf 7");
  d = game.Run(Swipe(700, 100) + Swipe(700, 100) + "dump").back();
  EXPECT_NEAR(OffsetX(d), right, 1e-3f);
  EXPECT_EQ(fired.size(), 2u);
  EXPECT_EQ(d["coins"], coins + 80);
}

// A finger that goes down on a key presses it and moves nothing; nor does a
// swipe while the pause menu lies over the game.
TEST(SwipeView, AFingerOnAKeyOrOverAPanelLeavesTheView) {
  ScriptedGame game(nullptr, {{"clvl", kWideLevel}}, 720, 1280);
  json d = game.Run("seconds 2.5\ndump").back();
  const json key = d["keys"][2];
  ASSERT_FALSE(key["special"]);
  const int x = static_cast<int>(key["screen"][0].get<float>()),
            y = static_cast<int>(key["screen"][1].get<float>());
  d = game.Run("swipe " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x - 300) + " " +
               std::to_string(y) + " 30\nseconds 1\ndump")
          .back();
  EXPECT_EQ(OffsetX(d), 0.0f);
  EXPECT_EQ(d["typed"], key["letter"]) << "the key was pressed";

  d = game.Run("ui SettingsBtClick\n" + Swipe(600, 100) + "dump").back();
  EXPECT_TRUE(d["panels"]["settings"]);
  EXPECT_EQ(OffsetX(d), 0.0f);
}

struct SettingsCase {
  const char* what;
  SwipeDef swipe;
  int dx, dy;  // the finger's travel in pixels
  float seconds;
  float x, y;  // where the view goes
};

// The level's swipe settings shape the swipe: scene units a pixel, the
// largest offset, both directions and how fast the view follows.
TEST(SwipeView, TheLevelsSettingsShapeTheSwipe) {
  const SettingsCase cases[] = {
      {"a unit every 500 pixels", {8, 0, 0.002f, false}, -200, 0, 1, 0.4f, 0},
      {"a limit of half a unit", {8, 0.5f, 0.01f, false}, -100, 0, 1, 0.5f, 0},
      {"only sideways", {8, 0, 0.004f, false}, -100, -100, 1, 0.4f, 0},
      {"both ways in 2D", {8, 0, 0.004f, true}, -100, -100, 1, 0.4f, 0.4f},
      {"up and down by a tier at most", {8, 0, 0.01f, true}, 0, 400, 1, 0, -1.5f},
      {"slow, still on its way", {1, 0, 0.01f, false}, -100, 0, 0.1f, 1.0f, 0},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto content = OneLevel({{"PEAR", "FIG"},
                             {"LIME", "KIWI"},
                             {"PEAR", "PLUM"},
                             {"FIG", "KIWI"},
                             {"LIME", "PEAR"},
                             {"PLUM", "FIG"}});
    content->EditLevel(0).swipe = c.swipe;
    ScriptedGame game(content, {}, 720, 1280);
    game.Run("seconds 2.5");
    const std::string drag = "swipe 400 1000 " + std::to_string(400 + c.dx) + " " +
                             std::to_string(1000 + c.dy) + " 10\nseconds " + std::to_string(c.seconds) + "\n";
    const json d = game.Run(drag + "dump").back();
    const float x = d["view"]["offset"][0], y = d["view"]["offset"][1];
    if (c.seconds < 0.5f) {
      EXPECT_GT(x, 0.0f);
      EXPECT_LT(x, c.x * 0.9f);
    } else {
      EXPECT_NEAR(x, c.x, 1e-3f);
      EXPECT_NEAR(y, c.y, 1e-3f);
    }
  }
}

}  // namespace
}  // namespace sw::testing
