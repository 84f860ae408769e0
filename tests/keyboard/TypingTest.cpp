/*
 * Plays typing sequences on a small level and checks the state that key presses change. Letter
 * keys extend the typed string, the list of presses and the paper text; Delete takes back one
 * press but leaves the paper alone; Enter sends the typed string as a word and costs a move if
 * something was typed. A word that names a front item also schedules a layout of new keys. The
 * fixture owns the level, so a test calls Start before it uses a key or an accessor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Camera.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "print/ScreenScript.h"
#include "shelves/ItemScript.h"
#include "support/MiniLevel.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using Strings = std::vector<std::string>;

// Keys AB and C (for ABC) and CA and T (for CAT).
MiniLevelData AbcAndCat(bool sticker = false) {
  MiniLevelData data;
  data.shelves = {{"ABC", "ZZ"}, {"CAT", "ZZ"}};
  data.Sticker_Mode = sticker;
  return data;
}

class Typing : public ::testing::Test {
 protected:
  // Waits until the first keys are laid out, since Press looks keys up by their letters. Calling
  // it again replaces the level, so pointers and references into the old one end with it.
  void Start(MiniLevelData data) {
    level_ = std::make_unique<MiniLevel>(std::move(data));
    level_->WaitForKeys();
  }
  // A missing key fails the test here, but the assertion returns from this helper alone: the test
  // body goes on with its next line.
  void Press(std::string_view letters) {
    KeyScript* key = level().Key(letters);
    ASSERT_NE(key, nullptr) << letters;
    keyboard().KeyPress(*key);
  }
  void PressEnter() { keyboard().KeyPress(level().Enter()); }
  void PressDelete() { keyboard().KeyPress(level().Delete()); }
  // Delayed calls are matched by operation name and by target, so calls waiting for other objects
  // are left out of the count.
  size_t PendingLayouts() {
    const auto& pending = level().engine().scene().delayedCalls().pending();
    return static_cast<size_t>(std::count_if(pending.begin(), pending.end(), [&](const DelayedCall& c) {
      return c.operation == "CallCloneKey" && c.target.get() == &keyboard();
    }));
  }

  MiniLevel& level() { return *level_; }
  KeyboardScript& keyboard() { return level_->keyboard(); }
  GameScript& game() { return level_->game(); }

 private:
  std::unique_ptr<MiniLevel> level_;
};

TEST_F(Typing, DeleteTakesBackTheLastPressButThePaperKeepsItsLetters) {
  Start(AbcAndCat());
  Press("AB");
  Press("C");
  EXPECT_EQ(keyboard().keyBoardStr, "ABC");
  EXPECT_EQ(keyboard().lastPress, (Strings{"AB", "C"}));
  EXPECT_EQ(keyboard().paperString, "ABC");
  EXPECT_EQ(level().screen().heldText(), "ABC");

  PressDelete();
  EXPECT_EQ(keyboard().keyBoardStr, "AB");
  EXPECT_EQ(keyboard().lastPress, (Strings{"AB"}));
  EXPECT_EQ(keyboard().paperString, "ABC");
  EXPECT_EQ(keyboard().keyboardText->text, "ABC");
  EXPECT_EQ(level().screen().heldText(), "AB");

  PressDelete();
  PressDelete();  // nothing left to take back and nothing to send
  EXPECT_EQ(keyboard().keyBoardStr, "");
  EXPECT_TRUE(keyboard().lastPress.empty());
  EXPECT_EQ(game().moveCount, 0);
}

TEST_F(Typing, AfterAFailedWordDeleteWithNothingTypedDoesNothing) {
  Start(AbcAndCat());
  Press("CA");
  Press("C");
  // CAC names no front item. The failed word costs a move and clears the typed string, yet its
  // presses stay listed, so a Delete that went by the list alone would take back a press that is
  // no longer typed.
  PressEnter();
  EXPECT_EQ(game().moveCount, 1);
  EXPECT_EQ(keyboard().keyBoardStr, "");
  EXPECT_EQ(keyboard().lastPress, (Strings{"CA", "C"}));
  EXPECT_TRUE(keyboard().paperWordList.empty());

  const std::string paper = keyboard().paperString;
  PressDelete();
  EXPECT_EQ(keyboard().lastPress, (Strings{"CA", "C"}));
  EXPECT_EQ(keyboard().paperString, paper);
  EXPECT_EQ(game().moveCount, 1);
}

TEST_F(Typing, AFailedWordReplacesTheLineByTheTypedStringStruckThrough) {
  Start(AbcAndCat());
  // Paper and typed string are set by hand so that they differ, DGOO against DGO. The result shows
  // that the text after the last line break is dropped and the typed string is what gets struck
  // through.
  keyboard().paperString = "CAT\nDGOO";
  keyboard().keyBoardStr = "DGO";
  PressEnter();
  EXPECT_EQ(keyboard().paperString, "CAT\n<s>DGO</s>\n\n");
  EXPECT_EQ(keyboard().keyboardText->text, keyboard().paperString);
  Press("CA");
  EXPECT_EQ(keyboard().paperString, "CAT\n<s>DGO</s>\n\nCA");
}

TEST_F(Typing, EnterWithNothingTypedIsNoMove) {
  Start(AbcAndCat());
  PressEnter();
  EXPECT_EQ(game().moveCount, 0);
  EXPECT_EQ(keyboard().paperString, "");
  EXPECT_EQ(PendingLayouts(), 0u);
}

struct PaperCase {
  bool sticker;
  std::string afterSuccess;
  std::string afterFailure;
};

TEST_F(Typing, SentWordsEndTheLineOrEmptyThePaperInStickerMode) {
  for (const PaperCase& c : {PaperCase{false, "ABC\n", "ABC\n<s>CACA</s>\n\n"}, PaperCase{true, "", ""}}) {
    SCOPED_TRACE(c.sticker ? "sticker" : "receipt");
    Start(AbcAndCat(c.sticker));
    Press("AB");
    Press("C");
    PressEnter();
    EXPECT_EQ(keyboard().paperString, c.afterSuccess);
    EXPECT_EQ(keyboard().paperWordList, (Strings{"ABC"}));
    EXPECT_EQ(keyboard().keyBoardStr, "");
    EXPECT_TRUE(keyboard().lastPress.empty());
    EXPECT_EQ(game().moveCount, 1);

    Press("CA");
    // CACA names nothing, so the second Enter fails. On the receipt the failed line follows the
    // sent ABC; in sticker mode the paper ends up empty after either result.
    Press("CA");
    PressEnter();
    EXPECT_EQ(keyboard().paperString, c.afterFailure);
    EXPECT_EQ(keyboard().keyBoardStr, "");
    EXPECT_EQ(keyboard().paperWordList, (Strings{"ABC"}));
    EXPECT_EQ(game().moveCount, 2);
  }
}

TEST_F(Typing, DeleteNeverSendsAWord) {
  Start(AbcAndCat());
  Press("AB");
  Press("C");
  // With the presses gone but a full name still typed, Delete has nothing to take back. The
  // untouched string, word list and move count show that it does not fall through to sending ABC.
  keyboard().lastPress.clear();
  PressDelete();
  EXPECT_EQ(keyboard().keyBoardStr, "ABC");
  EXPECT_TRUE(keyboard().paperWordList.empty());
  EXPECT_EQ(keyboard().paperString, "ABC");
  EXPECT_EQ(game().moveCount, 0);
}

TEST_F(Typing, DeleteTakesBackLettersTypedBeforeARebuild) {
  Start(AbcAndCat());
  Press("AB");
  Press("C");
  // The keys that typed ABC break here, so Delete has to work from the list of pressed letters and
  // not from the keys themselves.
  game().BreakAllKeys();
  PressDelete();
  EXPECT_EQ(keyboard().keyBoardStr, "AB");
  PressDelete();
  EXPECT_EQ(keyboard().keyBoardStr, "");
  EXPECT_EQ(keyboard().paperString, "ABC");
  EXPECT_EQ(game().moveCount, 0);
}

TEST_F(Typing, EachSentWordLaysOutKeysForTheNewFrontNames) {
  Start(AbcAndCat());
  Press("AB");
  Press("C");
  PressEnter();
  Press("CA");
  Press("T");
  PressEnter();
  EXPECT_EQ(PendingLayouts(), 2u);  // two words within 0.9 s: two layouts

  // The layouts are due 0.9 s after their words: at 0.8 s no Z key exists yet, and the further 0.2
  // s carries both past their time.
  level().Wait(0.8f);
  EXPECT_EQ(level().Key("Z"), nullptr);
  level().log().Clear();
  level().Wait(0.2f);
  EXPECT_EQ(level().log().Count("KEYWORDS 1"), 1u);  // ZZ, counted twice, gets one key Z
  EXPECT_EQ(level().log().Count("KEYWORDS 0"), 1u);  // the second finds it on the keyboard
  EXPECT_EQ(keyboard().onKeyBoardItem, (Strings{"ZZ"}));
}

TEST_F(Typing, NoLayoutAfterTheLevelHasEnded) {
  Start(AbcAndCat());
  Press("AB");
  Press("C");
  PressEnter();
  // The level ends while the layout call is still waiting. The call still comes due and leaves the
  // queue, but lays out no keys.
  game().success = true;
  level().log().Clear();
  level().Wait(1.0f);
  EXPECT_FALSE(level().log().Contains("KEYWORDS 1"));
  EXPECT_EQ(PendingLayouts(), 0u);
}

TEST_F(Typing, LettersShakeTheFrontItemsTheyBegin) {
  Start(AbcAndCat());
  Press("CA");
  EXPECT_TRUE(level().FrontItem(1)->vibrating());
  EXPECT_FALSE(level().FrontItem(0)->vibrating());
}

TEST_F(Typing, AKeyWithoutLettersTypesNothing) {
  Start(AbcAndCat());
  KeyScript& unset = level().AddUnsetKey();
  ASSERT_TRUE(unset.letter.empty());
  Press("AB");
  keyboard().KeyPress(unset);
  EXPECT_EQ(keyboard().keyBoardStr, "AB");
  EXPECT_EQ(keyboard().lastPress, (Strings{"AB"}));
  EXPECT_EQ(keyboard().paperString, "AB");
  EXPECT_EQ(game().moveCount, 0);
}

TEST_F(Typing, PressesStopTheHintOnThePressedKey) {
  Start(AbcAndCat());
  KeyScript& key = *level().Key("AB");
  // Enter sends the AB key no stophint; pressing AB itself does.
  keyboard().KeyPress(level().Enter());
  EXPECT_EQ(key.animator()->lastTrigger(), "keyPlacedAnim");
  keyboard().KeyPress(key);
  EXPECT_EQ(key.animator()->lastTrigger(), "stophint");
}

// ONION gives the keys ONI and ON.
TEST_F(Typing, TheTutorialHandWalksFromOniToOnToEnter) {
  MiniLevelData data;
  data.shelves = {{"ONION", "ZZ"}};
  data.isTutorial = true;
  Start(data);
  UIManager2& ui = level().ui();
  SceneObject& hand = ui.tutorialHand->object();
  const Camera& camera = *game().object().GetComponent<Camera>();
  // The fingertip rests on the key's pointer spot, in front of its label.
  auto expectHandOver = [&](const KeyScript& key) {
    const Vec3 screen = camera.WorldToScreenPoint(key.PointerSpot());
    EXPECT_NEAR(ui.HandFingertip().x, screen.x, 0.01f);
    EXPECT_NEAR(ui.HandFingertip().y, screen.y, 0.01f);
  };
  ASSERT_TRUE(hand.parent()->activeSelf());

  Press("ONI");
  expectHandOver(*level().Key("ON"));
  Press("ON");
  expectHandOver(level().Enter());
  Press("ON");  // ONIONON names nothing: the hand points at the delete key
  expectHandOver(level().Delete());
  PressEnter();  // and still goes for good, the word failed or not
  EXPECT_FALSE(hand.parent()->activeSelf());
  EXPECT_TRUE(keyboard().tutorialDone());

  const Vec3 at = hand.position();
  // ONI would be the walk's first key again, so an unmoved hand shows that the walk does not
  // restart once Enter has ended it.
  Press("ONI");
  EXPECT_EQ(hand.position(), at);
}

// Off the walk the hand never points at Enter for a word that would fail
// (costing a move): it points at the delete key until the typed text is
// back on the walk, then at the walk's next key.
TEST_F(Typing, TheTutorialHandLeadsBackFromAPressOffTheWalk) {
  MiniLevelData data;
  data.shelves = {{"ONION", "ZZ"}};
  data.isTutorial = true;
  const struct {
    std::vector<std::string> presses;  // "DEL" for the delete key
    const char* handOver;              // a key's letters, "DEL" or "ENTER"
  } cases[] = {
      {{}, "ONI"},
      {{"ON"}, "DEL"},
      {{"ON", "DEL"}, "ONI"},
      {{"ON", "DEL", "ONI"}, "ON"},
      {{"ON", "DEL", "ONI", "ON"}, "ENTER"},
      {{"ONI", "ONI"}, "DEL"},
      {{"ONI", "ONI", "DEL"}, "ON"},
      {{"ONI", "DEL"}, "ONI"},
      {{"ONI", "ON", "DEL"}, "ON"},
  };
  for (const auto& c : cases) {
    // A new level for each row starts the walk with nothing typed and the hand over ONI.
    Start(data);
    std::string walk;
    for (const std::string& press : c.presses) {
      walk += press + " ";
      if (press == "DEL")
        PressDelete();
      else
        Press(press);
    }
    const std::string target = c.handOver;
    const KeyScript& expected = target == "DEL"     ? level().Delete()
                                : target == "ENTER" ? level().Enter()
                                                    : *level().Key(target);
    // Comparing addresses requires the very key object, not just one with the same letters. No row
    // presses Enter, so the move count has to stay at 0.
    EXPECT_EQ(level().ui().handKey(), &expected) << "after " << walk;
    EXPECT_FALSE(keyboard().tutorialDone()) << "after " << walk;
    EXPECT_EQ(game().moveCount, 0) << "after " << walk;
  }
}

}  // namespace
}  // namespace sw::testing
