#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScriptedGame.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/UIManager2.h"

namespace sw::testing {
namespace {

using nlohmann::json;

// The tutorial's ONION on a phone-shaped screen: the keys ONI and ON, then
// Enter, are tapped where a finger would tap them.
constexpr const char* kTypeOnion = "key ONI\nkey ON\nenter\nframes 2\n";

struct ModalCase {
  std::string panel;  // as named in the dump
  std::string open;   // script that opens it
};

// Thirteen quick taps on the level text open the hidden level selector.
std::string OpenSelector() {
  std::string script;
  for (int i = 0; i < 13; ++i) script += "ui LevelSelectorTextClick\n";
  return script;
}

TEST(ModalPanels, KeysBehindAnOpenPanelTakeNoTaps) {
  const std::vector<ModalCase> cases = {
      {"settings", "ui SettingsBtClick\n"},
      {"levelSelector", OpenSelector()},
  };
  for (const ModalCase& c : cases) {
    SCOPED_TRACE(c.panel);
    ScriptedGame game(nullptr, {}, 390, 844);
    const json open = game.Run("seconds 2.5\n" + c.open + "dump").back();
    ASSERT_TRUE(open["panels"][c.panel]);

    // A tap on a key behind the dim is a tap outside the panel's card: it
    // closes the panel and reaches no key.
    const json tapped = game.Run("key ONI\nframes 2\ndump").back();
    EXPECT_EQ(tapped["typed"], "");
    EXPECT_EQ(tapped["paper"], "");
    EXPECT_EQ(tapped["moveCount"], 0);
    EXPECT_EQ(tapped["shelves"][0][0]["name"], "ONION");
    EXPECT_FALSE(tapped["panels"][c.panel]);
  }

  // Once the settings panel is closed the same taps send the word.
  ScriptedGame game(nullptr, {}, 390, 844);
  game.Run("seconds 2.5\nui SettingsBtClick\nui Close\n");
  EXPECT_EQ(game.Run(std::string(kTypeOnion) + "dump").back()["moveCount"], 1);
}

struct ScreenCase {
  int width;
  int height;
};

// The dims of the settings, success and game-over panels, on tall, wide and
// reference screens.
TEST(ModalPanels, TheDimBehindAPanelCoversTheWholeScreen) {
  const std::vector<ScreenCase> screens = {{390, 844}, {1080, 1920}, {1280, 720}, {768, 1024}};
  const std::vector<std::pair<std::string, std::string>> dims = {
      {"SettingsDim", "ui SettingsBtClick\n"},
      {"SuccessPanelDim", "press X\nframes 2\n"},
      {"GameOverPanelDim",
       "key ON\nenter\nkey ON\nenter\nkey ON\nenter\nkey ON\nenter\nkey ON\nenter\nseconds 1.1\n"},
  };
  for (const ScreenCase& s : screens) {
    for (const auto& [dim, open] : dims) {
      SCOPED_TRACE(dim + " on " + std::to_string(s.width) + "x" + std::to_string(s.height));
      ScriptedGame game(nullptr, {}, s.width, s.height);
      game.Run("seconds 2.5\n" + open + "frames 1");
      SceneObject* o = game.engine().scene().Find(dim);
      ASSERT_NE(o, nullptr);
      ASSERT_TRUE(o->activeInHierarchy());
      float left = 0, bottom = 0, width = 0, height = 0;
      o->GetComponent<Image>()->Rect(left, bottom, width, height);
      EXPECT_LE(left, 0);
      EXPECT_LE(bottom, 0);
      EXPECT_GE(left + width, static_cast<float>(s.width));
      EXPECT_GE(bottom + height, static_cast<float>(s.height));
    }
  }
}

// Three shelves of ABC, then XY (then PQ): each word clears three front
// items at once. Without the PQs, XY wins the level.
std::shared_ptr<GameContent> TwoCombos(bool thenMore = false) {
  std::vector<std::string> shelf = {"ABC", "XY"};
  if (thenMore) shelf.push_back("PQ");
  return OneLevel({shelf, shelf, shelf});
}

// Objects in drawing order: depth first, children in order.
void DrawOrder(SceneObject& o, std::vector<const SceneObject*>& order) {
  order.push_back(&o);
  for (SceneObject* child : o.children()) DrawOrder(*child, order);
}

TEST(ModalPanels, AWinningComboShowsItsBannerOverTheSuccessPanel) {
  ScriptedGame game(TwoCombos());
  const json won =
      game.Run("seconds 2.5\nkey AB\nkey C\nenter\nseconds 2.5\nkey X\nkey Y\nenter\nseconds 1.05\ndump")
          .back();
  EXPECT_TRUE(won["panels"]["success"]);
  EXPECT_FALSE(won["panels"]["game"]);
  EXPECT_TRUE(won["panels"]["message"]);
  EXPECT_EQ(won["message"], "3x Nice!");

  std::vector<const SceneObject*> order;
  for (SceneObject* root : game.engine().scene().roots()) DrawOrder(*root, order);
  auto at = [&](const std::string& name) {
    return std::find(order.begin(), order.end(), game.engine().scene().Find(name)) - order.begin();
  };
  EXPECT_GT(at("MessagePanel"), at("SuccessPanel"));
  EXPECT_GT(at("MessagePanel"), at("GameOverPanel"));

  EXPECT_FALSE(game.Run("seconds 1.5\ndump").back()["panels"]["message"]);
}

// The result cards say which level it was, what it earned or why it was lost.
TEST(ModalPanels, TheResultCardsNameTheLevelItsCoinsOrWhyItWasLost) {
  ScriptedGame won(TwoCombos());
  won.Run("seconds 2.5\nkey AB\nkey C\nenter\nseconds 2.5\nkey X\nkey Y\nenter\nseconds 1.05");
  const UIManager2& ui = *UIManager2::Instance;
  ASSERT_TRUE(ui.successPanel->activeInHierarchy());
  EXPECT_EQ(ui.successLevelText->text, "LEVEL 1");
  EXPECT_EQ(ui.successCoinsText->text, "+60");

  ScriptedGame lost;
  lost.Run(
      "seconds 2.5\nkey ON\nenter\nkey ON\nenter\nkey ON\nenter\nkey ON\nenter\nkey ON\nenter\nseconds 1.1");
  const UIManager2& again = *UIManager2::Instance;
  ASSERT_TRUE(again.gameOverPanel->activeInHierarchy());
  EXPECT_EQ(again.gameOverLevelText->text, "LEVEL 1");
  EXPECT_EQ(again.gameOverReasonText->text, "No moves left\n4 items still on the shelves");
}

// Every gain sounds the coin, whether its label was still up or not.
TEST(ModalPanels, EveryCoinGainSoundsTheCoin) {
  ScriptedGame game(TwoCombos(true));
  const json first = game.Run("seconds 2.5\nkey AB\nkey C\nenter\nframes 2\ndump").back();
  EXPECT_EQ(SoundCount(first, "coin"), 1u);
  EXPECT_EQ(first["pendingCoins"], 30);

  const json second = game.Run("seconds 2.5\nkey X\nkey Y\nenter\nseconds 1\ndump").back();
  EXPECT_EQ(SoundCount(second, "coin"), 1u);
  EXPECT_EQ(second["coins"], 60);
  EXPECT_TRUE(second["panels"]["game"]);
}

}  // namespace
}  // namespace sw::testing

