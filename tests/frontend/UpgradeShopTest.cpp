#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "play/GameScript.h"
#include "ui/UIManager2.h"
#include "ui/UpgradeManager.h"
#include "ui/UpgradeShop.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// One level of ONIONs (a budget of 20) with the three kinds of offer.
std::shared_ptr<GameContent> ShopLevel(int freeHintEvery = 5) {
  auto c = OneLevel({{"ONION", "ONION"}, {"ONION", "ONION"}});
  // In order: the key behind the "upg_" setting, the title, the effect, its amount, the base
  // price, whether that price is fixed, and the top level.
  c->upgrades = {
      {"moves", "EXTRA MOVE", UpgradeDef::Effect::ExtraMoves, 1, 250, false, 3},
      {"hint", "CHEAPER HINT", UpgradeDef::Effect::HintDiscount, 20, 150, false, 3},
      {"free", "FREE HINT", UpgradeDef::Effect::FreeHint, freeHintEvery, 400, true, 1},
  };
  return c;
}

const UpgradeShop& Shop() {
  // Valid only while a ScriptedGame with a shop is alive, as the pointer is followed unchecked.
  return *UpgradeShop::Instance;
}

std::string Price(size_t offer) {
  return Shop().offers[offer].priceText->text;
}

// Won, so the success panel shows its shop button.
constexpr const char* kWinAndOpen = "seconds 2.5\npress X\nseconds 1\nui ShopBtClick\n";

TEST(UpgradeShop, ABuySpendsCoinsRaisesTheLevelAndStoresIt) {
  ScriptedGame game(ShopLevel(), {{"gc", 1000}});
  std::vector<UpgradeShop::Purchase> presses;
  game.Run(kWinAndOpen);
  ASSERT_TRUE(Shop().panel->activeInHierarchy());
  // The signal reports refused presses as well as purchases, which is why three presses give three
  // entries at the end.
  UpgradeShop::Instance->purchased.Connect(*UpgradeShop::Instance->manager,
                                           [&](const UpgradeShop::Purchase& p) { presses.push_back(p); });
  EXPECT_EQ(Price(0), "250");
  EXPECT_EQ(Shop().offers[0].levelText->text, "LV 0/3");

  json d = game.Run("ui BuyClick 0\ndump").back();
  EXPECT_EQ(d["coins"], 750);
  // The dump's coin count and the stored one must agree after a purchase, so the spending is saved
  // along with the new level.
  EXPECT_EQ(d["settings"]["gc"], 750);
  EXPECT_EQ(d["settings"]["upg_moves"], 1);
  // The price follows the record's rule: the base price times the next level.
  EXPECT_EQ(Shop().manager->upgradeList[0].GetPrice(), 500);
  EXPECT_EQ(Price(0), "500");
  EXPECT_EQ(Shop().offers[0].levelText->text, "LV 1/3");
  EXPECT_EQ(Shop().balanceText->text, "750");

  // The second level costs 250 * 2 = 500, which leaves 750 - 500 = 250.
  d = game.Run("ui BuyClick 0\ndump").back();
  EXPECT_EQ(d["coins"], 250);
  EXPECT_EQ(d["settings"]["upg_moves"], 2);

  // 750 for the third level is more than the 250 left: refused, where it shows.
  d = game.Run("ui BuyClick 0\ndump").back();
  EXPECT_EQ(d["coins"], 250);
  EXPECT_EQ(d["settings"]["upg_moves"], 2);
  EXPECT_TRUE(Shop().noticeText->object().activeInHierarchy());
  EXPECT_EQ(Shop().noticeText->text, "NOT ENOUGH COINS");
  EXPECT_EQ(SoundCount(d, "fail"), 1u);

  // Stops the test before the indexing below if a press went unreported.
  ASSERT_EQ(presses.size(), 3u);
  EXPECT_TRUE(presses[0].bought);
  EXPECT_EQ(presses[0].price, 250);
  EXPECT_EQ(presses[1].price, 500);
  EXPECT_FALSE(presses[2].bought);
  EXPECT_EQ(presses[2].price, 750);
  EXPECT_EQ(presses[2].refusal, "NOT ENOUGH COINS");

  // The notice goes away by itself within two seconds, while the panel stays until it is closed.
  game.Run("seconds 2\n");
  EXPECT_FALSE(Shop().noticeText->object().activeInHierarchy());
  game.Run("ui ShopCloseClick\n");
  EXPECT_FALSE(Shop().panel->activeInHierarchy());
}

