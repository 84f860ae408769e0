#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "frontend/Autoplayer.h"
#include "frontend/GameLaunch.h"
#include "frontend/SimSession.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"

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

}  // namespace
}  // namespace sw::testing
