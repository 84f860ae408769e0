#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "assembly/SceneLayout.h"
#include "content/LevelAnalysis.h"
#include "core/Camera.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "frontend/Autoplayer.h"
#include "frontend/GameLaunch.h"
#include "keyboard/KeyScript.h"
#include "play/GameScript.h"
#include "presentation/Controller.h"
#include "presentation/OpeningFlightScript.h"
#include "presentation/TriggerInfoScript.h"
#include "presentation/TutorialHandScript.h"
#include "ui/InterfaceText.h"
#include "ui/LessonTip.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using nlohmann::json;

std::shared_ptr<GameContent> FlightLevel() {
  auto c = OneLevel({{"PEAR", "FIG"}, {"PEAR", "FIG"}, {"LIME", "KIWI"}});
  c->EditLevel(0).cameraFocus = CameraFocusDef{{0, 2}, 0.5f};
  return c;
}

// Once, half a second after the start, the camera leaves the keyboard for
// the shelves and comes back; the keyboard stays on the counter meanwhile,
// so the keys that land during the flight sit in their slots.
TEST(Lessons, TheCameraLooksOverTheShelvesOnceAndComesBack) {
  ScriptedGame game(FlightLevel());
  game.Run("frames 2\n");
  SceneObject& cam = game.engine().scene().mainCamera()->object();
  // Where the camera's fit framed this level for the screen.
  const Vec3 start = cam.position();
  game.Run("seconds 0.4\n");
  EXPECT_LT(Distance(cam.position(), start), 1e-3f);

  float farthest = 0;
  for (int i = 0; i < 60 * 4; ++i) {
    game.Run("frames 1\n");
    farthest = std::max(farthest, Distance(cam.position(), start));
    SceneObject* keyboard = nullptr;
    for (SceneObject* c : cam.children())
      if (c->name == "Keyboard") keyboard = c;
    ASSERT_NE(keyboard, nullptr);
    EXPECT_LT(Distance(keyboard->position(), Vec3{0, 0, 0}), 1e-3f);
  }
  EXPECT_GT(farthest, 2.0f);
  EXPECT_LT(Distance(cam.position(), start), 1e-3f);
  const auto* flight = cam.GetComponent<OpeningFlightScript>();
  ASSERT_NE(flight, nullptr);
  EXPECT_FALSE(flight->pending());
  for (const auto& key : GameScript::Instance->keyList) {
    if (!key || key->isEnter) continue;
    const Vec3 slot = layout::SlotPosition(key->grdiIndex);
    EXPECT_LT(std::abs(key->object().position().x - slot.x), 0.8f) << key->letter;
    EXPECT_LT(std::abs(key->object().position().z - slot.z), 0.6f) << key->letter;
  }

  game.Run("seconds 4\n");
  EXPECT_LT(Distance(cam.position(), start), 1e-3f);  // once only
}

