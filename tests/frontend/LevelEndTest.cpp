#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// Level 1 is a one-word level; level 2 lists PEAR, KIWI / LIME, KIWI with
// a budget of two words.
std::shared_ptr<GameContent> TwoLevels() {
  auto c = OneLevel({{"PLUM"}});
  LevelDef second = c->EditLevel(0);
  second.shelves.clear();
  for (const std::vector<std::string>& names :
       std::vector<std::vector<std::string>>{{"PEAR", "KIWI"}, {"LIME", "KIWI"}}) {
    ShelfDef shelf;
    for (const std::string& name : names) shelf.items.push_back(ItemDef{name, 0, {}});
    second.shelves.push_back(shelf);
  }
  second.totalMoveCount = 2;
  c->AddLevel(second);
  return c;
}

// A word that names no front item: the first letter key, then Enter.
std::string FailedWord(const json& dump) {
  for (const auto& key : dump["keys"])
    if (!key["special"] && key["state"] == "resting")
      return "key " + key["letter"].get<std::string>() + "\nenter\n";
  ADD_FAILURE() << "no letter key to press";
  return "";
}

std::vector<std::string> EventNames(const json& dump) {
  std::vector<std::string> names;
  for (const auto& e : dump["events"]["analytics"]) names.push_back(e["event"]);
  return names;
}

// Each script opens the pause menu, or taps its restart, in the second
// between the deciding word and the result card.
const std::vector<std::string> kTapsBeforeTheCard = {
    "ui SettingsBtClick\n",
    "press Escape\n",
};

TEST(LevelEnd, ALostLevelSellsNoHint) {
  ScriptedGame game(TwoLevels(), {{"clvl", 2}, {"gc", 100}});
  json d = game.Run("seconds 2.5\ndump").back();
  ASSERT_EQ(d["level"], 2);
  d = game.Run(FailedWord(d) + "seconds 1\ndump").back();
  d = game.Run(FailedWord(d) + "frames 2\ndump").back();
  ASSERT_EQ(d["gameState"], "LevelFailed");
  EXPECT_FALSE(d["hintInteractable"]) << "the button reads as out of use";

  // The button is shut to taps; a press that reaches its handler anyway buys nothing.
  UIManager2::Instance->HintClick();
  d = game.Run("seconds 0.2\ndump").back();
  EXPECT_EQ(d["coins"], 100);
  EXPECT_EQ(d["settings"].value("gc", 100), 100);
  for (const auto& key : d["keys"]) EXPECT_FALSE(key["glowing"]) << key["letter"];
}

TEST(LevelEnd, AResultIsRecordedTheMomentItIsDecided) {
  // The win: PLUM on level 1.
  {
    ScriptedGame game(TwoLevels());
    json d = game.Run("seconds 2.5\ntype PLUM\npress Enter\nframes 2\ndump").back();
    ASSERT_EQ(d["gameState"], "LevelCompleted");
    EXPECT_EQ(d["settings"]["clvl"], 2);
    EXPECT_EQ(EventNames(d), (std::vector<std::string>{"level_started", "level_completed"}));
    EXPECT_FALSE(d["panels"]["success"]) << "the card comes a moment later";

    // Continuing records nothing twice.
    d = game.Run("seconds 1.5\nui SuccessBtClick\nframes 2\ndump").back();
    EXPECT_EQ(d["level"], 2);
    for (const std::string& name : EventNames(d)) EXPECT_NE(name, "level_completed") << "sent once";
  }
  // The loss: two failed words on level 2.
  {
    ScriptedGame game(TwoLevels(), {{"clvl", 2}});
    json d = game.Run("seconds 2.5\ndump").back();
    d = game.Run(FailedWord(d) + "seconds 1\ndump").back();
    d = game.Run(FailedWord(d) + "frames 2\ndump").back();
    ASSERT_EQ(d["gameState"], "LevelFailed");
    EXPECT_EQ(d["settings"]["clvl"], 2);
    // The game-over card offers a continue: the failure is sent when the
    // player declines it (ContinueOfferTest), once.
    d = game.Run("seconds 1.5\nui RestartBtClick\nframes 2\ndump").back();
    const std::vector<std::string> names = EventNames(d);
    EXPECT_EQ(std::count(names.begin(), names.end(), "level_failed"), 1);
  }
}

TEST(LevelEnd, ThePauseMenuStaysShutUntilTheResultCardShows) {
  for (const std::string& tap : kTapsBeforeTheCard) {
    SCOPED_TRACE(tap);
    ScriptedGame game(TwoLevels());
    game.Run("seconds 2.5\ntype PLUM\npress Enter\nframes 2\n");
    json d = game.Run(tap + "frames 2\ndump").back();
    EXPECT_FALSE(d["panels"]["settings"]);
    EXPECT_FALSE(d["paused"]);
    d = game.Run("seconds 1.5\ndump").back();
    EXPECT_TRUE(d["panels"]["success"]);
    EXPECT_EQ(d["settings"]["clvl"], 2);
  }
}

}  // namespace
}  // namespace sw::testing
