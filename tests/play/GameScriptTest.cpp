/*
 * Plays the level controller inside a small built scene, without the game's real content.
 * LevelEngine puts a GameScript on the camera of each level root, the first Step starts it, and
 * the tests then call its methods directly or feed it touches through Step. Results are read back
 * from the shared Game() and Ui() instances: labels, panels, button states, stored settings and
 * played sounds. Delayed work such as the item sort, the tutorial hand and the result cards shows
 * only after enough frames have been stepped, so the number of steps before a check is part of
 * what is tested.
 */
#include "core/Scene.h"
#include "core/SettingsStore.h"
#include "play/GameScript.h"

#include <gtest/gtest.h>

#include "core/Audio.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "shelves/ItemScript.h"
#include "support/UiTestScene.h"

namespace sw::test {
namespace {

using GameState = LevelManagerScript::GameState;

// Content of one level root: the controller on its camera (at the origin,
// looking along +z), plus whatever the test adds under it.
using LevelFill = std::function<void(Scene&, SceneObject& controllerObject, GameScript&)>;

// The fill runs once for every level root, so with three levels there are three controllers.
// Remote stands for the remote values and stored for the saved settings, both in place before the
// scene starts. An empty fill leaves just the camera and its controller.
std::unique_ptr<Engine> LevelEngine(const LevelFill& fill, nlohmann::json remote = nlohmann::json::object(),
                                    std::map<std::string, int> stored = {}, int levels = 1) {
  return MakeEngine(
      [fill, levels](Scene& s) {
        AddUiManager(s);
        AddLevelManager(s, levels, 0, [&](Scene& scene, SceneObject& root, int) {
          SceneObject& cam = scene.CreateObject("LevelCamera", &root);
          cam.tag = "MainCamera";
          cam.AddComponent<Camera>();
          cam.AddComponent<AudioSource>();
          GameScript& game = cam.AddComponent<GameScript>();
          if (fill) fill(scene, cam, game);
        });
      },
      std::move(remote), stored);
}

// Looks the instance up on every call, because it changes with the level. It must not be used
// before an engine with a level exists, as the pointer is not checked.
GameScript& Game() {
  return *GameScript::Instance;
}
UIManager2& Ui() {
  return *UIManager2::Instance;
}

// A key on the key layer with a click sound, so each press can be counted.
// Its own behaviour is switched off: the test plays the key's part.
KeyScript& AddKey(Scene& s, SceneObject& parent, Vec3 pos, std::string letter = "AB",
                  int layer = Layers::kKeys) {
  SceneObject& o = s.CreateObject("Key " + letter, &parent);
  o.layer = layer;
  o.SetPosition(pos);
  o.AddComponent<BoxCollider>();
  auto& click = o.AddComponent<AudioSource>();
  // Clicks() finds presses by this clip name, so the two must stay the same.
  click.clip = std::make_shared<AudioClip>(AudioClip{"click"});
  KeyScript& key = o.AddComponent<KeyScript>();
  key.letter = std::move(letter);
  key.SetEnabled(false);
  return key;
}

ItemScript& AddItem(Scene& s, SceneObject& parent, int order, std::string name = "APPLE") {
  ItemScript& item = s.CreateObject("Item", &parent).AddComponent<ItemScript>();
  item.order = order;
  item.itemName = std::move(name);
  return item;
}

// Counts over the whole life of the engine, so a later check compares against the running total,
// not against the last frame.
size_t Clicks(Engine& e) {
  return static_cast<size_t>(std::count_if(e.audio().played.begin(), e.audio().played.end(),
                                           [](const SoundEvent& ev) { return ev.clip == "click"; }));
}

// The remote addition is text added to the level's budget: 10 with "-3" gives 7, so the label runs
// from "7" to "6" and the seventh move loses. With "-12" the label starts at "-2" and the first
// move loses. An empty addition leaves 10. With moves switched off the addition is ignored too,
// the label stays empty at the start, and twenty moves end nothing.
TEST(GameScriptMoves, BudgetWithRemoteAddition) {
  struct Case {
    bool moveEnabled;
    const char* addition;
    const char* labelAtStart;
    int budget;
    const char* labelAfterOneMove;  // where the first move does not end the level
    int failsAtMove;                // 0: never
  };
  // The level's own budget is 10.
  const Case cases[] = {
      {true, "-3", "7", 7, "6", 7},  {true, "-10", "0", 0, "", 1},  {true, "-12", "-2", -2, "", 1},
      {true, "", "10", 10, "9", 10}, {false, "-3", "", 10, "9", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.addition) + (c.moveEnabled ? " on" : " off"));
    auto engine = LevelEngine({}, {{"move_enabled", c.moveEnabled}, {"move_counts_add", c.addition}});
    engine->Step(kFrame, InputState{});
    EXPECT_EQ(Ui().movesPanel->activeSelf(), c.moveEnabled);
    EXPECT_EQ(Ui().movesLeftCount->text, c.labelAtStart);
    EXPECT_EQ(Game().effectiveMoveBudget(), c.budget);

    for (int move = 1; move <= 20; ++move) {
      Game().Moved();
      engine->Step(kFrame, InputState{});
      const bool failed = c.failsAtMove != 0 && move >= c.failsAtMove;
      // The success flag marks the end of the level, so it turns true on a loss as well; the
      // panels tell which kind of end it was.
      ASSERT_EQ(Game().success, failed) << "move " << move;
      // The failed word's flash plays out before the card.
      EXPECT_FALSE(Ui().gameOverPanel->activeSelf()) << "move " << move;
      if (failed) StepSeconds(*engine, GameScript::kResultDelay);
      ASSERT_EQ(Ui().gameOverPanel->activeSelf(), failed) << "move " << move;
      // Where the first move already loses, the label is covered by the check for "0" below.
      if (move == 1 && c.failsAtMove != 1) {
        EXPECT_EQ(Ui().movesLeftCount->text, c.labelAfterOneMove);
      }
      if (failed) {
        EXPECT_EQ(Ui().movesLeftCount->text, "0");
        break;
      }
    }
    // The loop stops at the losing move, so the count equals it; without a limit all twenty moves
    // are counted.
    EXPECT_EQ(Game().moveCount, c.failsAtMove ? c.failsAtMove : 20);
  }
}

// The order of the two calls is the point: the win is recorded first, and the move that uses up
// the budget of 1 must not turn it into a loss. The move still counts, so the label reads "0".
TEST(GameScriptMoves, WinningWithTheLastMoveIsAWin) {
  auto engine = LevelEngine([](Scene&, SceneObject&, GameScript& g) { g.totalMoveCount = 1; });
  engine->Step(kFrame, InputState{});
  Game().Success();
  Game().Moved();
  StepSeconds(*engine, GameScript::kResultDelay + 0.05f);
  EXPECT_TRUE(Ui().successPanel->activeSelf());
  EXPECT_FALSE(Ui().gameOverPanel->activeSelf());
  EXPECT_EQ(LevelManagerScript::Instance->gameState, GameState::LevelCompleted);
  EXPECT_EQ(Ui().movesLeftCount->text, "0");
  EXPECT_TRUE(Game().success);
  EXPECT_FALSE(Game().gameStart);
}

// The hand needs all three conditions: a level after the first, no stored "hint" flag, and enough
// coins. The rows with 99 and 100 coins at a price of 100 pin the boundary, where having exactly
// the price is enough.
TEST(GameScriptStart, HintButtonHandAndHintButtonState) {
  struct Case {
    int level;
    int storedHint;
    int coins;
    int price;
    bool handShown;
  };
  const Case cases[] = {
      {1, 0, 500, 100, false}, {2, 1, 500, 100, false}, {2, 0, 99, 100, false},
      {2, 0, 100, 100, true},  {3, 0, 400, 250, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " coins " + std::to_string(c.coins));
    // Three levels are built so that the highest stored level in the table exists.
    auto engine = LevelEngine({}, {{"hint_price", c.price}},
                              {{"clvl", c.level}, {"hint", c.storedHint}, {"gc", c.coins}}, 3);
    engine->Step(kFrame, InputState{});
    SceneObject& handImage = Ui().tutorialHand->object();
    // The image sits inside the hand object, and it is that parent which is switched on and off.
    EXPECT_EQ(handImage.parent()->activeSelf(), c.handShown);
    EXPECT_EQ(handImage.GetComponent<Animator>()->WasTriggered("tap"), c.handShown);
    if (c.handShown) {
      EXPECT_EQ(Ui().HandFingertip(), kHintButtonPos);
    }
    // The button looks at the coins alone, so it is usable on level 1 although no hand points at
    // it.
    EXPECT_EQ(Ui().HintBt->GetComponent<Button>()->interactable, c.coins >= c.price);
  }
}

// No remote price is set, so the built-in one applies. Going from 60 to 100 enables the button and
// dropping to 99 disables it, which places that price at exactly 100.
TEST(GameScriptStart, HintButtonFollowsEveryCoinCommit) {
  auto engine = LevelEngine({}, nlohmann::json::object(), {{"gc", 60}});
  engine->Step(kFrame, InputState{});
  Button& hint = *Ui().HintBt->GetComponent<Button>();
  EXPECT_FALSE(hint.interactable);
  Ui().AddCoin(40, false, -1);
  EXPECT_TRUE(hint.interactable);
  Ui().AddCoin(-1, false, -1);
  EXPECT_FALSE(hint.interactable);
}

// The keyboard holds only its Enter and delete keys; with a letter typed
// that begins no name, the hint points at the delete key.
TEST(GameScriptStart, HintClickBuysAHintAndRetiresTheHandOnlyWhenItShowed) {
  for (const int level : {1, 2}) {
    SCOPED_TRACE(level);
    auto engine = LevelEngine(
        [](Scene& s, SceneObject& cam, GameScript&) {
          SceneObject& keyboard = s.CreateObject("Keyboard", &cam);
          keyboard.AddComponent<KeyboardScript>();
          for (const char* name : {"ENTER", "DEL"}) {
            KeyScript& key = s.CreateObject(name, &keyboard).AddComponent<KeyScript>();
            key.isEnter = true;
            // The delete key carries both flags, so isEnter alone does not tell the two keys
            // apart.
            key.isDel = std::string(name) == "DEL";
            key.letter = name;
          }
        },
        nlohmann::json::object(), {{"clvl", level}, {"gc", 150}}, 2);
    engine->Step(kFrame, InputState{});
    SceneObject& hand = *Ui().tutorialHand->object().parent();
    ASSERT_EQ(hand.activeSelf(), level == 2);
    KeyboardScript::Instance->keyBoardStr = "X";
    Ui().HintClick();
    // The hint costs the default 100, so 150 coins become 50, in the running game and in the
    // settings at once. That is below the price, which is why the button goes dead again.
    EXPECT_EQ(Ui().coin, 50);
    EXPECT_EQ(engine->settings().GetInt("gc", 0), 50);
    EXPECT_FALSE(Ui().HintBt->GetComponent<Button>()->interactable);
    EXPECT_FALSE(hand.activeSelf());
    // On level 1 the hand never showed, so the flag must stay unwritten; otherwise the player
    // would miss the hand on level 2.
    EXPECT_EQ(engine->settings().HasKey("hint"), level == 2);
    EXPECT_EQ(engine->settings().GetInt("hint", 0), level == 2 ? 1 : 0);
  }
}

TEST(GameScriptStart, KeyListsArePaddedAndStoredFlagsRead) {
  for (const bool missStored : {false, true}) {
    auto engine = LevelEngine(
        [](Scene&, SceneObject&, GameScript& g) {
          // Three texts with a single material index are padded with zeros to {2, 0, 0}. The
          // second list has one text and two indices, and the extra index is kept, not cut off.
          g.keyTextList.push_back({{"AP", "PLE", "X"}, {0, 1, 0}, {2}});
          g.keyTextList.push_back({{"BA"}, {0}, {1, 3}});
        },
        nlohmann::json::object(),
        missStored ? std::map<std::string, int>{{"miss", 1}} : std::map<std::string, int>{});
    // A value other than zero, so the check below proves that the start resets the bar.
    Ui().progress->fillAmount = 0.6f;
    engine->Step(kFrame, InputState{});
    EXPECT_EQ(Game().keyTextList[0].materialIndex, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(Game().keyTextList[1].materialIndex, (std::vector<int>{1, 3}));
    EXPECT_EQ(Game().missspellShowed, missStored);
    EXPECT_EQ(Ui().progress->fillAmount, 0.0f);
  }
}

// Every level root holds its own controller, so the instance has to move on when the level does,
// and already by the time NextLevel() returns.
TEST(GameScriptStart, InstanceIsTheControllerOfTheLevelBeingPlayed) {
  auto engine = LevelEngine({}, nlohmann::json::object(), {}, 3);
  engine->Step(kFrame, InputState{});
  const auto& roots = LevelManagerScript::Instance->levels;
  EXPECT_EQ(&Game(), roots[0]->object().GetComponentInChildren<GameScript>());
  LevelManagerScript::Instance->NextLevel();
  EXPECT_EQ(&Game(), roots[1]->object().GetComponentInChildren<GameScript>());
}

TEST(GameScriptItems, SortRunsFourFrameStepsAfterStartLargestOrderFirst) {
  auto engine = LevelEngine([](Scene& s, SceneObject& cam, GameScript&) {
    AddItem(s, cam, 5);
    AddItem(s, cam, 9);
    AddItem(s, cam, 1);
  });
  // Reads the list afresh on each call, so the same lambda shows the order before and after the
  // sort.
  auto orders = [] {
    std::vector<int> o;
    for (const auto& item : Game().itemList) o.push_back(item->order);
    return o;
  };
  engine->Step(kFrame, InputState{});
  // After the first frame the items are still in creation order and the sort is only scheduled.
  // The total is set by the sort, which is why it stays 0 until then.
  EXPECT_EQ(orders(), (std::vector<int>{5, 9, 1}));
  EXPECT_TRUE(Game().IsInvoking("ItemSort"));
  StepFrames(*engine, 2);
  EXPECT_EQ(Game().totalItemCount, 0);
  StepFrames(*engine, 3);
  EXPECT_FALSE(Game().IsInvoking("ItemSort"));
  EXPECT_EQ(orders(), (std::vector<int>{9, 5, 1}));
  EXPECT_EQ(Game().totalItemCount, 3);
}

TEST(GameScriptItems, ProgressIsTheCompletedShareAndSuccessNeedsAnEmptyList) {
  auto engine = LevelEngine([](Scene& s, SceneObject& cam, GameScript&) {
    for (int i = 0; i < 10; ++i) AddItem(s, cam, i);
  });
  // Eight frames are enough for the sort to have run, and the share cannot be computed without the
  // total it sets.
  StepFrames(*engine, 8);
  ASSERT_EQ(Game().totalItemCount, 10);
  // Taking three of ten items out of the list stands for completing them: seven remain, so the bar
  // shows 0.3.
  Game().itemList.erase(Game().itemList.begin(), Game().itemList.begin() + 3);
  Game().UpdateProgress();
  EXPECT_NEAR(Ui().progress->fillAmount, 0.3f, 1e-6f);

  // Set by hand so that the later check sees Success() clear it. With seven items left the call
  // must do nothing.
  Game().gameStart = true;
  Game().Success();
  StepFrames(*engine, 2);
  EXPECT_FALSE(Ui().successPanel->activeSelf());
  EXPECT_FALSE(Game().success);

  // Shown on purpose, so that hiding it can be seen as the work of Success().
  Ui().tutorialHand->object().parent()->SetActive(true);
  Game().itemList.clear();
  Game().Success();
  Game().UpdateProgress();
  EXPECT_EQ(Ui().progress->fillAmount, 1.0f);
  EXPECT_TRUE(Game().success);
  EXPECT_FALSE(Game().gameStart);
  EXPECT_FALSE(Ui().tutorialHand->object().parent()->activeSelf());
  EXPECT_FALSE(Ui().successPanel->activeSelf());
  // The last flight plays out before the card.
  StepSeconds(*engine, GameScript::kResultDelay - 0.1f);
  EXPECT_FALSE(Ui().successPanel->activeSelf());
  // The two waits bracket the delay: 0.1 seconds short of it there is no card, 0.05 seconds past
  // it there is.
  StepSeconds(*engine, 0.15f);
  EXPECT_TRUE(Ui().successPanel->activeSelf());
  EXPECT_EQ(Ui().coin, 0);
}

// One frame in, the total is still 0. Dividing by it would give no usable number, so the bar has
// to stay at 0.
TEST(GameScriptItems, ProgressBeforeTheSortIsDefined) {
  auto engine = LevelEngine([](Scene& s, SceneObject& cam, GameScript&) { AddItem(s, cam, 1); });
  engine->Step(kFrame, InputState{});
  ASSERT_EQ(Game().totalItemCount, 0);
  Game().UpdateProgress();
  EXPECT_EQ(Ui().progress->fillAmount, 0.0f);
}

// Keys 0 and 2 both carry "ONI" and the later one must win. The last key is spelled in lower case
// and must not match, or the hand would go to index 3.
TEST(GameScriptTutorial, HandGoesOverTheLastOniKeyHalfASecondAfterStart) {
  auto engine = LevelEngine([](Scene& s, SceneObject& cam, GameScript& g) {
    g.isTutorial = true;
    g.keyList.push_back(AddKey(s, cam, Vec3(-2, 0, 10), "ONI"));
    g.keyList.push_back(AddKey(s, cam, Vec3(0, 0, 10), "BA"));
    g.keyList.push_back(AddKey(s, cam, Vec3(2, 1, 10), "ONI"));
    g.keyList.push_back(AddKey(s, cam, Vec3(2, -1, 10), "oni"));
  });
  engine->Step(kFrame, InputState{});
  SceneObject& hand = *Ui().tutorialHand->object().parent();
  StepSeconds(*engine, 0.4f);
  EXPECT_FALSE(hand.activeSelf());
  StepSeconds(*engine, 0.2f);
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_TRUE(Ui().tutorialHand->object().GetComponent<Animator>()->WasTriggered("tap"));
  const KeyScript& last = *Game().keyList[2];
  // The hand is placed in screen space, so the key's pointer spot has to go through the level
  // camera before the two can be compared.
  const Vec3 expected = Game().object().GetComponent<Camera>()->WorldToScreenPoint(last.PointerSpot());
  const Vec3 p = Ui().HandFingertip();
  EXPECT_NEAR(p.x, expected.x, 1e-3f);
  EXPECT_NEAR(p.y, expected.y, 1e-3f);
  EXPECT_GT(p.x, 540.0f);
}

// Touch input: the controller's camera sits at the origin, keys stand 10
// units ahead of it.
class GameScriptTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    // The wall stands halfway between the camera and the first key but is never put on the key
    // layer, so every successful press in these tests also passes through it. The far key lies
    // about 124 units away, beyond reach.
    engine_ = LevelEngine([this](Scene& s, SceneObject& cam, GameScript&) {
      key_ = AddKey(s, cam, Vec3(0, 0, 10));
      far_ = AddKey(s, cam, Vec3(30, 0, 120), "FAR");
      other_ = AddKey(s, cam, Vec3(-3, 0, 10), "CD");
      SceneObject& wall = s.CreateObject("Wall", &cam);
      wall.SetPosition(Vec3(0, 0, 5));
      wall.AddComponent<BoxCollider>();
    });
    engine_->Step(kFrame, InputState{});
  }