// The hint's price follows a bought discount at once, not only from the
// next level on.
TEST(UpgradeShop, ABoughtDiscountShowsOnTheHintPriceAtOnce) {
  ScriptedGame game(ShopLevel(), {{"gc", 1000}});
  game.Run(kWinAndOpen);
  EXPECT_EQ(game.Run("dump").back()["hintPriceText"], "100");
  const json d = game.Run("ui BuyClick 1\ndump").back();
  EXPECT_EQ(d["settings"]["upg_hint"], 1);
  EXPECT_EQ(d["hintPriceText"], "80");
}

TEST(UpgradeShop, TheShopIsReachedFromTheSuccessPanelOnly) {
  ScriptedGame game(ShopLevel(), {{"gc", 1000}});
  game.Run("seconds 2.5\n");
  SceneObject* button = game.engine().scene().Find("ShopButton");
  // The button is in the scene from the start and merely hidden, so it must be found even before
  // the win.
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeInHierarchy());
  game.Run("press X\nseconds 1\n");
  EXPECT_TRUE(button->activeInHierarchy());
}

// A fixed price stays, and the last level turns the button into "MAX".
TEST(UpgradeShop, AFixedPriceAndTheLastLevel) {
  ScriptedGame game(ShopLevel(), {{"gc", 1000}});
  game.Run(kWinAndOpen);
  EXPECT_EQ(Price(2), "400");
  // This offer has a single level, so one purchase at 400 both reaches the top and locks the
  // button.
  const json d = game.Run("ui BuyClick 2\ndump").back();
  EXPECT_EQ(d["coins"], 600);
  EXPECT_EQ(Price(2), "MAX");
  EXPECT_FALSE(Shop().offers[2].button->interactable);
}

struct StoredCase {
  const char* what;
  std::map<std::string, int> stored;
  int freeHintEvery;
  int movesLeft;
  std::string hintLabel;
};

// Bought levels are read from the settings store when the scene is built and
// change the level from its start.
TEST(UpgradeShop, StoredLevelsTakeEffectAtTheLevelStart) {
  // Moves are 20 plus one for each level, with the level capped at 3: a stored 9 gives 20 + 3 =
  // 23. The hint drops by 20 a level from 100, so two levels give 100 - 40 = 60.
  const StoredCase cases[] = {
      {"nothing bought", {}, 5, 20, "100"},
      {"two extra moves", {{"upg_moves", 2}}, 5, 22, "100"},
      {"a level above the top is held to it", {{"upg_moves", 9}}, 5, 23, "100"},
      {"a hint 40 coins cheaper", {{"upg_hint", 2}}, 5, 20, "60"},
      {"a free hint every level", {{"upg_free", 1}}, 1, 20, "FREE"},
      {"no free hint on level 1 of every 5", {{"upg_free", 1}}, 5, 20, "100"},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, int> stored = c.stored;
    stored["gc"] = 500;
    // The stored levels go in through the constructor, since setting them after the scene is built
    // would be too late for this level.
    ScriptedGame game(ShopLevel(c.freeHintEvery), stored);
    const json d = game.Run("seconds 2.5\ndump").back();
    // The dump holds the moves left as text, hence the conversion.
    EXPECT_EQ(d["movesLeft"], std::to_string(c.movesLeft));
    EXPECT_EQ(UIManager2::Instance->hintPrice->text, c.hintLabel);
  }
}

struct RowCase {
  const char* what;
  UpgradeDef offer;
  int buys;
  std::string language;
  std::string title, effect, level;
};

