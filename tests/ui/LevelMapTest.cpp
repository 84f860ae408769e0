#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../frontend/ScriptedGame.h"
#include "RewardsGame.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/LevelMap.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// PLUM, KIWI, LIME, PEAR: one word each, a budget of three, all in one shop.
std::shared_ptr<GameContent> FourLevels() {
  auto c = OneLevel({{"PLUM"}});
  c->environments[0].name = "bakery";
  c->EditLevel(0).environment = "bakery";
  c->EditLevel(0).totalMoveCount = 3;
  for (const char* name : {"KIWI", "LIME", "PEAR"}) {
    LevelDef next = c->EditLevel(0);
    next.shelves[0].items[0].name = name;
    c->AddLevel(next);
  }
  return c;
}

const LevelMap& Map() {
  return *UIManager2::Instance->levelMap;
}

int GoldStars(const LevelMap::Node& node) {
  int n = 0;
  for (const Ref<Image>& star : node.stars) n += star->object().activeInHierarchy() && star->color.b < 0.3f;
  return n;
}

TEST(LevelMap, ShowsEachLevelsBestStarsTheNextLevelAndLocksLaterOnes) {
  RewardsGame game(FourLevels(), "{}", {{"clvl", 3}, {"stars1", 3}, {"stars2", 2}});
  const json d = game.Run("seconds 2.5\nui MapClick\nframes 2");
  EXPECT_TRUE(d["layout"]["cards"].contains("levelMap"));
  const LevelMap& map = Map();
  ASSERT_EQ(map.nodes.size(), static_cast<size_t>(LevelMap::kPerPage));
  EXPECT_EQ(map.nodes[0].number->text, "1");
  EXPECT_EQ(GoldStars(map.nodes[0]), 3);
  EXPECT_EQ(GoldStars(map.nodes[1]), 2);
  EXPECT_EQ(GoldStars(map.nodes[2]), 0) << "the next level has no stars yet";
  EXPECT_TRUE(map.nodes[2].ring->object().activeInHierarchy()) << "the next level is ringed";
  EXPECT_FALSE(map.nodes[1].ring->object().activeInHierarchy());
  EXPECT_FALSE(map.nodes[3].object->GetComponent<Button>()->interactable) << "locked";
  // The first level of a block carries its shop's sign; one shop, one sign.
  EXPECT_TRUE(map.nodes[0].sign->activeInHierarchy());
  EXPECT_EQ(map.nodes[0].signText->text, "BAKERY");
  EXPECT_FALSE(map.nodes[1].sign->activeInHierarchy());
  // A press on a locked level that reaches its handler starts nothing.
  UIManager2::Instance->levelMap->MapSelect(3);
  const json locked = game.Run("frames 2");
  EXPECT_EQ(locked["level"], 3);
  EXPECT_TRUE(map.panel->activeInHierarchy());
}

// A replay from the map never moves the stored next level, its events are
// replay events, and its success card goes on to the stored next level.
TEST(LevelMap, AReplayNeverChangesTheStoredNextLevel) {
  RewardsGame game(FourLevels(), R"({"win_coins": 20})", {{"clvl", 3}, {"stars1", 1}});
  game.Run("seconds 2.5\nui MapClick\nframes 2");
  json d = game.Run("ui MapSelect 0\nseconds 2.5");
  EXPECT_EQ(d["level"], 1);
  EXPECT_FALSE(d["panels"]["levelMap"].is_boolean() && d["panels"]["levelMap"]);
  EXPECT_EQ(d["settings"]["clvl"], 3);
  d = game.Run("type PLUM\npress Enter\nseconds 1.5");
  ASSERT_TRUE(d["panels"]["success"]);
  EXPECT_EQ(d["settings"]["clvl"], 3) << "not moved back";
  EXPECT_EQ(d["settings"]["stars1"], 3) << "the better stars are kept";
  EXPECT_EQ(d["coins"], 0) << "a replay pays no win coins";
  d = game.Run("ui SuccessBtClick\nframes 2");
  EXPECT_EQ(d["level"], 3);
  EXPECT_EQ(d["settings"]["clvl"], 3);
  EXPECT_EQ(game.events(), (std::vector<std::string>{"level_started", "replay_started", "replay_completed",
                                                     "level_started"}));
}

TEST(LevelMap, AReplayLostSendsAReplayFailure) {
  RewardsGame game(FourLevels(), R"({"continue_enabled": false})", {{"clvl", 3}});
  game.Run("seconds 2.5\nui MapClick\nframes 2\nui MapSelect 1\nseconds 2.5");
  const json d = game.Run(
      "type KI\npress Enter\nseconds 0.5\ntype KI\npress Enter\nseconds 0.5\ntype KI\npress Enter\nseconds "
      "1.5");
  ASSERT_TRUE(d["panels"]["gameOver"]);
  EXPECT_EQ(d["settings"]["clvl"], 3);
  EXPECT_EQ(game.events(), (std::vector<std::string>{"level_started", "replay_started", "replay_failed"}));
}

}  // namespace
}  // namespace sw::testing