namespace sw::testing {
namespace {

struct CloseCase {
  std::string card;  // as the layout's "cards" name it
  int level;
  std::string open;  // script that opens it
  // A tap outside closes it; a result card stays up so that a stray tap
  // cannot skip the result.
  bool tapOutsideCloses;
};

// A point on the card that no control of it takes, just inside its top-left corner.
std::pair<float, float> OnCardOffControls(const json& card) {
  const float x = card["rect"][0].get<float>() + 4;
  const float y = card["rect"][1].get<float>() + card["rect"][3].get<float>() - 4;
  for (const json& b : card["buttons"]) {
    const json& r = b["rect"];
    EXPECT_FALSE(x >= r[0].get<float>() && x <= r[0].get<float>() + r[2].get<float>() &&
                 y >= r[1].get<float>() && y <= r[1].get<float>() + r[3].get<float>())
        << b["name"] << " takes the card's corner";
  }
  return {x, y};
}

TEST(ModalPanels, ATapOutsideAMenuClosesItAndATapOnItOrOutsideAResultCardDoesNot) {
  // Level 2's nine moves spent on TE, no name.
  const std::string lose = "seconds 2\n" + [] {
    std::string s;
    for (int i = 0; i < 9; ++i) s += "key TE\nenter\n";
    return s;
  }() + "seconds 1.6\n";
  const std::vector<CloseCase> cases = {
      {"pause", 2, "seconds 2\nui SettingsBtClick\nseconds 0.3\n", true},
      {"shop", 1, "seconds 2\nautoplay\nseconds 0.5\nui ShopBtClick\nseconds 0.3\n", true},
      {"levelSelector", 1, "seconds 2\n" + OpenSelector() + "seconds 0.2\n", true},
      {"success", 1, "seconds 2\nautoplay\nseconds 0.5\n", false},
      {"gameOver", 2, lose, false},
  };
  for (const ScreenCase& s : std::vector<ScreenCase>{{390, 844}, {844, 390}})
    for (const CloseCase& c : cases) {
      SCOPED_TRACE(c.card + " on " + std::to_string(s.width) + "x" + std::to_string(s.height));
      ScriptedGame game(nullptr, {{"clvl", c.level}}, s.width, s.height);
      const json open = game.Run(c.open + "dump").back();
      ASSERT_TRUE(open["layout"]["cards"].contains(c.card));
      const json card = open["layout"]["cards"][c.card];
      EXPECT_FALSE(card["buttons"].empty()) << "no close control";

      const auto [x, y] = OnCardOffControls(card);
      const json onCard =
          game.Run("tap " + std::to_string(x) + " " + std::to_string(y) + "\nframes 2\ndump").back();
      EXPECT_TRUE(onCard["layout"]["cards"].contains(c.card)) << "a tap on the card closed it";

      const json outside = game.Run("tap 2 2\nframes 2\ndump").back();
      EXPECT_EQ(outside["layout"]["cards"].contains(c.card), !c.tapOutsideCloses);
      EXPECT_EQ(outside["level"], open["level"]) << "a tap outside moved on from the level";
      if (c.card == "pause") {
        EXPECT_FALSE(outside["paused"].get<bool>()) << "the game stays paused behind a closed menu";
      }
      // The shop lies over the success card, which stays.
      if (c.card == "shop") {
        EXPECT_TRUE(outside["layout"]["cards"].contains("success"));
      }
    }
}

}  // namespace
}  // namespace sw::testing
