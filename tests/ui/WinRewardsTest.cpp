/*
 * Plays a one-word level by script and checks what the win card shows and what gets stored. A test
 * builds a RewardsGame from the content, a JSON string of settings and sometimes starting values,
 * then reads both the JSON that Run returns and the live UIManager2::Instance. Later Run calls on
 * the same game carry on from where the last one stopped, so their waits add up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../frontend/ScriptedGame.h"
#include "RewardsGame.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/UIManager2.h"
#include "ui/WinRewards.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// One PLUM, with a budget of three words.
std::shared_ptr<GameContent> OnePlum() {
  auto c = OneLevel({{"PLUM"}});
  c->EditLevel(0).totalMoveCount = 3;
  return c;
}

int StarsShown() {
  int shown = 0;
  for (const Ref<Image>& star : UIManager2::Instance->winRewards->stars)
    shown += star->object().activeInHierarchy() && star->color.b < 0.3f;  // gold, not the dim grey
  return shown;
}

TEST(WinRewards, WinCoinsArePaidAndShownAndNothingEarnedShowsNoCoins) {
  struct Case {
    std::string what, remote;
    int coinsShown;  // 0: no coin line
  };
  // coinsShown is also the payment expected: from 10 coins, the tuned case must end at 35 and the
  // negative one at 10, not 5.
  const std::vector<Case> cases = {
      {"the default pays nothing", "{}", 0},
      {"a tuned reward", R"({"win_coins": 25})", 25},
      {"a negative one pays nothing", R"({"win_coins": -5})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RewardsGame game(OnePlum(), c.remote, {{"gc", 10}});
    json d = game.Run("seconds 2.5\ntype PLUM\npress Enter\nseconds 1.1");
    ASSERT_TRUE(d["panels"]["success"]);
    const UIManager2& ui = *UIManager2::Instance;
    EXPECT_EQ(ui.winRewards->coinRow->activeInHierarchy(), c.coinsShown > 0);
    if (c.coinsShown > 0) {
      EXPECT_EQ(ui.successCoinsText->text, "+" + std::to_string(c.coinsShown));
    }
    // The balance text is read only now, about 2.6 seconds after Enter, because it counts up to
    // the new total.
    d = game.Run("seconds 1.5");
    EXPECT_EQ(d["coins"], 10 + c.coinsShown);
    EXPECT_EQ(ui.winRewards->balanceText->text, std::to_string(10 + c.coinsShown)) << "counted up";
  }
}

// The stars land one by one; with reduced motion the card shows still, all
// of them at once.
TEST(WinRewards, TheStarsLandOneByOneOrAllAtOnceWithReducedMotion) {
  RewardsGame moving(OnePlum(), "{}");
  moving.Run("seconds 2.5\ntype PLUM\npress Enter\nseconds 1.05");
  EXPECT_EQ(StarsShown(), 0);
  EXPECT_TRUE(UIManager2::Instance->winRewards->Celebrating());
  // Measured from Enter, the checks fall at about 1.05, 1.45 and 2.95 seconds: no star, one, then
  // all three.
  moving.Run("seconds 0.4");
  EXPECT_EQ(StarsShown(), 1);
  json d = moving.Run("seconds 1.5");
  EXPECT_EQ(StarsShown(), 3) << "two of three moves left";
  EXPECT_FALSE(UIManager2::Instance->winRewards->Celebrating());
  EXPECT_EQ(d["settings"]["stars1"], 3);

  RewardsGame still(OnePlum(), "{}", {{"s_motion", 1}});
  // Same script and wait as the moving game, which has no star lit at this point.
  still.Run("seconds 2.5\ntype PLUM\npress Enter\nseconds 1.05");
  EXPECT_EQ(StarsShown(), 3);
  EXPECT_FALSE(UIManager2::Instance->winRewards->Celebrating());
  for (const Ref<Image>& strip : UIManager2::Instance->winRewards->confetti)
    EXPECT_FALSE(strip->object().activeInHierarchy()) << "no confetti";
}

// Without a move budget the stars are read against the authored one.
TEST(WinRewards, WithoutABudgetTheAuthoredOneScoresTheStars) {
  RewardsGame game(OnePlum(), R"({"move_enabled": false})");
  // Three tries of PL and then PLUM make four words, one more than totalMoveCount.
  const json d = game.Run(
      "seconds 2.5\ntype PL\npress Enter\nseconds 0.5\ntype PL\npress Enter\nseconds 0.5\ntype PL\npress "
      "Enter\nseconds 0.5\ntype PLUM\npress Enter\nframes 2");
  EXPECT_EQ(d["gameState"], "LevelCompleted");
  EXPECT_EQ(d["settings"]["stars1"], 1) << "four words for an authored three";
}

}  // namespace
}  // namespace sw::testing