// The autoplayer, like a player, waits for the camera and wins.
TEST(Lessons, ALevelWithAFlightIsWonByTheAutoplayer) {
  LaunchOptions o;
  o.memorySettings = true;
  std::vector<std::string> errors;
  const LevelResult r = AutoplayLevel(o, FlightLevel(), 1, 0, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(r.won) << r.ToJson().dump();
  EXPECT_EQ(r.movesUsed, 4);
}

std::vector<TutorialHandScript*> Hands(ScriptedGame& game) {
  std::vector<TutorialHandScript*> hands;
  Scene& scene = game.engine().scene();
  for (size_t i = 0; i < scene.componentCount(); ++i)
    if (auto* h = dynamic_cast<TutorialHandScript*>(scene.componentAt(i))) hands.push_back(h);
  return hands;
}

// A lesson of two steps: the first hand shows until the screen has been
// touched long enough, then the second takes its place.
TEST(Lessons, TheStepsOfALessonFollowEachOther) {
  auto c = OneLevel({{"PEAR", "FIG"}, {"PEAR", "KIWI"}}, 3, 2, 1);
  HandStepDef sweep;
  sweep.gesture = 3;
  sweep.at = {PlaceDef::Kind::Slot, 0};
  sweep.to = {PlaceDef::Kind::Slot, 1};
  sweep.holdTime = 0.2f;
  HandStepDef tap;
  tap.gesture = 1;
  tap.at = {PlaceDef::Kind::Enter, 0};
  c->EditLevel(0).tutorialHands = {sweep, tap};
  ScriptedGame game(c, {{"gc", 500}, {"clvl", 2}});
  game.Run("seconds 1\n");
  const auto hands = Hands(game);
  ASSERT_EQ(hands.size(), 2u);
  EXPECT_TRUE(hands[0]->object().activeInHierarchy());
  EXPECT_FALSE(hands[1]->object().activeInHierarchy());
  EXPECT_EQ(hands[0]->nextTutorial.get(), hands[1]);
  EXPECT_EQ(hands[0]->mode, TutorialHandScript::Mode::PointsSweep);

  // The sweep runs between the two slots as the camera sees them, in front
  // of the word of the wide key over them.
  Camera& camera = *game.engine().scene().mainCamera();
  const Vec3 a = camera.WorldToScreenPoint(layout::SlotPosition(0));
  const Vec3 b = camera.WorldToScreenPoint(layout::SlotPosition(1));
  const KeyScript* key = nullptr;
  for (const auto& k : GameScript::Instance->keyList)
    if (k && !k->isEnter && k->grdiIndex == 0) key = k.get();
  ASSERT_NE(key, nullptr);
  const Vec3 word = camera.WorldToScreenPoint(key->HomePosition() + Vec3{0, key->CapSize().y / 2, 0});
  for (const SceneObject* point : {hands[0]->p0.get(), hands[0]->p1.get()}) {
    ASSERT_NE(point, nullptr);
    EXPECT_LT(camera.WorldToScreenPoint(point->position()).y, word.y - 10)
        << "not in front of the key's word";
  }
  float left = 1e9f, right = -1e9f;
  for (int i = 0; i < 60; ++i) {
    game.Run("frames 1\n");
    const Vec3 s = camera.WorldToScreenPoint(hands[0]->object().position());
    left = std::min(left, s.x);
    right = std::max(right, s.x);
  }
  EXPECT_NEAR(left, a.x, 40);
  EXPECT_NEAR(right, b.x, 40);

  // The interface's own hand leaves the hint button alone on such a level.
  EXPECT_FALSE(UIManager2::Instance->tutorialHand->object().parent()->activeSelf());

  game.Run("hold 540 300 20\nframes 2\n");
  EXPECT_FALSE(hands[0]->object().activeInHierarchy());
  EXPECT_TRUE(hands[1]->object().activeInHierarchy());
  EXPECT_EQ(hands[1]->mode, TutorialHandScript::Mode::TapAndHold);
  const Vec3 enter = camera.WorldToScreenPoint(hands[1]->p0->position());
  const Vec3 hand = camera.WorldToScreenPoint(hands[1]->object().position());
  EXPECT_NEAR(hand.x, enter.x, 2);
  EXPECT_NEAR(hand.y, enter.y, 2);
  game.Run("hold 540 300 20\nframes 2\n");
  EXPECT_FALSE(hands[1]->object().activeInHierarchy());
}

// A hand pointing at the hint button touches the button's lower part, the
// hand below it in sight.
TEST(Lessons, AHandCanPointAtTheHintButton) {
  auto c = OneLevel({{"PEAR", "FIG"}, {"PEAR", "KIWI"}});
  HandStepDef step;
  step.gesture = 0;
  step.at = {PlaceDef::Kind::Hint, 0};
  c->EditLevel(0).tutorialHands = {step};
  ScriptedGame game(c);
  game.Run("seconds 1\n");
  const auto hands = Hands(game);
  ASSERT_EQ(hands.size(), 1u);
  Camera& camera = *game.engine().scene().mainCamera();
  const Vec3 seen = camera.WorldToScreenPoint(hands[0]->object().position());
  const Vec3 button = UIManager2::Instance->HintBt->position();
  const float half = UIManager2::Instance->HintBt->GetComponent<Image>()->size.y / 2;
  EXPECT_NEAR(seen.x, button.x, 2);
  EXPECT_LT(seen.y, button.y - half / 2);
  EXPECT_GT(seen.y, button.y - half);
}

// The swipe settings and trigger markers a level carries are in its scene,
// with the values of the level file, for whatever uses them.
TEST(Lessons, SwipeSettingsAndTriggerMarkersComeFromTheLevel) {
  auto c = OneLevel({{"PEAR", "FIG"}, {"PEAR", "KIWI"}});
  c->EditLevel(0).swipe = SwipeDef{4.5f, 80, 0.02f, true};
  TriggerDef t;
  t.type = 4;
  t.shelf = 1;
  t.enterData = 7;
  t.text = "SALE";
  t.hideOnEnter = true;
  c->EditLevel(0).triggers = {t};
  ScriptedGame game(c);
  game.Run("frames 2\n");
  ASSERT_TRUE(Controller::Instance);
  EXPECT_FLOAT_EQ(Controller::Instance->speed, 4.5f);
  EXPECT_FLOAT_EQ(Controller::Instance->limitVal, 80);
  EXPECT_TRUE(Controller::Instance->limitVals);
  EXPECT_TRUE(Controller::Instance->_2DMode);
  SceneObject* shelf = game.engine().scene().Find("Shelf 2");
  ASSERT_NE(shelf, nullptr);
  // Its shelf is in view from the start, so the marker has hidden itself.
  const TriggerInfoScript* marker = shelf->GetComponentInChildren<TriggerInfoScript>(true);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->type, TriggerInfoScript::TriggerType::Finish);
  EXPECT_EQ(marker->enterData, 7);
  EXPECT_EQ(marker->exitData, -1);
  EXPECT_EQ(marker->strData, "SALE");
  EXPECT_TRUE(marker->hideOnEnter);
  EXPECT_FALSE(marker->object().activeSelf());
}