  // Aims at the key by projecting its position through the controller's camera. The pointer is
  // held in either case; down is true only for the frame in which the touch begins.
  InputState Touch(const Ref<KeyScript>& key, bool down) const {
    const Vec3 p = Game().object().GetComponent<Camera>()->WorldToScreenPoint(key->object().position());
    InputState in;
    in.pointerHeld = true;
    in.pointerDown = down;
    in.pointerX = p.x;
    in.pointerY = p.y;
    return in;
  }

  // One frame of input; answers whether the key was held down in it.
  bool Frame(const InputState& in, const Ref<KeyScript>& key) {
    // Cleared first, since the key's own behaviour is off and a hold from an earlier frame could
    // otherwise pass for this one.
    key->isClick = false;
    engine_->Step(kFrame, in);
    return key->isClick;
  }

  std::unique_ptr<Engine> engine_;
  Ref<KeyScript> key_;
  Ref<KeyScript> far_;
  Ref<KeyScript> other_;
};

TEST_F(GameScriptTouch, NothingIsTouchedBeforeTheFirstKeyLands) {
  EXPECT_FALSE(Frame(Touch(key_, true), key_));
  EXPECT_EQ(Clicks(*engine_), 0u);
}

// Holding and typing are separate: the key counts as held in all six frames, but the click sounds
// once, in the first.
TEST_F(GameScriptTouch, APressIsTakenOnlyOnTheFrameTheTouchGoesDown) {
  Game().gameStart = true;
  EXPECT_TRUE(Frame(Touch(key_, true), key_));
  EXPECT_EQ(Clicks(*engine_), 1u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Frame(Touch(key_, false), key_));
  }
  EXPECT_EQ(Clicks(*engine_), 1u);
}

