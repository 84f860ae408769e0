/*
 * Drives the UI manager in a small scene, by direct calls and key presses, and checks its panels
 * and labels along with the settings, audio, haptics and analytics it touches. Each test builds
 * its own engine and steps one frame before it uses the manager. Time passes only when a test
 * steps the engine, so delays are checked by looking just before and just after they run out. An
 * animated coin gain waits in tempCoinAmount until its commit adds it to the balance and the
 * store; several tests interrupt that wait.
 */
#include "core/AnalyticsService.h"
#include "core/HapticDevice.h"
#include "core/Scene.h"
#include "core/SettingsStore.h"
#include "ui/UIManager2.h"

#include <gtest/gtest.h>

#include "core/Camera.h"
#include "support/UiTestScene.h"

namespace sw::test {
namespace {

using GameState = LevelManagerScript::GameState;

// Captures levels by value, because the engine keeps the factory and runs it again on a scene
// reload, long after this function has returned.
SceneFactory UiWithLevels(int levels = 4) {
  return [=](Scene& s) {
    AddUiManager(s);
    AddLevelManager(s, levels, 1);
  };
}

// Reads Instance on each call, so after a scene reload it gives the new manager. Don't hold the
// returned reference across a reload.
UIManager2& Ui() {
  return *UIManager2::Instance;
}

// Coins are children of the game panel. One already marked for destruction can still be in the
// list, so it is left out of the count.
size_t FlyingCoins() {
  size_t n = 0;
  for (SceneObject* child : Ui().gamePanel->children())
    if (child->GetComponent<CoinAnimScript>() && !child->destroyPending()) ++n;
  return n;
}

// The object must carry an Animator; the result is used without a check.
Animator& AnimatorOf(const Ref<SceneObject>& o) {
  return *o->GetComponent<Animator>();
}

TEST(UIManager2Start, LoadsBalanceAndSettingsAndHidesTheOverlays) {
  struct Case {
    std::map<std::string, int> stored;
    bool coinEnabled;
    const char* coinText;
    bool sound;
    bool haptic;
  };
  // With nothing stored, sound and haptics are on and the balance is 0. A stored sound value of 2
  // counts as off, just like 0, and 1500 coins are shown as "1.5k".
  const Case cases[] = {
      {{}, true, "0", true, true},
      {{{"gc", 1500}, {"s_sound", 0}, {"s_haptic", 0}}, false, "1.5k", false, false},
      {{{"gc", 7}, {"s_sound", 2}}, true, "7", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coinText);
    auto engine = MakeEngine(
        [&](Scene& s) {
          UIManager2& ui = AddUiManager(s);
          ui.coinEnabled = c.coinEnabled;
          // Set opposite to the coin flag, so the checks below show that each panel follows its
          // own flag.
          ui.progressBarEnabled = !c.coinEnabled;
          AddLevelManager(s, 2, 1);
        },
        nlohmann::json::object(), c.stored);
    engine->Step(kFrame, InputState{});
    EXPECT_EQ(Ui().coinPanelText->text, c.coinText);
    EXPECT_EQ(Ui().soundEnabled, c.sound);
    EXPECT_EQ(Ui().hapticEnabled, c.haptic);
    EXPECT_EQ(engine->audio().listenerVolume, c.sound ? 1.0f : 0.0f);
    EXPECT_EQ(Ui().coinPanel->activeSelf(), c.coinEnabled);
    EXPECT_EQ(Ui().progressPanel->activeSelf(), !c.coinEnabled);
    EXPECT_FALSE(Ui().tutorialPanel->activeSelf());
    EXPECT_FALSE(Ui().messagePanelAnimator->object().activeSelf());
  }
}

// The first gain comes at 0 s and the second at 0.2 s. At 0.45 s nothing is paid yet; by 0.55 s
// the first commit has paid both, 100 + 30 + 20 = 150.
TEST(UIManager2Coins, OverlappingAnimatedGainsAreCommittedTogetherByTheFirstCommit) {
  auto engine = MakeEngine(UiWithLevels(), nlohmann::json::object(), {{"gc", 100}});
  engine->Step(kFrame, InputState{});

  Ui().AddCoin(30, true, -1);
  EXPECT_TRUE(Ui().earrningCoinPanel->activeSelf());
  EXPECT_EQ(Ui().earrningCoin->text, "+30");
  // A count of -1 leaves the number of coins to the manager, which picks from 10 to 19, so the
  // test can only check a range.
  const size_t first = FlyingCoins();
  EXPECT_GE(first, 10u);
  EXPECT_LE(first, 19u);

  StepSeconds(*engine, 0.2f);
  Ui().AddCoin(20, true, -1);
  EXPECT_EQ(Ui().earrningCoin->text, "+50");
  EXPECT_GE(FlyingCoins(), first + 10);
  EXPECT_EQ(Ui().coin, 100);

  StepSeconds(*engine, 0.25f);
  EXPECT_EQ(Ui().coin, 100);
  StepSeconds(*engine, 0.1f);
  EXPECT_EQ(Ui().coin, 150);
  EXPECT_EQ(Ui().tempCoinAmount, 0);
  EXPECT_EQ(engine->settings().GetInt("gc", 0), 150);
  EXPECT_EQ(Ui().coinPanelText->text, "150");

  // The second gain's own commit falls due in this stretch. Its coins are already paid, so the
  // balance must stay at 150.
  StepSeconds(*engine, 0.3f);
  EXPECT_EQ(Ui().coin, 150);
  EXPECT_EQ(engine->settings().GetInt("gc", 0), 150);
}

// The earning label shows while coins fly and goes once the last coin of
// every gain has landed, a later gain keeping it up for its own coins.
TEST(UIManager2Coins, TheEarningLabelGoesWhenTheLastCoinLands) {
  auto engine = MakeEngine(UiWithLevels());
  engine->Step(kFrame, InputState{});
  // A fixed count of three coins per gain makes the later check exact: at 1.9 s, three coins in
  // the air can only be the second gain's.
  Ui().AddCoin(30, true, 3);
  StepSeconds(*engine, 1.0f);
  Ui().AddCoin(20, true, 3);
  EXPECT_EQ(Ui().levelCoins, 50);
  StepSeconds(*engine, 0.9f);  // the first gain's coins have all landed
  EXPECT_EQ(FlyingCoins(), 3u);
  EXPECT_TRUE(Ui().earrningCoinPanel->activeSelf());
  while (FlyingCoins() > 0) engine->Step(kFrame, InputState{});
  EXPECT_FALSE(Ui().earrningCoinPanel->activeSelf());
  // A spend is no gain: the label stays down, the level's earnings stay.
  Ui().AddCoin(-10, false, -1);
  EXPECT_FALSE(Ui().earrningCoinPanel->activeSelf());
  EXPECT_EQ(Ui().levelCoins, 50);
}

// A new level starts with nothing earned and no hand left over from the
// last one, the level selector's jump included.
TEST(UIManager2Levels, ALevelStartClearsTheEarningsAndHidesTheHand) {
  auto engine = MakeEngine(UiWithLevels(4));
  engine->Step(kFrame, InputState{});
  Ui().AddCoin(30, true, 3);
  // The object switched on and off is the parent of tutorialHand, not the hand itself.
  SceneObject& hand = *Ui().tutorialHand->object().parent();
  hand.SetActive(true);
  for (int i = 0; i < 13; ++i) Ui().LevelSelectorTextClick();
  // Counts from zero, so 2 picks level 3.
  Ui().levelSelector->GetComponentInChildren<Dropdown>()->value = 2;
  Ui().LevelSelectorSelect();
  EXPECT_EQ(LevelManagerScript::Instance->currentLvl, 3);
  EXPECT_FALSE(hand.activeSelf());
  EXPECT_EQ(Ui().levelCoins, 0);
}

// The spend takes the waiting gain along: 200 + 40 - 100 = 140, stored in the same call.
TEST(UIManager2Coins, SpendWithoutAnimationCommitsThePendingGainAtOnce) {
  auto engine = MakeEngine(UiWithLevels(), nlohmann::json::object(), {{"gc", 200}});
  engine->Step(kFrame, InputState{});
  Ui().AddCoin(40, true, 3);
  EXPECT_EQ(FlyingCoins(), 3u);
  Ui().AddCoin(-100, false, -1);
  EXPECT_EQ(Ui().coin, 140);
  EXPECT_EQ(Ui().tempCoinAmount, 0);
  EXPECT_EQ(engine->settings().GetInt("gc", 0), 140);
  // Long enough for the gain's own commit to fall due; adding 40 a second time would give 180.
  StepSeconds(*engine, 1);
  EXPECT_EQ(Ui().coin, 140);
}

// The reload is requested before the gain is due, so 10 + 40 = 50 has to reach the store on the
// way out for the new manager to load it.
TEST(UIManager2Coins, ReloadBeforeTheCommitKeepsThePendingGain) {
  auto engine = MakeEngine(UiWithLevels(), nlohmann::json::object(), {{"gc", 10}});
  engine->Step(kFrame, InputState{});
  Ui().AddCoin(40, true, -1);
  engine->RequestSceneReload();
  StepSeconds(*engine, 1);
  EXPECT_EQ(engine->reloadCount(), 1);
  EXPECT_EQ(Ui().coin, 50);
  EXPECT_EQ(engine->settings().GetInt("gc", 0), 50);
  EXPECT_EQ(FlyingCoins(), 0u);
}

// 1450 + 100 = 1550. The label shortens this to "1.5k", while the balance and the store keep the
// exact number.
TEST(UIManager2Coins, ShortcutBAddsAHundredAtOnce) {
  auto engine = MakeEngine(UiWithLevels(), nlohmann::json::object(), {{"gc", 1450}});
  engine->Step(kFrame, InputState{});
  InputState b;
  b.PressKey(Key::B);
  engine->Step(kFrame, b);
  EXPECT_EQ(Ui().coin, 1550);
  EXPECT_EQ(Ui().coinPanelText->text, "1.5k");
  EXPECT_EQ(engine->settings().GetInt("gc", 0), 1550);
}

// The balance stays in 0..kMaxCoins: a stored balance outside is brought
// inside, and gains at the top neither wrap nor go past it.
TEST(UIManager2Coins, BalanceStaysInItsRange) {
  constexpr int kMax = UIManager2::kMaxCoins;
  const std::pair<int, int> stored[] = {{INT32_MAX, kMax}, {INT32_MIN, 0}, {-5, 0}, {kMax - 10, kMax - 10}};
  for (const auto& [value, expected] : stored) {
    SCOPED_TRACE(value);
    auto engine = MakeEngine(UiWithLevels(), nlohmann::json::object(), {{"gc", value}});
    engine->Step(kFrame, InputState{});
    EXPECT_EQ(Ui().coin, expected);
    // The first gain is still waiting when the second arrives, so balance and both gains meet in
    // one commit. Their plain int sum would overflow.
    Ui().AddCoin(INT32_MAX, true, 1);
    Ui().AddCoin(INT32_MAX, false, -1);
    EXPECT_EQ(Ui().coin, kMax);
    EXPECT_EQ(engine->settings().GetInt("gc", 0), kMax);
    // INT32_MIN has no positive counterpart in an int, so a spend of this size can't simply be
    // negated. The second one starts from a balance of 0 and must stay there.
    Ui().AddCoin(INT32_MIN, false, -1);
    Ui().AddCoin(INT32_MIN, false, -1);
    EXPECT_EQ(Ui().coin, 0);
    EXPECT_EQ(engine->settings().GetInt("gc", 0), 0);
  }
}

// Both orders are tried, since whichever request comes first has to win. The later one must leave
// no trace: no panel, no change of game state, no second haptic pulse and no second event.
TEST(UIManager2LevelEnd, OnlyTheFirstEndRequestOfALevelCounts) {
  for (const bool successFirst : {true, false}) {
    SCOPED_TRACE(successFirst ? "success first" : "game over first");
    auto engine = MakeEngine(UiWithLevels());
    engine->Step(kFrame, InputState{});
    // Events sent while the scene started are counted apart, so that only the level's end is
    // measured.
    const size_t eventsBefore = engine->analytics().events().size();
    if (successFirst) {
      Ui().ShowSuccess(0, 0);
      Ui().ShowGameOver(0);
    } else {
      Ui().ShowGameOver(0);
      Ui().ShowSuccess(0, 0);
    }
    StepSeconds(*engine, 1);
    EXPECT_EQ(Ui().successPanel->activeSelf(), successFirst);
    EXPECT_EQ(Ui().gameOverPanel->activeSelf(), !successFirst);
    EXPECT_FALSE(Ui().gamePanel->activeSelf());
    EXPECT_EQ(LevelManagerScript::Instance->gameState,
              successFirst ? GameState::LevelCompleted : GameState::LevelFailed);
    ASSERT_EQ(engine->haptics().pulses().size(), 1u);
    EXPECT_EQ(engine->haptics().pulses()[0], successFirst ? HapticStrength::Light : HapticStrength::Heavy);
    // Either result is sent as it is decided, and only the first.
    EXPECT_EQ(engine->analytics().events().size(), eventsBefore + 1);
  }
}

TEST(UIManager2LevelEnd, SuccessPanelAppearsThroughADelayedCallAndPaysItsReward) {
  auto engine = MakeEngine(UiWithLevels(), nlohmann::json::object(), {{"gc", 5}});
  engine->Step(kFrame, InputState{});
  // Switched on by hand, so the check below can tell that ShowSuccess takes the label down.
  Ui().earrningCoinPanel->SetActive(true);
  Ui().ShowSuccess(0, 0);
  // Even a delay of 0 does not show the panel within the call; it appears on the next step.
  EXPECT_FALSE(Ui().successPanel->activeSelf());
  EXPECT_FALSE(Ui().earrningCoinPanel->activeSelf());
  engine->Step(kFrame, InputState{});
  EXPECT_TRUE(Ui().successPanel->activeSelf());
  // A reward of 0 launches no coins, and the balance stays at 5.
  EXPECT_EQ(FlyingCoins(), 0u);
  StepSeconds(*engine, 1);
  EXPECT_EQ(Ui().coin, 5);

  // The next level allows one more end; a reward is an animated gain.
  Ui().SuccessBtClick();
  EXPECT_FALSE(Ui().successPanel->activeSelf());
  EXPECT_TRUE(Ui().gamePanel->activeSelf());
  EXPECT_EQ(engine->settings().GetInt("clvl", 1), 2);
  // With a delay of 1 s the panel is still hidden at 0.9 s and shown at 1.1 s. The reward starts
  // with the panel, not with the call, and is paid within the next 0.6 s: 5 + 30 = 35.
  Ui().ShowSuccess(1, 30);
  StepSeconds(*engine, 0.9f);
  EXPECT_FALSE(Ui().successPanel->activeSelf());
  StepSeconds(*engine, 0.2f);
  EXPECT_TRUE(Ui().successPanel->activeSelf());
  EXPECT_EQ(Ui().earrningCoin->text, "+30");
  StepSeconds(*engine, 0.6f);
  EXPECT_EQ(Ui().coin, 35);
}

// The second message comes at about 1 s. The banner is still up at 2.2 s and gone at 2.6 s, so it
// stays between 1.2 and 1.6 s after the latest message. Had the first message's time gone on
// running, the banner would be down before the 2.2 s check.
TEST(UIManager2Message, ALaterMessageReplacesTheBannerAndRestartsItsTime) {
  auto engine = MakeEngine(UiWithLevels());
  engine->Step(kFrame, InputState{});
  SceneObject& panel = Ui().messagePanelAnimator->object();
  Ui().ShowMessage("3x Nice!", Rgba(0, 1, 0, 1));
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(Ui().messageText->text, "3x Nice!");
  EXPECT_EQ(Ui().messageText->color, Rgba(0, 1, 0, 1));
  EXPECT_EQ(Ui().messagePanelAnimator->lastTrigger(), "showAnim1");

  StepSeconds(*engine, 1);
  InputState c;
  c.PressKey(Key::C);
  engine->Step(kFrame, c);
  EXPECT_EQ(Ui().messageText->text, "COMBO x2");
  EXPECT_EQ(Ui().messageText->color, Rgba(1, 0, 0, 1));
  StepSeconds(*engine, 1.2f);
  EXPECT_TRUE(panel.activeSelf());
  StepSeconds(*engine, 0.4f);
  EXPECT_FALSE(panel.activeSelf());
}

TEST(UIManager2Settings, TogglesStoreAndTakeEffectAtOnceAndTheStoreOutlivesALoad) {
  auto engine = MakeEngine(UiWithLevels());
  engine->Step(kFrame, InputState{});
  Ui().SettingsBtClick();
  EXPECT_TRUE(Ui().settingsPanel->activeSelf());
  EXPECT_EQ(AnimatorOf(Ui().toggleSound).lastTrigger(), "startOn");
  EXPECT_EQ(AnimatorOf(Ui().toggleHaptic).lastTrigger(), "startOn");
  EXPECT_EQ(AnimatorOf(Ui().toggleMusic).lastTrigger(), "startOn");

  // Toggles are numbered 0 for sound, 1 for haptics and 2 for music. 7 belongs to none of them, so
  // nothing may be written.
  Ui().SettingsToggleClick(7);
  EXPECT_FALSE(engine->settings().HasKey("s_sound"));
  EXPECT_FALSE(engine->settings().HasKey("s_haptic"));
  EXPECT_FALSE(engine->settings().HasKey("s_music"));

  // Music has a switch of its own; the sound's stays as it is.
  Ui().SettingsToggleClick(2);
  EXPECT_FALSE(Ui().musicEnabled);
  // The default given here is the opposite of the expected value, so a key that was never written
  // fails the check.
  EXPECT_EQ(engine->settings().GetInt("s_music", 1), 0);
  EXPECT_EQ(AnimatorOf(Ui().toggleMusic).lastTrigger(), "off");
  EXPECT_FALSE(engine->audio().musicOn);
  EXPECT_EQ(engine->audio().listenerVolume, 1.0f);

  Ui().SettingsToggleClick(0);
  EXPECT_FALSE(Ui().soundEnabled);
  EXPECT_EQ(engine->settings().GetInt("s_sound", 1), 0);
  EXPECT_EQ(AnimatorOf(Ui().toggleSound).lastTrigger(), "off");
  EXPECT_EQ(engine->audio().listenerVolume, 0.0f);

  // Off and on again: the store must end with an explicit 1, not just with the key missing.
  Ui().SettingsToggleClick(1);
  Ui().SettingsToggleClick(1);
  EXPECT_TRUE(Ui().hapticEnabled);
  EXPECT_EQ(engine->settings().GetInt("s_haptic", 0), 1);
  EXPECT_EQ(AnimatorOf(Ui().toggleHaptic).lastTrigger(), "on");

  // The new scene has to read the stored switches and apply them to the audio again, before the
  // settings panel is opened.
  engine->RequestSceneReload();
  StepFrames(*engine, 2);
  EXPECT_EQ(engine->audio().listenerVolume, 0.0f);
  EXPECT_FALSE(engine->audio().musicOn);
  Ui().SettingsBtClick();
  // Opening the panel sets each switch straight to its state with "startOn" or "startOff"; "on"
  // and "off" belong to a click.
  EXPECT_EQ(AnimatorOf(Ui().toggleSound).lastTrigger(), "startOff");
  EXPECT_EQ(AnimatorOf(Ui().toggleMusic).lastTrigger(), "startOff");
}

TEST(UIManager2Selector, TapsOpenTheSelectorOnlyWhenFastEnough) {
  struct Case {
    int taps;
    int framesBetween;
    bool opens;
  };
  // Opening takes more than ten taps in under a second. In one frame, 11 taps open it and 10
  // don't. With 6 frames between them, 11 taps span 10 x 6 = 60 frames, a full second, which is
  // too slow.
  const Case cases[] = {
      {13, 4, true},    // 13 taps within 0.8 s
      {11, 6, false},   // 11 taps evenly over one second
      {30, 30, false},  // two per second
      {11, 0, true},   {10, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.taps) + " taps every " + std::to_string(c.framesBetween) + " frames");
    auto engine = MakeEngine(UiWithLevels());
    engine->Step(kFrame, InputState{});
    bool opened = false;
    for (int i = 0; i < c.taps; ++i) {
      if (i > 0) StepFrames(*engine, c.framesBetween);
      Ui().LevelSelectorTextClick();
      // Looked at after every tap, so an opening partway through the run is noticed too.
      opened = opened || Ui().levelSelector->activeSelf();
    }
    EXPECT_EQ(opened, c.opens);
  }
}

TEST(UIManager2Selector, OptionsNameEveryLevelAndTheChoiceStartsIt) {
  auto engine = MakeEngine(UiWithLevels(4));
  engine->Step(kFrame, InputState{});
  for (int i = 0; i < 13; ++i) Ui().LevelSelectorTextClick();
  ASSERT_TRUE(Ui().levelSelector->activeSelf());
  Dropdown& dropdown = *Ui().levelSelector->GetComponentInChildren<Dropdown>();
  EXPECT_EQ(dropdown.options, (std::vector<std::string>{"1LEVEL", "2LEVEL", "3LEVEL", "4LEVEL"}));

  // The dropdown counts from zero while levels count from one: value 2 is "3LEVEL", and level 3's
  // root becomes the active one.
  dropdown.value = 2;
  Ui().LevelSelectorSelect();
  EXPECT_FALSE(Ui().levelSelector->activeSelf());
  EXPECT_EQ(LevelManagerScript::Instance->currentLvl, 3);
  EXPECT_EQ(ActiveRoot(), 3);
}

TEST(UIManager2Labels, LevelTextMovesLeftAndPause) {
  auto engine = MakeEngine(UiWithLevels());
  engine->Step(kFrame, InputState{});
  Ui().SetLevelText(7);
  EXPECT_EQ(Ui().levelText->text, "Lv 7");
  // A negative count is shown as it is, not raised to 0.
  Ui().SetMovesLeft(-2);
  EXPECT_EQ(Ui().movesLeftCount->text, "-2");
  InputState space;
  space.PressKey(Key::Space);
  engine->Step(kFrame, space);
  EXPECT_EQ(engine->pauseRequests(), 1);
}

}  // namespace
}  // namespace sw::test
