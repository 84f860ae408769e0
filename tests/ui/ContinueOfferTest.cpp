#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../frontend/ScriptedGame.h"
#include "RewardsGame.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/ContinueOffer.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// PEAR, KIWI / LIME, KIWI with a budget of two words.
std::shared_ptr<GameContent> TwoWordBudget() {
  auto c = OneLevel({{"PEAR", "KIWI"}, {"LIME", "KIWI"}});
  c->EditLevel(0).totalMoveCount = 2;
  return c;
}

// Two words that name no front item: the budget is spent and the card shows.
constexpr const char* kLose =
    "seconds 2.5\ntype PE\npress Enter\nseconds 0.5\ntype PE\npress Enter\nseconds 1.5";

size_t Count(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

bool OfferShown() {
  const ContinueOffer& offer = *UIManager2::Instance->continueOffer;
  return offer.offer->activeInHierarchy();
}

TEST(ContinueOffer, BuysThreeMovesOnceAndTheLevelGoesOn) {
  RewardsGame game(TwoWordBudget(), "{}", {{"gc", 400}});
  json d = game.Run(kLose);
  ASSERT_TRUE(d["panels"]["gameOver"]);
  ASSERT_TRUE(OfferShown());
  EXPECT_EQ(Count(game.events(), "level_failed"), 0u) << "the failure waits for the answer";

  d = game.Run("ui ContinueClick\nframes 2");
  EXPECT_FALSE(d["panels"]["gameOver"]);
  EXPECT_TRUE(d["panels"]["game"]);
  EXPECT_EQ(d["gameState"], "LevelStarted");
  EXPECT_EQ(d["coins"], 250);
  EXPECT_EQ(d["movesLeft"], "3");
  std::vector<std::string> names = game.events();
  EXPECT_EQ(names, (std::vector<std::string>{"level_started", "level_continued"}));

  // The level plays on from where it stood: three more misses lose it again,
  // and this time no offer stands and the failure is sent at once.
  d = game.Run(
      "type PE\npress Enter\nseconds 0.5\ntype PE\npress Enter\nseconds 0.5\ntype PE\npress Enter\nframes 2");
  EXPECT_EQ(d["gameState"], "LevelFailed");
  names = game.events();
  EXPECT_EQ(Count(names, "level_failed"), 1u);
  EXPECT_EQ(Count(names, "level_continued"), 1u);
  d = game.Run("seconds 1.5");
  ASSERT_TRUE(d["panels"]["gameOver"]);
  EXPECT_FALSE(OfferShown()) << "once per level";
  d = game.Run("ui RestartBtClick\nframes 2");
  EXPECT_EQ(Count(game.events(), "level_failed"), 1u) << "sent once";
  EXPECT_EQ(d["coins"], 250);
}

TEST(ContinueOffer, AWinAfterAContinueEarnsOneStar) {
  RewardsGame game(TwoWordBudget(), "{}", {{"gc", 400}});
  game.Run(kLose);
  json d = game.Run(
      "ui ContinueClick\nframes 2\ntype PEAR\npress Enter\nseconds 1.5\ntype LIME\npress Enter\nseconds 1.5\n"
      "type KIWI\npress Enter\nframes 2");
  EXPECT_EQ(d["gameState"], "LevelCompleted");
  EXPECT_EQ(d["settings"]["stars1"], 1);
  EXPECT_EQ(Count(game.events(), "level_failed"), 0u);
}

// Declining, being unable to pay and a switched-off offer each send the
// failure once; only its moment differs.
TEST(ContinueOffer, TheFailureIsSentWhenThePlayerDeclinesOrCannotPay) {
  struct Case {
    std::string what, remote;
    int coins;
    bool offered, failedAtCard;
  };
  const std::vector<Case> cases = {
      {"declined", "{}", 400, true, false},
      {"too few coins", "{}", 149, true, true},
      {"a lower price", R"({"continue_price": 40})", 60, true, false},
      {"switched off", R"({"continue_enabled": false})", 400, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RewardsGame game(TwoWordBudget(), c.remote, {{"gc", c.coins}});
    json d = game.Run(kLose);
    ASSERT_TRUE(d["panels"]["gameOver"]);
    EXPECT_EQ(OfferShown(), c.offered);
    if (c.offered) {
      const bool affordable =
          UIManager2::Instance->continueOffer->offer->GetComponent<Button>()->interactable;
      EXPECT_EQ(affordable, !c.failedAtCard);
    }
    EXPECT_EQ(Count(game.events(), "level_failed"), c.failedAtCard ? 1u : 0u);
    if (c.offered && c.failedAtCard) {
      // A press that reaches the handler of an offer the player cannot pay buys nothing.
      UIManager2::Instance->continueOffer->ContinueClick();
      EXPECT_EQ(game.Run("frames 1")["coins"], c.coins);
    }
    d = game.Run("ui RestartBtClick\nframes 2");
    const std::vector<std::string> names = game.events();
    EXPECT_EQ(Count(names, "level_failed"), 1u);
    EXPECT_EQ(Count(names, "level_continued"), 0u);
  }
}

}  // namespace
}  // namespace sw::testing
