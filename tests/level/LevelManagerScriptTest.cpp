/*
 * Builds small scenes with a level manager and checks which level root is active, what is stored
 * under "clvl", and which log lines, events and reloads result. Creating the engine already loads
 * the stored level and the remote values, while the first Step starts the level; tests of parsed
 * values therefore need no Step. Three numberings meet here: currentLvl is the player's number
 * from 1, realLvl an index from 0 into levelOrder, and the entries of that order are root numbers
 * from 1. A win moves on at once, but a reload it asks for happens in the next Step, and the
 * reloaded scene starts its level in the Step after that.
 */
#include "core/AnalyticsService.h"
#include "core/HapticDevice.h"
#include "core/Scene.h"
#include "core/SettingsStore.h"
#include "level/LevelManagerScript.h"

#include <gtest/gtest.h>

#include "support/UiTestScene.h"

namespace sw::test {
namespace {

using GameState = LevelManagerScript::GameState;

// Captures by copy because the returned factory runs after this function has ended, when
// references to its parameters would dangle.
SceneFactory Levels(int count, int loopStartingLevel) {
  return [=](Scene& s) {
    AddUiManager(s);
    AddLevelManager(s, count, loopStartingLevel);
  };
}

// Reads the static Instance on each call, so checks made after a reload do not rest on a reference
// taken before it.
LevelManagerScript& Manager() {
  return *LevelManagerScript::Instance;
}

// Wins the running level the way a player does: the success panel, then its button.
void WinLevel(Engine& engine) {
  UIManager2::Instance->ShowSuccess(0, 0);
  engine.Step(kFrame, InputState{});
  // A failed ASSERT leaves only this helper, not the calling test, which then goes on without the
  // button having been clicked.
  ASSERT_TRUE(UIManager2::Instance->successPanel->activeSelf());
  UIManager2::Instance->SuccessBtClick();
}

// Follows two full passes of ten levels with loop start 1. The first pass plays roots 1 to 10;
// later passes play the nine entries 2 to 10, with a reload each time the last entry is reached.
TEST(LevelManagerWorkedExample, TenLevelsLoopFromTheSecondAndReloadAtTheLastEntry) {
  auto engine = MakeEngine(Levels(10, 1));
  engine->Step(kFrame, InputState{});

  for (int level = 1; level <= 9; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Manager().currentLvl, level);
    // While the full order is in place, the index is simply the level number less one.
    EXPECT_EQ(Manager().realLvl, level - 1);
    EXPECT_EQ(ActiveRoot(), level);
    WinLevel(*engine);
    EXPECT_EQ(engine->settings().GetInt("clvl", 1), level + 1);
  }
  // Level 10 reaches the end of the first pass: entry 1 leaves the order and
  // the scene reloads after this frame.
  EXPECT_EQ(Manager().levelOrder(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // Level 10 was due at index 9 of the full order. With entry 1 gone, root 10 sits at index 8 of
  // the nine that remain.
  EXPECT_EQ(Manager().realLvl, 8);
  EXPECT_EQ(engine->log().Count("RESTART SCENE"), 1u);
  EXPECT_EQ(engine->reloadCount(), 0);
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(engine->reloadCount(), 1);

  // After the reload the loop entry happens on load and level 10 plays root 10.
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(Manager().levelOrder().size(), 9u);
  // The default order keeps all ten entries, since the level selector offers its options from it;
  // only the playing order is shortened.
  EXPECT_EQ(Manager().levelOrderDefault.size(), 10u);
  EXPECT_EQ(Manager().currentLvl, 10);
  EXPECT_EQ(Manager().realLvl, 8);
  EXPECT_EQ(ActiveRoot(), 10);
  // Level 10 still stands on the last entry after the reload. These idle frames show that loading
  // there does not ask for another reload, which would otherwise repeat without end.
  StepFrames(*engine, 5);
  EXPECT_EQ(engine->reloadCount(), 1);

  // The second pass starts at the front of {2..10}: level 11 plays root 2 and level 18 plays root
  // 9. None of them is the last entry, so the reload count stays at 1.
  for (int level = 11; level <= 18; ++level) {
    WinLevel(*engine);
    SCOPED_TRACE(level);
    EXPECT_EQ(Manager().currentLvl, level);
    EXPECT_EQ(ActiveRoot(), level - 9);
    engine->Step(kFrame, InputState{});
    EXPECT_EQ(engine->reloadCount(), 1);
  }
  // Level 19 lands on index 8 again, the last entry, which brings the second reload.
  WinLevel(*engine);
  EXPECT_EQ(Manager().realLvl, 8);
  EXPECT_EQ(ActiveRoot(), 10);
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(engine->reloadCount(), 2);

  // Level 10 is started twice: once by the win of level 9 and once more by the scene that the
  // reload builds.
  EXPECT_EQ(engine->log().Count("Level started:10"), 2u);
  EXPECT_TRUE(engine->log().Contains("Level completed:9"));
  const auto& events = engine->analytics().events();
  // The event list outlives the reloads: its first entry is still the start of level 1.
  EXPECT_EQ(events.front(), (AnalyticsEvent{AnalyticsEventType::LevelStarted, 1}));
  EXPECT_NE(std::find(events.begin(), events.end(), AnalyticsEvent{AnalyticsEventType::LevelCompleted, 9}),
            events.end());
}

// With loop start 0 no entry leaves the order, so level 11 wraps from index 9 back to index 0, and
// the end of the pass needs no reload.
TEST(LevelManagerWorkedExample, WithoutLoopStartLevelElevenPlaysRootOne) {
  auto engine = MakeEngine(Levels(10, 0), nlohmann::json::object(), {{"clvl", 10}});
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(ActiveRoot(), 10);
  EXPECT_EQ(Manager().levelOrder().size(), 10u);
  WinLevel(*engine);
  EXPECT_EQ(Manager().currentLvl, 11);
  EXPECT_EQ(ActiveRoot(), 1);
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(engine->reloadCount(), 0);
}

// A stored level 10 with loop start 2 drops entries 1 and 2 while loading, so root 10 moves to
// index 7 of eight. As the shortening is done before the level starts, no reload follows.
TEST(LevelManagerLoad, StoredLevelAtTheEndOfTheOrderLoopsOnLoadWithoutReloading) {
  auto engine = MakeEngine(Levels(10, 2), nlohmann::json::object(), {{"clvl", 10}});
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(Manager().levelOrder(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(Manager().realLvl, 7);
  EXPECT_EQ(ActiveRoot(), 10);
  StepFrames(*engine, 3);
  EXPECT_EQ(engine->reloadCount(), 0);
  EXPECT_TRUE(engine->log().Contains("Level started:10"));
  EXPECT_EQ(UIManager2::Instance->levelText->text, "Lv 10");
}

// Level numbers start at 1, so a stored 0 is raised to 1 instead of giving an index below the
// order.
TEST(LevelManagerLoad, DamagedStoredLevelPlaysLevelOne) {
  auto engine = MakeEngine(Levels(4, 1), nlohmann::json::object(), {{"clvl", 0}});
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(Manager().currentLvl, 1);
  EXPECT_EQ(ActiveRoot(), 1);
}

// One "levelorder" text with the number of roots, the loop start and the order expected from it.
struct OrderCase {
  int levels;
  int loop;
  const char* text;
  std::vector<int> order;
};

// Entries that are empty, not whole numbers, or outside 1 to the number of roots are dropped, and
// the rest keep their sequence. In "3,1,,9,2" with five roots, the gap and the 9 go, leaving {3,
// 1, 2}. Spaces around an entry and a leading plus are accepted, repeated entries stay, and an
// empty text gives the full order.
TEST(LevelManagerRemote, LevelOrderParsing) {
  const OrderCase cases[] = {
      {4, 1, "", {1, 2, 3, 4}},
      {5, 1, "3,1,,9,2", {3, 1, 2}},
      {4, 0, "2,abc,5", {2}},
      {5, 1, "2,abc,5", {2, 5}},
      {5, 1, " 4 ,+2,\t1\n", {4, 2, 1}},
      {5, 0, "-1,0,1 2,3.0,99999999999,2", {2}},
      {5, 0, "5,5,5", {5, 5, 5}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto engine = MakeEngine(Levels(c.levels, c.loop), {{"levelorder", c.text}});
    EXPECT_EQ(Manager().lvlConfig, c.text);
    EXPECT_EQ(Manager().levelOrder(), c.order);
    EXPECT_EQ(Manager().levelOrderDefault, c.order);
    // The total counts the entries of the order, not the roots in the scene: "2,abc,5" with four
    // roots gives 1.
    EXPECT_EQ(Manager().totalLevelCount(), static_cast<int>(c.order.size()));
    EXPECT_EQ(LinesStartingWith(engine->log(), "Level order unusable"), 0u);
  }
}

// A text or loop start that cannot be used as given, with the loop start expected after the
// fallback.
struct FallbackCase {
  int levels;
  int loop;
  const char* text;
  int loopAfter;
};

// An order with no usable entry, or too short for the loop start, plays the
// full order with a loop start that fits.
TEST(LevelManagerRemote, UnusableOrderFallsBackToTheFullOrder) {
  // The loop start must stay below the length of the order, or shortening would leave nothing to
  // play. "2" yields one entry, too few for loop start 1. With four roots, loop starts 6 and 4
  // both come down to 3, even where the text itself lists all four levels.
  const FallbackCase cases[] = {
      {4, 1, "x,0,7,", 1},
      {4, 1, "2", 1},
      {4, 6, "", 3},
      {4, 4, "1,2,3,4", 3},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto engine = MakeEngine(Levels(c.levels, c.loop), {{"levelorder", c.text}});
    EXPECT_EQ(Manager().levelOrder(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Manager().loopStartingLevel, c.loopAfter);
    EXPECT_EQ(LinesStartingWith(engine->log(), "Level order unusable"), 1u);
    EXPECT_TRUE(engine->log().Contains("Level order unusable: playing levels 1..4 with loop start " +
                                       std::to_string(c.loopAfter)));
  }
}

// With no roots the remote entries 1 and 2 match nothing. The index stays at -1, the message is
// logged once rather than every frame, and the game panel still opens.
TEST(LevelManagerRemote, ASceneWithoutLevelRootsStartsNothing) {
  auto engine = MakeEngine(Levels(0, 1), {{"levelorder", "1,2"}});
  StepFrames(*engine, 3);
  EXPECT_TRUE(Manager().levelOrder().empty());
  EXPECT_EQ(Manager().realLvl, -1);
  EXPECT_EQ(engine->log().Count("No level to start: the scene has no level roots"), 1u);
  EXPECT_TRUE(UIManager2::Instance->gamePanel->activeSelf());
}

// Three roots allow a loop start of at most 2, so the order shrinks to {3} and root 3 plays from
// level 3 onward.
TEST(LevelManagerRemote, OversizedLoopStartStillPlaysEveryLevelNumber) {
  auto engine = MakeEngine(Levels(3, 5));
  engine->Step(kFrame, InputState{});
  for (int level = 2; level <= 6; ++level) {
    SCOPED_TRACE(level);
    WinLevel(*engine);
    // Two frames are needed: the first carries out a reload if the win asked for one, the second
    // starts the level in the new scene.
    engine->Step(kFrame, InputState{});
    engine->Step(kFrame, InputState{});
    EXPECT_EQ(Manager().currentLvl, level);
    EXPECT_EQ(ActiveRoot(), level < 3 ? level : 3);
  }
}

struct MoveCase {
  const char* text;
  std::vector<int> counts;
};

// Unlike in the level order, an unreadable or empty entry keeps its place as 0, so later levels
// keep their values. Entries of -100 or less are removed and pull the following ones forward: in
// "0,-2,x,-100,5" the 5 becomes the value of level 4. An empty text gives one 0 per level.
TEST(LevelManagerRemote, MoveAdditionParsing) {
  const MoveCase cases[] = {
      {"", {0, 0, 0, 0}},
      {"0,-2,x,-100,5", {0, -2, 0, 5}},
      {"3,,-100,-99", {3, 0, -99}},
      {" -7 , +4,-1000", {-7, 4}},
      {"-100", {}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto engine = MakeEngine(Levels(4, 1), {{"move_counts_add", c.text}});
    EXPECT_EQ(Manager().moveCounts(), c.counts);
  }
}

struct MoveCountCase {
  const char* text;
  int level;
  int expected;
};

// The lookup uses the level number less one, not the index into the order. Level 6 with four roots
// therefore reads the sixth entry, and a level past the end of the list gets 0. In "3,,-100,-99"
// the removed -100 makes -99 the value of level 3.
TEST(LevelManagerRemote, GetMoveCountFollowsThePlayerFacingLevel) {
  const MoveCountCase cases[] = {
      {"3,,-100,-99", 1, 3}, {"3,,-100,-99", 2, 0}, {"3,,-100,-99", 3, -99},
      {"3,,-100,-99", 4, 0}, {"-100", 1, 0},        {"", 2, 0},
      {"1,2,3,4,5,6", 6, 6},
  };
  for (const MoveCountCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " level " + std::to_string(c.level));
    auto engine = MakeEngine(Levels(4, 1), {{"move_counts_add", c.text}}, {{"clvl", c.level}});
    EXPECT_EQ(Manager().GetMoveCount(), c.expected);
  }
}

TEST(LevelManagerRemote, TuningValuesAndDefaults) {
  {
    // The inner block ends this engine before the next one is made, because both are reached
    // through the same static instances.
    auto engine = MakeEngine(Levels(2, 1));
    EXPECT_TRUE(Manager().moveEnabled);
    EXPECT_EQ(Manager().hintPrice, 100);
    EXPECT_EQ(UIManager2::Instance->hintPrice->text, "100");
  }
  auto engine = MakeEngine(Levels(2, 1), {{"move_enabled", false}, {"hint_price", 250}});
  EXPECT_FALSE(Manager().moveEnabled);
  EXPECT_EQ(Manager().hintPrice, 250);
  EXPECT_EQ(UIManager2::Instance->hintPrice->text, "250");
}

// Remote-configuration services deliver values as texts.
TEST(LevelManagerRemote, TuningValuesAsTexts) {
  auto engine = MakeEngine(Levels(2, 1), {{"move_enabled", "false"}, {"hint_price", "40"}});
  EXPECT_FALSE(Manager().moveEnabled);
  EXPECT_EQ(Manager().hintPrice, 40);
  EXPECT_EQ(LinesStartingWith(engine->log(), "Remote value"), 0u);
}

// Remote values and stored settings for one engine, with the level, hint price and move additions
// expected after clamping.
struct RangeCase {
  nlohmann::json remote;
  std::map<std::string, int> stored;
  int level;
  int hintPrice;
  std::vector<int> moveCounts;
};

// Stored and remote numbers are brought into the ranges a player can reach.
TEST(LevelManagerRemote, NumbersOutsideTheirRangesAreClamped) {
  constexpr int kMax = LevelManagerScript::kMaxLevel;
  const RangeCase cases[] = {
      {{{"hint_price", INT32_MIN}}, {}, 1, 0, {0, 0}},
      {{{"hint_price", -5}}, {}, 1, 0, {0, 0}},
      {{{"hint_price", INT32_MAX}}, {}, 1, LevelManagerScript::kMaxHintPrice, {0, 0}},
      {{{"move_counts_add", "2147483647,5"}}, {}, 1, 100, {LevelManagerScript::kMaxMoveAddition, 5}},
      {nlohmann::json::object(), {{"clvl", INT32_MAX}}, kMax, 100, {0, 0}},
      {nlohmann::json::object(), {{"clvl", INT32_MIN}}, 1, 100, {0, 0}},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.remote.dump());
    auto engine = MakeEngine(Levels(2, 1), c.remote, c.stored);
    EXPECT_EQ(Manager().currentLvl, c.level);
    EXPECT_EQ(Manager().hintPrice, c.hintPrice);
    EXPECT_EQ(Manager().moveCounts(), c.moveCounts);
  }
}

// At the top of the range a win neither wraps the stored level nor the
// level text round to negative numbers.
TEST(LevelManagerLoad, WinningAtTheLastLevelNumberStaysThere) {
  auto engine = MakeEngine(Levels(4, 1), nlohmann::json::object(), {{"clvl", INT32_MAX}});
  engine->Step(kFrame, InputState{});
  const int top = LevelManagerScript::kMaxLevel;
  EXPECT_EQ(UIManager2::Instance->levelText->text, "Lv " + std::to_string(top));
  WinLevel(*engine);
  EXPECT_EQ(engine->settings().GetInt("clvl", 1), top);
  EXPECT_EQ(Manager().currentLvl, top);
  EXPECT_EQ(UIManager2::Instance->levelText->text, "Lv " + std::to_string(top));
  // Moving on directly, without a recorded win, must stop at the same limit.
  Manager().NextLevel();
  EXPECT_EQ(Manager().currentLvl, top);
}

// The scene adds the UI manager first so the level manager's creation finds
// it; in the other order the price is written when the levels start.
TEST(LevelManagerCreation, HintPriceLabelInBothCreationOrders) {
  const nlohmann::json remote = {{"hint_price", 250}};
  {
    auto engine = MakeEngine(Levels(2, 1), remote);
    EXPECT_EQ(UIManager2::Instance->hintPrice->text, "250");
    EXPECT_EQ(LinesStartingWith(engine->log(), "UIManager2 is not registered"), 0u);
  }
  auto engine = MakeEngine(
      [](Scene& s) {
        AddLevelManager(s, 2, 1);
        AddUiManager(s);
      },
      remote);
  EXPECT_EQ(UIManager2::Instance->hintPrice->text, "");
  EXPECT_EQ(engine->log().Count(
                "UIManager2 is not registered yet: the hint price is written when the levels start"),
            1u);
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(UIManager2::Instance->hintPrice->text, "250");
  EXPECT_EQ(ActiveRoot(), 1);
}

// Creation loads the level number but leaves every root inactive and the index at -1; the first
// frame activates the root, writes the label and sends one start event.
TEST(LevelManagerCreation, EveryRootStartsInactiveUntilTheFirstStart) {
  auto engine = MakeEngine(Levels(3, 1), nlohmann::json::object(), {{"clvl", 2}});
  EXPECT_EQ(ActiveRoot(), 0);
  EXPECT_EQ(Manager().realLvl, -1);
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(ActiveRoot(), 2);
  EXPECT_TRUE(UIManager2::Instance->gamePanel->activeSelf());
  EXPECT_EQ(UIManager2::Instance->levelText->text, "Lv 2");
  EXPECT_EQ(engine->log().Count("Level started:2"), 1u);
  EXPECT_EQ(engine->analytics().events(),
            (std::vector<AnalyticsEvent>{{AnalyticsEventType::LevelStarted, 2}}));
}

TEST(LevelManagerEnvironments, SharedEnvironmentsAreListedOnceAndShownWithTheirLevel) {
  auto engine = MakeEngine([](Scene& s) {
    AddUiManager(s);
    SceneObject& city = s.CreateObject("City");
    SceneObject& beach = s.CreateObject("Beach");
    // Levels 1 and 2 share one environment, level 3 has its own and level 4 has none, so the list
    // holds two objects for four levels.
    AddLevelManager(s, 4, 1, [&](Scene&, SceneObject& root, int level) {
      if (level <= 2) root.GetComponent<LevelScript>()->environment = city;
      if (level == 3) root.GetComponent<LevelScript>()->environment = beach;
    });
  });
  const auto& envs = Manager().environmentList();
  ASSERT_EQ(envs.size(), 2u);
  EXPECT_EQ(envs[0]->name, "City");
  EXPECT_FALSE(envs[0]->activeSelf());

  engine->Step(kFrame, InputState{});
  const std::pair<bool, bool> expected[] = {{true, false}, {true, false}, {false, true}, {false, false}};
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(ActiveRoot(), level);
    EXPECT_EQ(envs[0]->activeSelf(), expected[level - 1].first);
    EXPECT_EQ(envs[1]->activeSelf(), expected[level - 1].second);
    // The win of level 3 asks for a reload, as level 4 is the last entry. No frame is stepped
    // after it, so envs still refers to the list of the running scene.
    if (level < 4) WinLevel(*engine);
  }
}

TEST(LevelManagerShortcut, XWinsOnceWithoutCoins) {
  auto engine = MakeEngine(Levels(3, 1), nlohmann::json::object(), {{"gc", 40}});
  engine->Step(kFrame, InputState{});
  InputState x;
  x.PressKey(Key::X);
  engine->Step(kFrame, x);
  EXPECT_TRUE(UIManager2::Instance->successPanel->activeSelf());
  EXPECT_EQ(Manager().gameState, GameState::LevelCompleted);
  EXPECT_EQ(engine->haptics().pulses().size(), 1u);
  // The same key press arrives again after the win; the single pulse and the unchanged 40 coins
  // show that it is not counted twice.
  engine->Step(kFrame, x);
  StepFrames(*engine, 60);
  EXPECT_EQ(engine->haptics().pulses().size(), 1u);
  EXPECT_EQ(UIManager2::Instance->coin, 40);
}

TEST(LevelManagerRestart, FailedLevelIsReplayedAfterTheReload) {
  auto engine = MakeEngine(Levels(5, 1), nlohmann::json::object(), {{"clvl", 3}});
  engine->Step(kFrame, InputState{});
  UIManager2::Instance->ShowGameOver(0);
  engine->Step(kFrame, InputState{});
  EXPECT_TRUE(UIManager2::Instance->gameOverPanel->activeSelf());
  EXPECT_EQ(engine->analytics().events().back(), (AnalyticsEvent{AnalyticsEventType::LevelFailed, 3}));

  UIManager2::Instance->RestartBtClick();
  // The first frame reloads the scene and the second starts level 3 again. "RESTART SCENE" belongs
  // to the reload at the end of a pass, so it must not appear here.
  StepFrames(*engine, 2);
  EXPECT_EQ(engine->reloadCount(), 1);
  EXPECT_EQ(Manager().currentLvl, 3);
  EXPECT_EQ(ActiveRoot(), 3);
  EXPECT_EQ(Manager().gameState, GameState::LevelStarted);
  EXPECT_FALSE(engine->log().Contains("RESTART SCENE"));
}

// Past the loop point a level's number and its place in the order differ
// (five levels looping from the second: level 7 plays root 3): the result
// events and the stored progress carry the number the player sees.
TEST(LevelManagerResult, EventsPastTheLoopPointCarryTheLevelNumber) {
  const struct {
    int level;
    int root;
  } cases[] = {{3, 3}, {7, 3}, {12, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    for (const bool won : {false, true}) {
      auto engine = MakeEngine(Levels(5, 1), nlohmann::json::object(), {{"clvl", c.level}});
      engine->Step(kFrame, InputState{});
      ASSERT_EQ(ActiveRoot(), c.root);
      if (won)
        UIManager2::Instance->ShowSuccess(0, 0);
      else
        UIManager2::Instance->ShowGameOver(0);
      const AnalyticsEventType type =
          won ? AnalyticsEventType::LevelCompleted : AnalyticsEventType::LevelFailed;
      EXPECT_EQ(engine->analytics().events().back(), (AnalyticsEvent{type, c.level}));
      // A win stores the following level at once, before the success button is clicked; a loss
      // leaves the stored level as it was.
      EXPECT_EQ(engine->settings().GetInt("clvl", 0), won ? c.level + 1 : c.level);
      EXPECT_EQ(Manager().result().level, c.level);
      EXPECT_EQ(Manager().result().outcome, won ? Outcome::Won : Outcome::Lost);
    }
  }
}

// The result is announced once, as it is recorded: the other result and a
// second call change nothing, and the next level starts undecided.
TEST(LevelManagerResult, TheFirstResultOfALevelIsAnnouncedOnce) {
  auto engine = MakeEngine(Levels(5, 1), nlohmann::json::object(), {{"clvl", 2}});
  engine->Step(kFrame, InputState{});
  std::vector<LevelRecord> announced;
  Manager().resultDecided.Connect(*UIManager2::Instance,
                                  [&](const LevelRecord& r) { announced.push_back(r); });
  EXPECT_TRUE(Manager().LevelFailed());
  // The return value tells whether the call decided the level. After the loss a win is refused, so
  // the stored level stays at 2.
  EXPECT_FALSE(Manager().LevelCompleted());
  EXPECT_FALSE(Manager().LevelFailed());
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0].level, 2);
  EXPECT_EQ(announced[0].outcome, Outcome::Lost);
  EXPECT_EQ(Manager().gameState, GameState::LevelFailed);
  EXPECT_EQ(engine->settings().GetInt("clvl", 0), 2);

  Manager().StartLevel(3, false);
  EXPECT_FALSE(Manager().ResultDecided());
  EXPECT_EQ(Manager().gameState, GameState::LevelStarted);
  EXPECT_TRUE(Manager().LevelCompleted());
  ASSERT_EQ(announced.size(), 2u);
  EXPECT_EQ(announced[1].level, 3);
  EXPECT_EQ(announced[1].outcome, Outcome::Won);
  EXPECT_EQ(engine->settings().GetInt("clvl", 0), 4);
}

// Options count from 0, so option 3 plays level 4. Six levels give options 0 to 5, and option 6 is
// ignored, leaving level 4 running.
TEST(LevelManagerSelector, OptionPlaysItsLevelWithoutStoringIt) {
  auto engine = MakeEngine(Levels(6, 1));
  engine->Step(kFrame, InputState{});
  Manager().LevelSelectorSelected(3);
  EXPECT_EQ(Manager().currentLvl, 4);
  EXPECT_EQ(ActiveRoot(), 4);
  EXPECT_FALSE(engine->settings().HasKey("clvl"));

  Manager().LevelSelectorSelected(6);
  EXPECT_EQ(Manager().currentLvl, 4);
  EXPECT_EQ(ActiveRoot(), 4);
}

// After the loop on load the order is 3..10; the options of the default
// order past its end still reach their own roots.
TEST(LevelManagerSelector, LevelPastTheEndOfTheShortenedOrderMapsOntoAValidRoot) {
  auto engine = MakeEngine(Levels(10, 2), nlohmann::json::object(), {{"clvl", 10}});
  engine->Step(kFrame, InputState{});
  Manager().LevelSelectorSelected(8);
  EXPECT_EQ(Manager().currentLvl, 9);
  // Level 9 plays root 9, which is index 6 in {3..10}. It is not the last entry, so no reload
  // follows, unlike option 9 below, which reaches root 10 at the end.
  EXPECT_EQ(Manager().realLvl, 6);
  EXPECT_EQ(ActiveRoot(), 9);
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(engine->reloadCount(), 0);

  Manager().LevelSelectorSelected(9);
  EXPECT_EQ(ActiveRoot(), 10);
  engine->Step(kFrame, InputState{});
  EXPECT_EQ(engine->reloadCount(), 1);
}

// Five entries remain after loading, and option 4 selects level 5, a number equal to that length.
// It lands on the last entry, root 10, but the order must keep its five entries: dropping another
// five would empty it.
TEST(LevelManagerSelector, ChoosingTheShortenedLengthDoesNotShortenTheOrderAgain) {
  auto engine = MakeEngine(Levels(10, 5), nlohmann::json::object(), {{"clvl", 10}});
  engine->Step(kFrame, InputState{});
  ASSERT_EQ(Manager().levelOrder(), (std::vector<int>{6, 7, 8, 9, 10}));
  Manager().LevelSelectorSelected(4);
  EXPECT_EQ(Manager().levelOrder().size(), 5u);
  EXPECT_EQ(Manager().currentLvl, 5);
  EXPECT_EQ(ActiveRoot(), 10);
}

}  // namespace
}  // namespace sw::test