// A row says what its offer gives at the level bought, or before the first
// what the first level gives: a free hint comes one level sooner with each
// level. Without a title of its own the row is headed by the effect's name,
// in the player's language like the rest.
TEST(UpgradeShop, ARowShowsWhatTheLevelBoughtGives) {
  using E = UpgradeDef::Effect;
  // The free hint's interval is its amount less the levels after the first, and never under one: 5
  // at level 3 gives 5 - 2 = 3, and 2 at level 3 would give 0 but is shown as every level. Level 0
  // reads like level 1, so both show 5.
  const RowCase cases[] = {
      {"a free hint, nothing bought",
       {"free", "", E::FreeHint, 5, 10, true, 4},
       0,
       "en",
       "FREE HINT",
       "FREE HINT EVERY 5 LEVELS",
       "LV 0/4"},
      {"a free hint, one level",
       {"free", "", E::FreeHint, 5, 10, true, 4},
       1,
       "en",
       "FREE HINT",
       "FREE HINT EVERY 5 LEVELS",
       "LV 1/4"},
      {"a free hint, three levels",
       {"free", "", E::FreeHint, 5, 10, true, 4},
       3,
       "en",
       "FREE HINT",
       "FREE HINT EVERY 3 LEVELS",
       "LV 3/4"},
      {"a free hint down to every level",
       {"free", "", E::FreeHint, 2, 10, true, 4},
       3,
       "en",
       "FREE HINT",
       "FREE HINT EVERY LEVEL",
       "LV 3/4"},
      {"two extra moves",
       {"moves", "", E::ExtraMoves, 1, 10, true, 3},
       2,
       "en",
       "EXTRA MOVE",
       "+2 MOVES EVERY LEVEL",
       "LV 2/3"},
      {"a title of its own",
       {"hint", "BARGAIN", E::HintDiscount, 20, 10, true, 3},
       1,
       "en",
       "BARGAIN",
       "HINT 20 COINS LESS",
       "LV 1/3"},
      {"in German",
       {"free", "", E::FreeHint, 5, 10, true, 4},
       2,
       "de",
       "GRATIS-TIPP",
       "GRATIS-TIPP ALLE 4 LEVEL",
       "STUFE 2/4"},
      {"in Spanish",
       {"moves", "", E::ExtraMoves, 1, 10, true, 3},
       1,
       "es",
       "JUGADA EXTRA",
       "+1 JUGADA EN CADA NIVEL",
       "NV 1/3"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto content = OneLevel({{"ONION", "ONION"}, {"ONION", "ONION"}});
    content->upgrades = {c.offer};
    // The fixed price of 10 keeps 1000 coins ample for every case, so no purchase is refused for
    // lack of money.
    ScriptedGame game(content, {{"gc", 1000}}, 1080, 1920, c.language);
    std::string buys;
    for (int i = 0; i < c.buys; ++i) buys += "ui BuyClick 0\n";
    // The purchases follow the opening commands in one script, because the level has to be won and
    // the shop opened first.
    game.Run(std::string(kWinAndOpen) + buys);
    const UpgradeShop::Offer& row = Shop().offers[0];
    EXPECT_EQ(row.titleText->text, c.title);
    EXPECT_EQ(row.effectText->text, c.effect);
    EXPECT_EQ(row.levelText->text, c.level);
  }
}

TEST(UpgradeShop, TheFreeHintCostsNothingOnce) {
  // An interval of 1 makes the hint free on this level too, whereas the default of 5 would not.
  ScriptedGame game(ShopLevel(1), {{"gc", 500}, {"upg_free", 1}});
  json d = game.Run("seconds 2.5\nui HintClick\ndump").back();
  EXPECT_EQ(d["coins"], 500);
  // Using the free hint clears the flag and brings the normal price back to the label at once.
  EXPECT_FALSE(GameScript::Instance->freeHint);
  EXPECT_EQ(UIManager2::Instance->hintPrice->text, "100");
  d = game.Run("enter\nseconds 1\nui HintClick\ndump").back();
  // The second hint in the same level is paid for: 500 - 100 = 400.
  EXPECT_EQ(d["coins"], 400);
}

}  // namespace
}  // namespace sw::testing