// The touch begins while the game is not started, so its only down frame is wasted. Once play
// starts the key shows as held, but typing needs a new touch.
TEST_F(GameScriptTouch, ATouchHeldSinceBeforeTheStartNeverTypes) {
  EXPECT_FALSE(Frame(Touch(key_, true), key_));
  Game().gameStart = true;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Frame(Touch(key_, false), key_));
  }
  EXPECT_EQ(Clicks(*engine_), 0u);
}

// The single click belongs to the key where the touch began. Sliding onto the next key marks that
// one as held and leaves the count at 1.
TEST_F(GameScriptTouch, ATouchSlidingOntoAKeyHoldsItWithoutTyping) {
  Game().gameStart = true;
  EXPECT_FALSE(Frame(Touch(other_, true), key_));
  EXPECT_EQ(Clicks(*engine_), 1u);
  EXPECT_TRUE(Frame(Touch(key_, false), key_));
  EXPECT_EQ(Clicks(*engine_), 1u);
}

// Every touch here is a fresh press with play started, so each refusal comes from the one
// condition just set: the created flag, the distance, or the success flag.
TEST_F(GameScriptTouch, KeysFlyingInOutOfReachOrAfterTheEndAreIgnored) {
  Game().gameStart = true;
  key_->created = true;
  EXPECT_FALSE(Frame(Touch(key_, true), key_));
  key_->created = false;
  EXPECT_FALSE(Frame(Touch(far_, true), far_));
  EXPECT_EQ(Clicks(*engine_), 0u);
  Game().success = true;
  EXPECT_FALSE(Frame(Touch(key_, true), key_));
  EXPECT_EQ(Clicks(*engine_), 0u);
}

// The same press on the same spot fails while the key is on the default layer and works once it is
// back, so the layer alone decides what the ray can hit.
TEST_F(GameScriptTouch, CollidersOnOtherLayersDoNotBlockTheRay) {
  Game().gameStart = true;
  key_->object().layer = Layers::kDefault;
  EXPECT_FALSE(Frame(Touch(key_, true), key_));
  key_->object().layer = Layers::kKeys;
  EXPECT_TRUE(Frame(Touch(key_, true), key_));
  EXPECT_EQ(Clicks(*engine_), 1u);
}

}  // namespace
}  // namespace sw::test
