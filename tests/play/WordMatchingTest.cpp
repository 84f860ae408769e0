/*
 * Checks how words are matched against shelf items by calling GameScript directly, mostly without
 * frames in between, so many effects are checked as they stand when the call returns. MatchedCheck
 * takes a prefix and shakes the front items it begins, WordSent takes a finished word and clears
 * the front items it names, and BreakingKey and BreakAllKeys take keys off the board. They work on
 * shared state: the item list, the key list and keyboard records such as lastPress and
 * onKeyBoardItem, which some tests fill by hand so that a change shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Animator.h"
#include "core/HapticDevice.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "level/LevelManagerScript.h"
#include "play/GameScript.h"
#include "print/ScreenScript.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "support/MiniLevel.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using Strings = std::vector<std::string>;

// Each inner list is one shelf, front item first.
MiniLevelData Shelves(std::vector<std::vector<std::string>> shelves) {
  MiniLevelData data;
  data.shelves = std::move(shelves);
  return data;
}

// The whole record so far as a copy, so pulses from earlier calls in the same test are still in
// it.
std::vector<HapticStrength> Pulses(MiniLevel& level) {
  return level.engine().haptics().pulses();
}

struct ComboCase {
  size_t apples;
  std::string message;  // empty: no message
  // Index into comboColors: 0 for three apples, 1 for four, 2 for five and 0 again for six. Not
  // read when message is empty.
  size_t colour;
  bool figInFront;  // one more shelf, with a FIG in front of a PEAR
};

TEST(WordMatching, SendingANameCompletesEveryFrontItemOfItAndPaysCombos) {
  const std::vector<ComboCase> cases = {
      {1, "", 0, false},         {1, "", 0, true},          {2, "", 0, false},
      {3, "3x Nice!", 0, true},  {4, "4x Nice!", 1, false}, {5, "5x Nice!", 2, false},
      {6, "6x Nice!", 0, false},
  };
  for (const ComboCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.apples) + (c.figInFront ? " and a FIG in front" : ""));
    std::vector<std::vector<std::string>> shelves(c.apples, Strings{"APPLE", "FIG"});
    if (c.figInFront) shelves.push_back({"FIG", "PEAR"});
    MiniLevel level(Shelves(shelves));
    level.WaitForKeys();
    GameScript& game = level.game();
    KeyboardScript& keyboard = level.keyboard();
    std::vector<Ref<ItemScript>> apples;
    for (size_t s = 0; s < c.apples; ++s) apples.push_back(level.FrontItem(s));
    std::vector<Ref<KeyScript>> appleKeys{level.Key("APP"), level.Key("LE")};
    // Keys are laid out for front names only.
    Ref<KeyScript> figKey = level.Key("FI");
    ASSERT_EQ(static_cast<bool>(figKey), c.figInFront);
    // Filled by hand so that the check for an empty lastPress below proves the send cleared it.
    keyboard.lastPress = {"APP"};

    EXPECT_TRUE(game.WordSent("APPLE"));
    EXPECT_EQ(Pulses(level), std::vector<HapticStrength>{HapticStrength::Medium});
    for (size_t s = 0; s < c.apples; ++s) {
      EXPECT_TRUE(apples[s]->moveCompaleted);
      EXPECT_EQ(level.FrontItem(s)->itemName, "FIG");
    }
    // Each apple shelf keeps its FIG, and the extra shelf keeps both its items: with three apples
    // and a FIG in front, eight items become five.
    EXPECT_EQ(game.itemList.size(), c.apples + (c.figInFront ? 2 : 0));
    for (const Ref<KeyScript>& key : appleKeys) {
      EXPECT_TRUE(key->isBreaking());
    }
    if (c.figInFront) {
      EXPECT_FALSE(figKey->isBreaking());
      EXPECT_FALSE(level.FrontItem(c.apples)->moveCompaleted);
    }
    EXPECT_TRUE(keyboard.lastPress.empty());
    EXPECT_EQ(std::count(keyboard.onKeyBoardItem.begin(), keyboard.onKeyBoardItem.end(), "APPLE"), 0);
    EXPECT_TRUE(level.screen().showingSentWord());
    EXPECT_EQ(level.screen().object().GetComponent<Text>()->color, level.screen().green);

    UIManager2& ui = level.ui();
    if (c.message.empty()) {
      EXPECT_FALSE(ui.messagePanelAnimator->object().activeSelf());
      EXPECT_EQ(ui.tempCoinAmount, 0);
    } else {
      EXPECT_TRUE(ui.messagePanelAnimator->object().activeSelf());
      EXPECT_EQ(ui.messageText->text, c.message);
      EXPECT_EQ(ui.messageText->color, game.comboColors[c.colour]);
      // Ten coins for each apple, from three apples on: three show 30 and five show 50. One or two
      // earn nothing.
      EXPECT_EQ(ui.tempCoinAmount, static_cast<int>(c.apples) * 10);
      EXPECT_EQ(ui.earrningCoin->text, "+" + std::to_string(c.apples * 10));
    }
    // tempCoinAmount holds the reward while the message shows; after this wait it has to be in the
    // player's coins, which started at 0.
    level.Wait(0.6f);
    EXPECT_EQ(ui.coin, c.message.empty() ? 0 : static_cast<int>(c.apples) * 10);
  }
}

TEST(WordMatching, OnlyFrontItemsCountAndNamesAreCaseSensitive) {
  MiniLevel level(Shelves({{"PEAR", "APPLE"}, {"APPLE", "PEAR"}}));
  level.WaitForKeys();
  GameScript& game = level.game();
  ItemScript& hiddenApple = *game.shelfScripts[0]->itemList[1];

  game.MatchedCheck("APP");
  EXPECT_FALSE(hiddenApple.vibrating());
  EXPECT_TRUE(level.FrontItem(1)->vibrating());

  EXPECT_FALSE(game.WordSent("apple"));
  ASSERT_EQ(game.GetItems("APPLE").size(), 1u);
  EXPECT_TRUE(game.WordSent("APPLE"));
  EXPECT_FALSE(hiddenApple.moveCompaleted);
  EXPECT_EQ(level.FrontItem(0)->itemName, "PEAR");
  EXPECT_EQ(level.FrontItem(1)->itemName, "PEAR");
  EXPECT_EQ(game.GetItems("PEAR").size(), 2u);
}

TEST(WordMatching, GetItemsWalksTheItemListFromItsEnd) {
  MiniLevel level(Shelves({{"FIG", "KIWI"}, {"FIG", "KIWI"}, {"PEAR", "FIG"}}));
  level.WaitForKeys();
  GameScript& game = level.game();
  const std::vector<Ref<ItemScript>> figs = game.GetItems("FIG");
  ASSERT_EQ(figs.size(), 2u);
  // The list runs shelf by shelf, so the later shelf's FIG comes first. The third FIG is behind a
  // PEAR and left out.
  EXPECT_EQ(figs[0], level.FrontItem(1));
  EXPECT_EQ(figs[1], level.FrontItem(0));
  EXPECT_TRUE(game.GetItems("KIWI").empty());
}

TEST(WordMatching, AFailedSendChangesNothingInTheLevel) {
  MiniLevel level(Shelves({{"PEAR", "FIG"}, {"FIG", "PEAR"}}));
  level.WaitForKeys();
  GameScript& game = level.game();
  level.keyboard().lastPress = {"PE", "AX"};
  const size_t sounds = level.engine().audio().played.size();

  EXPECT_FALSE(game.WordSent("PEAX"));
  EXPECT_EQ(Pulses(level), std::vector<HapticStrength>{HapticStrength::Heavy});
  EXPECT_EQ(level.screen().object().GetComponent<Text>()->color, level.screen().red);
  // The press record stays, so delete can still take the wrong word back.
  EXPECT_EQ(level.keyboard().lastPress, (Strings{"PE", "AX"}));
  EXPECT_EQ(game.itemList.size(), 4u);
  for (KeyScript* key : level.LetterKeys()) {
    EXPECT_FALSE(key->isBreaking());
  }
  EXPECT_EQ(level.engine().audio().played.size(), sounds + 1);

  // An empty word only plays the sound.
  EXPECT_FALSE(game.WordSent(""));
  EXPECT_EQ(Pulses(level).size(), 1u);
  EXPECT_EQ(level.engine().audio().played.size(), sounds + 2);
  EXPECT_EQ(level.engine().audio().played.back().clip, "send");
}

TEST(WordMatching, ItemsFlyToTheGatheringPointAndConfettiBurstsAboveIt) {
  MiniLevel level(Shelves({{"PEAR", "FIG"}, {"FIG", "PEAR"}}));
  level.WaitForKeys();
  GameScript& game = level.game();
  const Vec3 p = game.object().position();
  // Read before the send: the first listed item is the PEAR itself, which then leaves the list.
  const float z0 = game.itemList.front()->object().position().z;
  // 2.5 below the game object and halfway in z between it and the item: with z at 0 and 4, the
  // point is at 2.
  const Vec3 gather{p.x, p.y - 2.5f, (p.z + z0) / 2};
  Ref<ItemScript> pear = level.FrontItem(0);
  SceneObject& home = *game.object().parent();
  const size_t children = home.childCount();

  ASSERT_TRUE(game.WordSent("PEAR"));
  EXPECT_EQ(pear->targetPos, gather);
  // The flying item moved under the same parent after the confetti was made.
  ASSERT_EQ(home.childCount(), children + 2);
  // New children go to the end, so the old count is the index of the first one added, the
  // confetti.
  SceneObject& confetti = *home.child(children);
  EXPECT_EQ(confetti.name, game.confetti->name);
  EXPECT_EQ(confetti.position(), gather + Vec3(0, 1, -0.5f));
}

TEST(WordMatching, SendingTheLastItemsWinsBeforeTheProgressBarFills) {
  MiniLevel level(Shelves({{"PEAR", "FIG"}}));
  level.WaitForKeys();
  GameScript& game = level.game();
  ASSERT_TRUE(game.WordSent("PEAR"));
  EXPECT_FLOAT_EQ(level.ui().progress->fillAmount, 0.5f);
  EXPECT_FALSE(game.success);
  ASSERT_TRUE(game.WordSent("FIG"));
  // No frame has run since the send: the win is settled inside WordSent itself.
  EXPECT_TRUE(game.success);
  EXPECT_EQ(level.levelManager().gameState, LevelManagerScript::GameState::LevelCompleted);
  EXPECT_FLOAT_EQ(level.ui().progress->fillAmount, 1.0f);
}

TEST(WordMatching, APrefixShakesEachFrontItemItBeginsWithALightPulse) {
  MiniLevel level(Shelves({{"APPLE", "FIG"}, {"APRICOT", "FIG"}, {"PEAR", "FIG"}}));
  level.WaitForKeys();
  GameScript& game = level.game();
  // Puts a hint trigger on the letter keys first, so the stophint found on them below must come
  // from MatchedCheck.
  for (KeyScript* key : level.LetterKeys()) key->animator()->SetTrigger("hint");

  game.MatchedCheck("AP");
  EXPECT_TRUE(level.FrontItem(0)->vibrating());
  EXPECT_TRUE(level.FrontItem(1)->vibrating());
  EXPECT_FALSE(level.FrontItem(2)->vibrating());
  EXPECT_EQ(Pulses(level), (std::vector<HapticStrength>{HapticStrength::Light, HapticStrength::Light}));
  for (const Ref<KeyScript>& key : game.keyList) {
    EXPECT_EQ(key->animator()->lastTrigger(), "stophint");
  }
  EXPECT_FALSE(level.log().Contains("Missplled"));
}

TEST(WordMatching, TheFirstMisspellingEverIsNotedOnce) {
  MiniLevel level(Shelves({{"PEAR", "FIG"}}));
  level.WaitForKeys();
  level.game().MatchedCheck("PX");
  level.game().MatchedCheck("QX");
  EXPECT_EQ(level.log().Count("Missplled"), 1u);
  EXPECT_TRUE(level.game().missspellShowed);
  EXPECT_EQ(level.engine().settings().GetInt("miss", 0), 1);

  // The reload builds the level again, and the flag has to come back from the stored miss value,
  // so PX is not noted a second time.
  level.engine().RequestSceneReload();
  level.WaitForKeys();
  EXPECT_TRUE(level.game().missspellShowed);
  level.game().MatchedCheck("PX");
  EXPECT_EQ(level.log().Count("Missplled"), 1u);
}

TEST(WordMatching, BreakingKeyBreaksTheKeysMadeForTheName) {
  MiniLevel level(Shelves({{"PEAR", "FIG"}, {"FIG", "PEAR"}}));
  level.WaitForKeys();
  KeyboardScript& keyboard = level.keyboard();
  // PEAR is listed twice to show that one call removes one entry, not both.
  keyboard.onKeyBoardItem = {"FIG", "PEAR", "PEAR"};
  keyboard.lastPress = {"FI"};
  KeyScript& pe = *level.Key("PE");
  KeyScript& fi = *level.Key("FI");

  level.game().BreakingKey("PEAR");
  EXPECT_TRUE(pe.isBreaking());
  EXPECT_FALSE(fi.isBreaking());
  EXPECT_FALSE(level.Enter().isBreaking());
  EXPECT_EQ(keyboard.onKeyBoardItem, (Strings{"FIG", "PEAR"}));
  // Cleared as a whole, though FI belongs to another name.
  EXPECT_TRUE(keyboard.lastPress.empty());
  // The slot is free as soon as the key starts to break, while FI still holds its own.
  EXPECT_FALSE(keyboard.posGridList[static_cast<size_t>(pe.grdiIndex)].isFull);
  EXPECT_TRUE(keyboard.posGridList[static_cast<size_t>(fi.grdiIndex)].isFull);
}

// The typed string survives a rebuild, and so does the press record that
// delete takes it back with.
TEST(WordMatching, BreakAllKeysBreaksTheLetterKeysAndKeepsTheSpecialKeysListed) {
  MiniLevel level(Shelves({{"PEAR", "FIG"}, {"FIG", "PEAR"}}));
  level.WaitForKeys();
  KeyboardScript& keyboard = level.keyboard();
  keyboard.lastPress = {"FI"};
  const std::vector<KeyScript*> letters = level.LetterKeys();
  ASSERT_EQ(letters.size(), 4u);
  const std::vector<Ref<KeyScript>> special = {&level.Enter(), &level.Delete()};

  level.game().BreakAllKeys();
  for (KeyScript* key : letters) {
    EXPECT_TRUE(key->isBreaking());
  }
  EXPECT_FALSE(level.Enter().isBreaking());
  auto listed = [&] {
    std::vector<Ref<KeyScript>> keys = level.game().keyList;
    // false sorts before true, which puts Enter ahead of Delete as in special, whatever order the
    // game lists them in.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a->isDel < b->isDel; });
    return keys;
  };
  EXPECT_EQ(listed(), special);
  EXPECT_TRUE(keyboard.onKeyBoardItem.empty());
  EXPECT_EQ(keyboard.lastPress, (std::vector<std::string>{"FI"}));
  for (const KeyboarGridClass& slot : keyboard.posGridList) {
    EXPECT_FALSE(slot.isFull);
  }

  // Gives the broken letter keys time to go, which must not disturb the list.
  level.Wait(1.2f);
  EXPECT_EQ(listed(), special);
}

TEST(WordMatching, AnItemNamesColourIsItsFirstListedItemsIndex) {
  MiniLevel level(Shelves({{"PEAR", "FIG"}, {"FIG", "PEAR"}}));
  level.WaitForKeys();
  GameScript& game = level.game();
  // The items start shelf by shelf, front first: PEAR, then FIG.
  EXPECT_EQ(game.GetItemColor("PEAR"), 0);
  EXPECT_EQ(game.GetItemColor("FIG"), 1);
  // This FIG is third in the list, after PEAR and the other FIG, yet it shares the index of the
  // first FIG.
  EXPECT_EQ(level.FrontItem(1)->keyMaterialIdx, 1);
  // A name that is not listed gets 0, the same as the first item's.
  EXPECT_EQ(game.GetItemColor("KIWI"), 0);
}

}  // namespace
}  // namespace sw::testing