// Every idea the levels bring has a lesson on the level it first appears on:
// a hand (the tutorial, lesson hands) or a tip card. Where the level file
// tells the idea's first level it is found there; the rest are the levels
// content/README.md names for them.
TEST(Lessons, EveryIdeasFirstLevelHasALesson) {
  std::vector<std::string> errors;
  const auto content = LoadContent(LaunchOptions{}, errors);
  ASSERT_TRUE(content) << errors.front();
  std::vector<const LevelDef*> levels;
  for (size_t i = 0; i < content->LevelCount(); ++i) levels.push_back(content->Level(i));
  const auto first = [&](auto is) {
    for (size_t i = 0; i < levels.size(); ++i)
      if (is(*levels[i])) return static_cast<int>(i) + 1;
    return 0;
  };
  const auto fronts = [](const LevelDef& l, size_t least) {
    std::map<std::string, size_t> count;
    for (const ShelfDef& s : l.shelves) ++count[s.items.front().name];
    return std::any_of(count.begin(), count.end(), [&](const auto& c) { return c.second >= least; });
  };
  const auto spaced = [](const LevelDef& l) {
    for (const ShelfDef& s : l.shelves)
      for (const ItemDef& item : s.items)
        if (item.name.find(' ') != std::string::npos) return true;
    return false;
  };
  struct Idea {
    const char* name;
    int level;
    const char* tip;  // null: a hand teaches it
  } ideas[] = {
      {"first words", first([](const LevelDef& l) { return l.isTutorial; }), nullptr},
      {"a combo", first([&](const LevelDef& l) { return !l.isTutorial && fronts(l, 3); }), "combo"},
      {"the hint", 6, nullptr},
      {"stickers", first([](const LevelDef& l) { return l.Sticker_Mode; }), "stickers"},
      {"two-slot keys", first([](const LevelDef& l) { return l.keyShape == 1; }), nullptr},
      {"three keys a name", first([](const LevelDef& l) { return l.keyWordCount == 3; }), "three_keys"},
      {"a budget with no spare move",
       first([](const LevelDef& l) { return l.totalMoveCount == AnalyseLevel(l).fewestWords; }), "no_spare"},
      {"two-by-two keys", first([](const LevelDef& l) { return l.keyShape == 3; }), nullptr},
      {"near-identical names", 26, "twins"},
      {"hidden back rows", 31, "hidden_rows"},
      {"saving a name for a combo", 36, "save_name"},
      {"two-word names", first(spaced), "two_words"},
      {"four keys a name", first([](const LevelDef& l) { return l.keyWordCount == 4; }), "four_keys"},
      {"a shop wider than the screen", first([](const LevelDef& l) { return l.swipe.has_value(); }), nullptr},
      {"everything at once", 51, "mixed"},
  };
  for (const Idea& idea : ideas) {
    SCOPED_TRACE(std::string(idea.name) + ", level " + std::to_string(idea.level));
    ASSERT_GT(idea.level, 0);
    const LevelDef& level = *levels[static_cast<size_t>(idea.level - 1)];
    if (idea.tip)
      EXPECT_EQ(level.tip, idea.tip);
    else
      EXPECT_TRUE(level.isTutorial || !level.tutorialHands.empty());
  }
}

