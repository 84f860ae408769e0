#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "frontend/Autoplayer.h"
#include "frontend/GameLaunch.h"
#include "frontend/SimSession.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "play/GameScript.h"

namespace sw::testing {
namespace {

// The shipped levels in one engine, played on as a player's session goes.
class AutoplayerSession : public ::testing::Test {
 protected:
  void SetUp() override {
    LaunchOptions o;
    o.memorySettings = true;
    std::vector<std::string> errors;
    std::shared_ptr<const GameContent> content;
    engine_ = MakeGameEngine(o, content, errors);
    ASSERT_TRUE(engine_) << errors.front();
    session_ = std::make_unique<SimSession>(*engine_, o.dt);
    session_->Step({});  // the first level starts
  }

  LevelResult PlayAndGoOn() {
    LevelResult r = Autoplayer(*session_).PlayCurrentLevel();
    std::string error;
    EXPECT_TRUE(session_->TapControl("SuccessBtClick", "", error)) << error;
    session_->Step({});
    return r;
  }

  // The numbers of the level roots that hold built content.
  static std::vector<int> BuiltRoots() {
    std::vector<int> built;
    const auto& levels = LevelManagerScript::Instance->levels;
    for (size_t i = 0; i < levels.size(); ++i)
      if (!levels[i]->object().contentDeferred()) built.push_back(static_cast<int>(i) + 1);
    return built;
  }

  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SimSession> session_;
};

TEST_F(AutoplayerSession, OnlyTheLevelPlayingHoldsItsContent) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(BuiltRoots(), std::vector<int>{level});
    const LevelResult r = PlayAndGoOn();
    EXPECT_TRUE(r.won) << r.note;
    const SceneObject& left = LevelManagerScript::Instance->levels[static_cast<size_t>(level - 1)]->object();
    EXPECT_EQ(left.childCount(), 0u);
    ASSERT_EQ(left.components().size(), 1u);  // its LevelScript
  }
  EXPECT_EQ(BuiltRoots(), std::vector<int>{5});
}

// Chosen again in the level selector, a level left is built afresh and
// plays from its start.
TEST_F(AutoplayerSession, ALevelLeftAndChosenAgainPlaysFromItsStart) {
  const LevelResult first = PlayAndGoOn();
  ASSERT_TRUE(first.won) << first.note;
  PlayAndGoOn();
  LevelManagerScript::Instance->LevelSelectorSelected(0);
  session_->Step({});
  EXPECT_EQ(BuiltRoots(), std::vector<int>{1});
  const LevelResult again = Autoplayer(*session_).PlayCurrentLevel();
  EXPECT_TRUE(again.won) << again.note;
  EXPECT_EQ(again.level, 1);
  EXPECT_EQ(again.sent, first.sent);
  EXPECT_EQ(again.movesUsed, first.movesUsed);
}

// The checker's random player plays as a person would: it reads the keys
// only once those laid out for the new fronts have landed, taps a key every
// 0.3 s and waits 0.6 s after Enter. Level 13 of the shipped file, where the
// keyboard is laid out anew after every word.
TEST(HumanPace, EveryTapWaitsForLandedKeysAndAHumanGap) {
  LaunchOptions o;
  o.memorySettings = true;
  o.level = 13;
  std::vector<std::string> errors;
  std::shared_ptr<const GameContent> content;
  auto engine = MakeGameEngine(o, content, errors);
  ASSERT_TRUE(engine) << errors.front();
  SimSession session(*engine, o.dt);
  struct Tap {
    double time;
    bool keysAtRest;
  };
  std::vector<Tap> taps;
  session.onTap = [&](float x, float y, int heldFrames) {
    const KeyboardScript* keyboard = KeyboardScript::Instance.get();
    bool atRest = keyboard && !keyboard->LayoutPending();
    for (const auto& ref : GameScript::Instance->keyList)
      if (const KeyScript* k = ref.get(); k && (k->created || k->isBreaking())) atRest = false;
    taps.push_back({engine->clock().time, atRest});
    InputState in;
    in.pointerX = x;
    in.pointerY = y;
    in.pointerHeld = in.pointerDown = true;
    session.Step(in);
    in.pointerDown = false;
    for (int i = 1; i < heldFrames; ++i) session.Step(in);
    in.pointerHeld = false;
    in.pointerUp = true;
    session.Step(in);
  };
  const LevelResult r = Autoplayer(session, WordChoice::Random, 3, AutoplayPace::Human()).PlayCurrentLevel();
  ASSERT_TRUE(r.note.empty()) << r.note;
  ASSERT_GE(r.sent.size(), 5u);
  for (size_t i = 0; i < taps.size(); ++i) {
    SCOPED_TRACE("tap " + std::to_string(i));
    EXPECT_TRUE(taps[i].keysAtRest);
    if (i > 0) {
      EXPECT_GE(taps[i].time - taps[i - 1].time, 0.3 - 1e-6);
    }
  }
  // Each word took its two keys and Enter, every one of them timed.
  EXPECT_GE(taps.size(), 3 * r.sent.size());
}

}  // namespace
}  // namespace sw::testing
