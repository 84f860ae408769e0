#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Animator.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "support/MiniLevel.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

// A level whose front items carry these names, with coins in the store and
// the default hint price of 100.
std::unique_ptr<MiniLevel> HintLevel(std::vector<std::string> fronts, int keyWordCount, int coins = 250) {
  MiniLevelData data;
  for (const std::string& n : fronts) data.shelves.push_back({n, "ZZ"});
  data.keyWordCount = keyWordCount;
  auto store = std::make_unique<MemorySettingsStore>();
  store->SetInt("gc", coins);
  auto level = std::make_unique<MiniLevel>(std::vector<MiniLevelData>{data}, std::move(store));
  level->WaitForKeys();
  return level;
}

// The key the hint made glow: the one that got "hint" while every other
// listed key got "stophint". Null when no key glows.
KeyScript* Glowing(const MiniLevel& level) {
  KeyScript* glowing = nullptr;
  for (const Ref<KeyScript>& key : level.game().keyList) {
    const std::string trigger = key->animator()->lastTrigger();
    if (trigger == "hint") {
      EXPECT_EQ(glowing, nullptr) << "two keys glow";
      glowing = key.get();
    } else {
      EXPECT_EQ(trigger, "stophint") << key->letter;
    }
  }
  if (glowing) {
    EXPECT_TRUE(glowing->animator()->enabled());
  }
  return glowing;
}

struct BananaCase {
  std::string typed;
  std::string glows;   // letters of the glowing key: ENTER, DEL for the special keys
  size_t completions;  // "xx" lines
};

// BANANA in three key words gives the keys BA and NA (the second NA is the
// same key word).
TEST(Hint, GlowsTheNextKeyOfTheFrontNameOrEnter) {
  const std::vector<BananaCase> cases = {
      {"", "BA", 2},           // BA, then NA twice
      {"BA", "NA", 1},         // NA, completed by NA
      {"BANANA", "ENTER", 0},  // complete: every try is too long
      {"BX", "DEL", 0},        // begins nothing: sent, it would fail
      {"BANANANA", "DEL", 0},  // too long for the name
  };
  for (const BananaCase& c : cases) {
    SCOPED_TRACE("typed " + c.typed);
    auto level = HintLevel({"BANANA"}, 3);
    ASSERT_EQ(level->LetterKeys().size(), 2u);
    level->keyboard().keyBoardStr = c.typed;
    level->log().Clear();

    level->game().Hint();
    KeyScript* glowing = Glowing(*level);
    ASSERT_NE(glowing, nullptr);
    EXPECT_EQ(glowing->letter, c.glows);
    EXPECT_EQ(level->ui().coin, 150);
    EXPECT_EQ(level->engine().settings().GetInt("gc", 0), 150);
    EXPECT_EQ(level->log().Count("xxNA"), c.completions);
    EXPECT_TRUE(level->log().Contains("item BANANA"));
    EXPECT_TRUE(level->log().Contains("W:" + c.typed + "ENTER"));
    EXPECT_TRUE(level->log().Contains("Not match:" + c.typed + "DEL"));
  }
}

TEST(Hint, TheFrontItemLaterInTheItemListWins) {
  auto level = HintLevel({"PEAR", "PLUM"}, 2);
  level->game().Hint();
  KeyScript* glowing = Glowing(*level);
  ASSERT_NE(glowing, nullptr);
  EXPECT_EQ(glowing->letter, "PL");
}

// ABAB gives the keys A and B. With B listed before A, the completion of A
// needs B, then A again, then B: each appended key restarts the scan.
TEST(Hint, EveryAppendedKeyRestartsTheScanFromTheFirstKey) {
  auto level = HintLevel({"ABAB"}, 4);
  auto& keys = level->game().keyList;
  std::stable_partition(keys.begin(), keys.end(), [](const Ref<KeyScript>& k) { return k->letter == "B"; });
  level->log().Clear();

  level->game().Hint();
  KeyScript* glowing = Glowing(*level);
  ASSERT_NE(glowing, nullptr);
  EXPECT_EQ(glowing->letter, "A");
  std::vector<std::string> added;
  for (const std::string& line : level->log().lines())
    if (line.rfind("xx", 0) == 0) added.push_back(line);
  EXPECT_EQ(added, (std::vector<std::string>{"xxB", "xxA", "xxB"}));
}