// A tip card shows as its level starts, in the player's language, pops in
// unless motion is reduced, and goes at a tap anywhere, which types nothing.
TEST(Lessons, ATipCardShowsAtTheStartAndGoesAtATap) {
  for (const bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    auto content = OneLevel({{"PEAR", "FIG"}, {"PEAR", "FIG"}, {"LIME", "KIWI"}});
    content->EditLevel(0).tip = "hidden_rows";
    ScriptedGame game(content, {{"s_motion", reduced ? 1 : 0}}, 1080, 1920, "es");
    game.Run("seconds 2\n");
    const LessonTip* tip = LessonTip::Instance.get();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->Shown());
    EXPECT_EQ(tip->text->object().GetComponent<Text>()->text, "HAY M\xC3\x81S PRODUCTOS OCULTOS AL FONDO");
    EXPECT_EQ(tip->cardAnimator->WasTriggered("show"), !reduced);
    // A tap on a key under the dim takes the card away and types nothing.
    game.Run("key PE\nseconds 0.5\n");
    EXPECT_FALSE(tip->Shown());
    EXPECT_EQ(game.Run("dump\n").back()["typed"], "");
    game.Run("key PE\nkey AR\nenter\nseconds 1\n");
    EXPECT_EQ(GameScript::Instance->moveCount, 1);
  }
}

// On a level that opens with a look over its shelves the card waits for the
// camera to come back: it never covers the shelves the flight shows.
TEST(Lessons, ATipCardWaitsForTheOpeningFlight) {
  auto content = FlightLevel();
  content->EditLevel(0).tip = "hidden_rows";
  ScriptedGame game(content);
  game.Run("frames 2\n");
  const auto* flight = game.engine().scene().mainCamera()->object().GetComponent<OpeningFlightScript>();
  ASSERT_NE(flight, nullptr);
  const LessonTip* tip = LessonTip::Instance.get();
  ASSERT_NE(tip, nullptr);
  bool flew = false;
  for (int i = 0; i < 60 * 6 && flight->pending(); ++i) {
    game.Run("frames 1\n");
    flew = flew || GameScript::Instance->gameStart;
    if (flight->pending()) {
      EXPECT_FALSE(tip->Shown()) << "frame " << i;
    }
  }
  EXPECT_TRUE(flew) << "the keys never landed during the flight";
  ASSERT_FALSE(flight->pending());
  game.Run("frames 2\n");
  EXPECT_TRUE(tip->Shown());
}

}  // namespace
}  // namespace sw::testing
