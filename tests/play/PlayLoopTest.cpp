/*
 * Plays small levels through simulated taps: words are tapped out on the keys, items leave the
 * shelves, and the level ends in the success or game-over panel, whose button leads to the next
 * level or a replay. A test builds the level, waits for the keys to land, taps, lets time pass and
 * then checks the screen, the game state and the stored settings. Level number and coins come from
 * the store, so a test presets "clvl" or "gc" before it builds the level.
 */
#include <gtest/gtest.h>

#include "core/Animator.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "level/LevelManagerScript.h"
#include "play/GameScript.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "support/MiniLevel.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

// The front items are CAT and DOG, each with the other word behind it, so sending CAT puts DOG in
// front on both shelves.
MiniLevelData CatsAndDogs(int moves = 10) {
  MiniLevelData data;
  data.shelves = {{"CAT", "DOG"}, {"DOG", "CAT"}};
  data.totalMoveCount = moves;
  return data;
}

// Three levels, so that advancing from the first to the second does not
// reach the end of the order (which reloads the scene).
std::vector<MiniLevelData> ThreeLevels() {
  return {CatsAndDogs(), CatsAndDogs(2), CatsAndDogs()};
}

SceneObject& ButtonIn(const Ref<SceneObject>& panel) {
  return panel->GetComponentInChildren<Button>()->object();
}

// Sends, by taps, the name of a front item the keyboard can spell, and waits
// for the items to leave and the new keys to land.
bool SendSomeFrontName(MiniLevel& level) {
  for (const Ref<ItemScript>& item : level.game().itemList) {
    if (!item || !item->IsFrontOfShelf() || level.KeysSpelling(item->itemName).empty()) continue;
    // Tapping and waiting can change itemList while the loop walks it, so the function returns
    // right after the first word and the caller starts a new walk.
    EXPECT_TRUE(level.TapWord(item->itemName));
    level.Wait(1.2f);
    return true;
  }
  return false;
}

TEST(PlayLoop, TapsWinTheLevelAndTheSuccessButtonStartsTheNext) {
  MiniLevel level(ThreeLevels());
  level.WaitForKeys();
  GameScript* first = &level.game();

  for (int word = 0; word < 10 && !first->success; ++word) {
    ASSERT_TRUE(SendSomeFrontName(level));
  }
  ASSERT_TRUE(first->success);
  EXPECT_TRUE(first->itemList.empty());
  EXPECT_EQ(first->moveCount, 3);  // CAT, then both DOGs at once, then CAT
  level.Step();
  EXPECT_TRUE(level.ui().successPanel->activeSelf());
  EXPECT_FALSE(level.ui().gamePanel->activeSelf());
  // 2 is in the store before the button is tapped; the same check after the tap shows that the
  // button does not advance the level again.
  EXPECT_EQ(level.engine().settings().GetInt("clvl", 0), 2) << "stored when the level was won";

  level.TapButton(ButtonIn(level.ui().successPanel));
  EXPECT_EQ(level.engine().settings().GetInt("clvl", 0), 2);
  EXPECT_EQ(level.levelManager().currentLvl, 2);
  EXPECT_FALSE(first->object().activeInHierarchy());
  EXPECT_FALSE(level.ui().successPanel->activeSelf());
  ASSERT_NE(&level.game(), first);
  EXPECT_TRUE(level.game().object().activeInHierarchy());
  EXPECT_TRUE(level.log().Contains("Level started:2"));

  level.WaitForKeys();
  EXPECT_FALSE(level.KeysSpelling("CAT").empty());
}

TEST(PlayLoop, TheMoveBudgetLosesTheLevelAndRestartReplaysIt) {
  auto store = std::make_unique<MemorySettingsStore>();
  store->SetInt("clvl", 2);
  MiniLevel level(ThreeLevels(), std::move(store));
  level.WaitForKeys();
  ASSERT_EQ(level.levelManager().currentLvl, 2);
  EXPECT_EQ(level.ui().movesLeftCount->text, "2");

  // CA + G and DO + T name no item: two wrong words use up both moves.
  ASSERT_TRUE(level.TapWord("CAG"));
  EXPECT_EQ(level.ui().movesLeftCount->text, "1");
  EXPECT_FALSE(level.game().success);
  ASSERT_TRUE(level.TapWord("DOT"));
  // success is also true for a lost level: it marks the end of play, and the game-over panel and
  // the four items left tell this loss from a win.
  EXPECT_TRUE(level.game().success);
  EXPECT_EQ(level.ui().movesLeftCount->text, "0");
  level.Step();
  EXPECT_FALSE(level.ui().gameOverPanel->activeSelf());
  level.Wait(GameScript::kResultDelay);
  EXPECT_TRUE(level.ui().gameOverPanel->activeSelf());
  EXPECT_EQ(level.game().itemList.size(), 4u);

  // Touches are ignored once the level has ended.
  const std::string paper = level.keyboard().paperString;
  level.Tap(*level.Key("CA"));
  EXPECT_EQ(level.keyboard().paperString, paper);

  level.TapButton(ButtonIn(level.ui().gameOverPanel));
  // The restart reloads the scene, so game, keys and panels are asked for again through level
  // rather than kept from before.
  EXPECT_EQ(level.engine().reloadCount(), 1);
  EXPECT_EQ(level.levelManager().currentLvl, 2);
  level.WaitForKeys();
  EXPECT_EQ(level.game().moveCount, 0);
  EXPECT_FALSE(level.game().success);
  EXPECT_EQ(level.ui().movesLeftCount->text, "2");
  EXPECT_TRUE(level.keyboard().paperString.empty());
}

TEST(PlayLoop, TheHintButtonMakesTheKeyToPressNextGlow) {
  auto store = std::make_unique<MemorySettingsStore>();
  store->SetInt("gc", 250);
  MiniLevel level(std::vector<MiniLevelData>{CatsAndDogs()}, std::move(store));
  level.WaitForKeys();
  ASSERT_TRUE(level.ui().HintBt->GetComponent<Button>()->interactable);

  level.Tap(*level.Key("CA"));
  ASSERT_EQ(level.keyboard().keyBoardStr, "CA");
  // With CA typed, T completes CAT, so T must glow and DO must not; the hint costs 100 of the 250
  // coins.
  level.TapButton(*level.ui().HintBt);
  EXPECT_EQ(level.ui().coin, 150);
  KeyScript& t = *level.Key("T");
  EXPECT_EQ(t.animator()->lastTrigger(), "hint");
  EXPECT_EQ(level.Key("DO")->animator()->lastTrigger(), "stophint");

  level.Tap(t);
  EXPECT_EQ(t.animator()->lastTrigger(), "stophint");
  level.Tap(level.Enter());
  EXPECT_EQ(level.keyboard().paperWordList, std::vector<std::string>{"CAT"});
}

}  // namespace
}  // namespace sw::testing
