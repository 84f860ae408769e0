#include "assembly/InterfacePalette.h"
#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "core/Animator.h"
#include "core/PlayOnEnable.h"
#include "core/Widgets.h"
#include "ui/ContinueOffer.h"
#include "ui/EndOfLevelsCard.h"
#include "ui/InterfaceText.h"
#include "ui/LevelMap.h"
#include "ui/PanelCloser.h"
#include "ui/ScreenAnchor.h"
#include "ui/UIManager2.h"
#include "ui/WinRewards.h"

namespace sw {

using namespace palette;

// The dim behind a panel covers the whole screen.
SceneObject& SceneAssembler::UiDim(const std::string& name, SceneObject& panel) {
  SceneObject& dim = UiObject(name, &panel, 0.5f, 0.5f, {0, 0, 0}, {1080, 1920, 0});
  dim.GetComponent<ScreenAnchor>()->fillScreen = true;
  UiImage(dim, "panel", kDim).cornerRadius = 0;
  return dim;
}

void UiWide(SceneObject& o, Vec3 offset, Vec3 size) {
  o.GetComponent<ScreenAnchor>()->wide = ScreenAnchor::Place{0.5f, 0.5f, offset, size};
}

// A line of a card at a height on it, with an ink rim: the text of `key` in
// the interface's table, or none yet for an empty key.
Text& SceneAssembler::UiCardLine(const std::string& name, SceneObject& card, float y, Vec3 size, float font,
                                 const std::string& key, Rgba color) {
  SceneObject& o = UiObject(name, &card, 0.5f, 0.5f, {0, y, 0}, size, font);
  Text& t = key.empty() ? UiText(o, "", color) : UiLocalText(o, key, color);
  t.outline = kInk;
  t.outlineWidth = 0.06f;
  return t;
}

// The success card from the top (the places are the screen's, the card's
// middle kResultCardY below its middle): the level, its stars (the middle one
// larger and higher), the title, the coins it earned and CONTINUE; the
// player's balance in the card's top right corner counts up to what it
// earned. Confetti falls over it all.
void SceneAssembler::BuildWinRewards(UIManager2& ui, SceneObject& card) {
  auto& rewards = card.AddComponent<WinRewards>();
  ui.winRewards = &rewards;
  rewards.card = &card;
  auto place = [](SceneObject& o, Vec3 offset, Vec3 size) {
    auto* anchor = o.GetComponent<ScreenAnchor>();
    anchor->offset = offset;
    anchor->baseSize = size;
  };
  place(*scene_.Find("SuccessPanelLevel"), {-110, 310, 0}, {460, 60, 0});
  scene_.Find("SuccessPanelLevel")->GetComponent<ScreenAnchor>()->baseFontSize = 44;
  place(*scene_.Find("SuccessPanelTitle"), {0, 75, 0}, {820, 110, 0});
  for (int i = 0; i < kMaxStars; ++i) {
    const bool middle = i == 1;
    const float size = middle ? 140 : 115;
    SceneObject& star =
        UiObject("SuccessStar" + std::to_string(i), &card, 0.5f, 0.5f,
                 {static_cast<float>(i - 1) * 160, middle ? 205.0f : 190.0f, 0}, {size, size, 0});
    Image& image = UiImage(star, "star", kGold);
    rewards.stars.push_back(&image);
  }

  SceneObject& row = scene_.CreateObject("SuccessCoinRow", &card);
  row.layer = Layers::kInterface;
  rewards.coinRow = &row;
  UiImage(UiObject("SuccessCoin", &row, 0.5f, 0.5f, {-90, -20, 0}, {76, 76, 0}), "coin", kGold);
  SceneObject& coins = UiObject("SuccessCoins", &row, 0.5f, 0.5f, {100, -20, 0}, {260, 80, 0}, 70);
  ui.successCoinsText = &UiText(coins, "+0", kGold);
  ui.successCoinsText->outline = kInk;
  ui.successCoinsText->outlineWidth = 0.06f;
  ui.successCoinsText->align = TextAlign::Left;

  SceneObject& balance = UiObject("SuccessBalance", &card, 0.5f, 0.5f, {300, 310, 0}, {200, 70, 0});
  UiImage(balance, "panel", kPanel).cornerRadius = 35;
  UiImage(UiObject("SuccessBalanceCoin", &balance, 0.5f, 0.5f, {236, 310, 0}, {48, 48, 0}), "coin", kGold);
  SceneObject& balanceText =
      UiObject("SuccessBalanceText", &balance, 0.5f, 0.5f, {326, 310, 0}, {120, 56, 0}, 40);
  rewards.balanceText = &UiText(balanceText, "0", Rgba::White());

  // The map, beside the shop's button under CONTINUE.
  SceneObject& mapButton =
      UiObject("SuccessMapButton", &card, 0.5f, 0.5f, {-318, layout::kShopButtonY, 0}, {170, 110, 0});
  UiImage(mapButton, "panel", kSecondary).cornerRadius = 36;
  ui.successMapButton = &UiButton(mapButton, ui, "MapClick");
  SceneObject& mapText =
      UiObject("SuccessMapText", &mapButton, 0.5f, 0.5f, {-318, layout::kShopButtonY, 0}, {150, 80, 0}, 44);
  UiLocalText(mapText, "map", Rgba::White());

  // The strips lie over the card, in the panel (the card's pop-in does not
  // scale them); WinRewards puts them in place every frame.
  const Rgba colours[] = {
      kGold, {0.95f, 0.35f, 0.4f, 1}, {0.35f, 0.7f, 0.95f, 1}, kGreen, {0.8f, 0.5f, 0.95f, 1}};
  constexpr int kStrips = 18;
  for (int i = 0; i < kStrips; ++i) {
    SceneObject& strip = scene_.CreateObject("Confetti" + std::to_string(i), card.parent());
    strip.layer = Layers::kInterface;
    Image& image = UiImage(strip, "confetti", colours[i % 5]);
    strip.SetActive(false);
    rewards.confetti.push_back(&image);
  }
}

// Under the reason of the loss: three more moves for coins, the price beside
// a coin on the button's right.
void SceneAssembler::BuildContinueOffer(UIManager2& ui, SceneObject& card) {
  auto& offer = card.AddComponent<ContinueOffer>();
  ui.continueOffer = &offer;
  constexpr float y = -120;
  SceneObject& button = UiObject("ContinueOfferButton", &card, 0.5f, 0.5f, {0, y, 0}, {600, 130, 0});
  UiImage(button, "panel", kGreen).cornerRadius = 40;
  UiButton(button, offer, "ContinueClick");
  offer.offer = &button;
  SceneObject& label = UiObject("ContinueOfferText", &button, 0.5f, 0.5f, {-105, y, 0}, {350, 100, 0}, 56);
  Text& labelText = UiLocalText(label, "continue_moves", Rgba::White());
  labelText.outline = kInk;
  labelText.outlineWidth = 0.06f;
  UiImage(UiObject("ContinueOfferCoin", &button, 0.5f, 0.5f, {140, y, 0}, {56, 56, 0}), "coin", kGold);
  SceneObject& price = UiObject("ContinueOfferPrice", &button, 0.5f, 0.5f, {232, y, 0}, {116, 80, 0}, 48);
  offer.priceText = &UiText(price, "150", Rgba::White());
  offer.priceText->outline = kInk;
  offer.priceText->outlineWidth = 0.06f;
  button.SetActive(false);
}

// After the last level's success card: every level played, the levels go
// on from the loop's start. Over the success card, with its own button.
void SceneAssembler::BuildEndOfLevels(UIManager2& ui, SceneObject& root) {
  SceneObject& panel = scene_.CreateObject("EndOfLevelsPanel", &root);
  panel.layer = Layers::kInterface;
  UiDim("EndOfLevelsDim", panel);
  SceneObject& card = UiObject("EndOfLevelsCard", &panel, 0.5f, 0.5f, {0, layout::kResultCardY, 0},
                               {layout::kResultCardWidth, 640, 0});
  Image& cardImage = UiImage(card, "panel", kCard);
  cardImage.cornerRadius = 48;
  auto& closer = panel.AddComponent<PanelCloser>();
  closer.panel = &panel;
  closer.card = &cardImage;
  closer.closesOnTapOutside = false;
  closer.name = "endOfLevels";
  card.AddComponent<Animator>().motions.push_back(
      {"show", "", Animator::MotionKind::PopIn, 0.35f, {0.6f, 0, 0}, {}});
  auto& end = panel.AddComponent<EndOfLevelsCard>();
  end.panel = &panel;
  UiImage(UiObject("EndOfLevelsStar", &card, 0.5f, 0.5f, {0, 180, 0}, {130, 130, 0}), "star", kGold);
  UiCardLine("EndOfLevelsTitle", card, 60, {800, 110, 0}, 68, "all_levels_title", kGold);
  end.bodyText = &UiCardLine("EndOfLevelsBody", card, -70, {780, 150, 0}, 44, "", kCardText);
  SceneObject& button = UiObject("EndOfLevelsButton", &card, 0.5f, 0.5f, {0, -240, 0}, {520, 140, 0});
  UiImage(button, "panel", kButton).cornerRadius = 40;
  UiButton(button, end, "EndOfLevelsClose");
  UiCardLine("EndOfLevelsButtonText", button, -240, {480, 110, 0}, 60, "continue", Rgba::White());
  Sound(card, "success", 0.8f);
  card.GetComponent<PlayOnEnable>()->trigger = "show";
  LiftOnWideScreens(card, layout::kResultCardLiftWide);
  panel.SetActive(false);
  ui.endOfLevels = &end;
}

// The level map: a card over the whole screen with a page of levels along a
// winding path (four rows of three on a portrait screen, each row going the
// other way; two rows of six on a landscape one), the page's range and its
// arrows under it, and the close control. Each level is a disc with its
// number and its best stars under it; a sign over a disc names the shop a
// block of levels begins in.
void SceneAssembler::BuildLevelMap(UIManager2& ui, SceneObject& root) {
  SceneObject& panel = scene_.CreateObject("LevelMapPanel", &root);
  panel.layer = Layers::kInterface;
  auto& closer = panel.AddComponent<PanelCloser>();
  closer.panel = &panel;
  closer.name = "levelMap";
  auto& map = panel.AddComponent<LevelMap>();
  map.panel = &panel;
  UiButton(UiDim("LevelMapDim", panel), closer, "CloseOutside");
  SceneObject& card = UiObject("LevelMapCard", &panel, 0.5f, 0.5f, {0, 0, 0}, {1000, 1700, 0});
  UiWide(card, {0, 0, 0}, {1840, 1040, 0});
  Image& cardImage = UiImage(card, "panel", kCard);
  cardImage.cornerRadius = 48;
  closer.card = &cardImage;
  SceneObject& title = UiObject("LevelMapTitle", &card, 0.5f, 0.5f, {0, 760, 0}, {700, 110, 0}, 80);
  UiWide(title, {0, 450, 0});
  Text& titleText = UiLocalText(title, "map", kGold);
  titleText.outline = kInk;
  titleText.outlineWidth = 0.06f;

  for (int i = 0; i < LevelMap::kPerPage; ++i) {
    const int row = i / 3, along = i % 3, column = row % 2 == 0 ? along : 2 - along;
    const Vec3 at{static_cast<float>(column - 1) * 300, 470 - static_cast<float>(row) * 300, 0};
    const int rowWide = i / 6, alongWide = i % 6, columnWide = rowWide % 2 == 0 ? alongWide : 5 - alongWide;
    const Vec3 atWide{static_cast<float>(columnWide) * 290 - 725, 190 - static_cast<float>(rowWide) * 340, 0};
    const std::string name = "LevelMapNode" + std::to_string(i);
    LevelMap::Node node;
    SceneObject& ring = UiObject(name + "Ring", &card, 0.5f, 0.5f, at, {190, 190, 0});
    UiWide(ring, atWide);
    Image& ringImage = UiImage(ring, "circle", kGold);
    node.ring = &ringImage;
    SceneObject& disc = UiObject(name, &card, 0.5f, 0.5f, at, {160, 160, 0});
    UiWide(disc, atWide);
    node.disc = &UiImage(disc, "circle", kGreen);
    UiButton(disc, map, "MapSelect", i);
    node.object = &disc;
    SceneObject& number = UiObject(name + "Number", &disc, 0.5f, 0.5f, at, {130, 90, 0}, 64);
    UiWide(number, atWide);
    node.number = &UiText(number, "", Rgba::White());
    node.number->outline = kInk;
    node.number->outlineWidth = 0.06f;
    for (int s = 0; s < 3; ++s) {
      const Vec3 offset{static_cast<float>(s - 1) * 48, -108, 0};
      SceneObject& star =
          UiObject(name + "Star" + std::to_string(s), &card, 0.5f, 0.5f, at + offset, {44, 44, 0});
      UiWide(star, atWide + offset);
      node.stars.push_back(&UiImage(star, "star", kGold));
    }
    const Vec3 signOffset{0, 122, 0};
    SceneObject& sign = UiObject(name + "Sign", &card, 0.5f, 0.5f, at + signOffset, {260, 56, 0});
    UiWide(sign, atWide + signOffset);
    UiImage(sign, "panel", kSecondary).cornerRadius = 10;
    SceneObject& signText = UiObject(name + "SignText", &sign, 0.5f, 0.5f, at + signOffset, {240, 44, 0}, 34);
    UiWide(signText, atWide + signOffset);
    node.signText = &UiText(signText, "", Rgba::White());
    node.sign = &sign;
    map.nodes.push_back(node);
  }

  auto control = [&](const std::string& name, Vec3 at, Vec3 atWide, Vec3 size, Rgba colour,
                     SceneComponent& target, const std::string& handler, int arg) -> SceneObject& {
    SceneObject& b = UiObject(name, &card, 0.5f, 0.5f, at, size);
    UiWide(b, atWide);
    UiImage(b, "panel", colour).cornerRadius = 36;
    UiButton(b, target, handler, arg);
    return b;
  };
  SceneObject& previous = control("LevelMapPrevious", {-340, -640, 0}, {-560, -420, 0}, {160, 110, 0},
                                  kSecondary, map, "MapPage", 0);
  map.previousPage = previous.GetComponent<Button>();
  UiText(UiObject("LevelMapPreviousText", &previous, 0.5f, 0.5f, {-340, -640, 0}, {120, 90, 0}, 64), "<",
         Rgba::White());
  UiWide(*scene_.Find("LevelMapPreviousText"), {-560, -420, 0});
  SceneObject& next =
      control("LevelMapNext", {340, -640, 0}, {560, -420, 0}, {160, 110, 0}, kSecondary, map, "MapPage", 1);
  map.nextPage = next.GetComponent<Button>();
  UiText(UiObject("LevelMapNextText", &next, 0.5f, 0.5f, {340, -640, 0}, {120, 90, 0}, 64), ">",
         Rgba::White());
  UiWide(*scene_.Find("LevelMapNextText"), {560, -420, 0});
  SceneObject& range = UiObject("LevelMapRange", &card, 0.5f, 0.5f, {0, -640, 0}, {300, 80, 0}, 52);
  UiWide(range, {0, -420, 0});
  map.pageText = &UiText(range, "", Rgba::White());
  SceneObject& close =
      control("LevelMapClose", {0, -770, 0}, {740, 450, 0}, {300, 110, 0}, kButton, closer, "Close", -1);
  SceneObject& closeText = UiObject("LevelMapCloseText", &close, 0.5f, 0.5f, {0, -770, 0}, {270, 90, 0}, 52);
  UiWide(closeText, {740, 450, 0});
  UiLocalText(closeText, "close", Rgba::White());
  panel.SetActive(false);
  ui.levelMap = &map;
}

}  // namespace sw