TEST(Hint, IsBoughtWithExactlyThePriceAndNotWithLess) {
  auto exact = HintLevel({"BANANA"}, 3, 100);
  exact->game().Hint();
  EXPECT_EQ(exact->ui().coin, 0);
  EXPECT_NE(Glowing(*exact), nullptr);
  EXPECT_FALSE(exact->ui().HintBt->GetComponent<Button>()->interactable);

  auto poor = HintLevel({"BANANA"}, 3, 99);
  poor->log().Clear();
  poor->game().Hint();
  EXPECT_EQ(poor->ui().coin, 99);
  EXPECT_TRUE(poor->log().lines().empty());
  for (const Ref<KeyScript>& key : poor->game().keyList) {
    EXPECT_NE(key->animator()->lastTrigger(), "hint");
  }
}

// Without the skip, a key with no letters would continue the complete name
// BANANA and be appended again and again.
TEST(Hint, KeysWithoutLettersNeitherGlowNorCompleteAndTheHintEnds) {
  // An appended key without letters would log a bare "xx".
  for (const std::string typed : {"", "BANANA"}) {
    SCOPED_TRACE("typed " + typed);
    auto level = HintLevel({"BANANA"}, 3);
    KeyScript& unset = level->AddUnsetKey();
    auto& keys = level->game().keyList;
    std::rotate(keys.begin(), keys.end() - 1, keys.end());
    ASSERT_EQ(keys.front().get(), &unset);
    level->keyboard().keyBoardStr = typed;

    level->game().Hint();
    KeyScript* glowing = Glowing(*level);
    ASSERT_NE(glowing, nullptr);
    EXPECT_EQ(glowing->letter, typed.empty() ? "BA" : "ENTER");
    EXPECT_EQ(level->log().Count("xx"), 0u);
  }
}

// With BA breaking no key begins BANANA: with nothing typed there is no key
// worth pressing (Enter would send nothing), so nothing glows and the price
// stays with the player; typed BA, the hint still shows the way on.
TEST(Hint, ABreakingKeyIsNeverTheKeyToPress) {
  auto level = HintLevel({"BANANA"}, 3);
  level->Key("BA")->BreakKey();
  level->game().Hint();
  for (const Ref<KeyScript>& key : level->game().keyList) {
    EXPECT_NE(key->animator()->lastTrigger(), "hint") << key->letter;
  }
  EXPECT_EQ(level->ui().coin, 250);

  level->keyboard().keyBoardStr = "BA";
  level->game().Hint();
  KeyScript* glowing = Glowing(*level);
  ASSERT_NE(glowing, nullptr);
  EXPECT_EQ(glowing->letter, "NA");
  EXPECT_EQ(level->ui().coin, 150);
}

// A rebuild of the keyboard keeps Enter listed, so a finished word still
// has its key to glow, and the hint is paid for.
TEST(Hint, AfterARebuildAFinishedWordLightsEnter) {
  auto level = HintLevel({"BANANA"}, 3, 100);
  level->game().BreakAllKeys();
  level->keyboard().CallOperation("Start2", 0);
  level->WaitForKeys();
  level->keyboard().keyBoardStr = "BANANA";

  level->game().Hint();
  KeyScript* glowing = Glowing(*level);
  ASSERT_NE(glowing, nullptr);
  EXPECT_EQ(glowing->letter, "ENTER");
  EXPECT_EQ(level->ui().coin, 0);
  EXPECT_FALSE(level->ui().HintBt->GetComponent<Button>()->interactable);
}

// A keyboard without its special keys has nothing to show for a word that
// no key continues: nothing glows and nothing is charged.
TEST(Hint, WithNoKeyToShowNothingIsCharged) {
  auto level = HintLevel({"BANANA"}, 3, 100);
  auto& keys = level->game().keyList;
  std::erase_if(keys, [](const Ref<KeyScript>& key) { return key->isEnter; });
  level->keyboard().keyBoardStr = "BX";

  level->game().Hint();
  EXPECT_EQ(level->ui().coin, 100);
  EXPECT_EQ(level->engine().settings().GetInt("gc", 0), 100);
  for (const Ref<KeyScript>& key : keys) {
    EXPECT_NE(key->animator()->lastTrigger(), "hint");
  }
  EXPECT_TRUE(level->ui().HintBt->GetComponent<Button>()->interactable);
}

}  // namespace
}  // namespace sw::testing
