#include "assembly/InterfacePalette.h"
#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "core/Animator.h"
#include "core/PlayOnEnable.h"
#include "core/Widgets.h"
#include "ui/CoinAnimScript.h"
#include "ui/ContinueOffer.h"
#include "ui/EndOfLevelsCard.h"
#include "ui/InterfaceContrast.h"
#include "ui/InterfaceText.h"
#include "ui/LessonTip.h"
#include "ui/PanelCloser.h"
#include "ui/ScreenAnchor.h"
#include "ui/UIManager2.h"
#include "ui/WinRewards.h"

namespace sw {
namespace {

// The place of an interface object on a landscape screen.
void Wide(SceneObject& o, float ax, float ay, Vec3 offset, Vec3 size = {}) {
  o.GetComponent<ScreenAnchor>()->wide = ScreenAnchor::Place{ax, ay, offset, size};
}

// A card's lines carry an ink rim.
Text& Inked(Text& t) {
  t.outline = palette::kInk;
  t.outlineWidth = 0.06f;
  return t;
}

}  // namespace

// A card and everything on it stand `lift` reference pixels higher on a
// landscape screen (the places of its parts are the screen's, not the
// card's).
void SceneAssembler::LiftOnWideScreens(SceneObject& o, float lift) {
  if (auto* anchor = o.GetComponent<ScreenAnchor>())
    anchor->wide = ScreenAnchor::Place{anchor->anchorX, anchor->anchorY, anchor->offset + Vec3{0, lift, 0},
                                       anchor->baseSize};
  for (SceneObject* child : o.children()) LiftOnWideScreens(*child, lift);
}

using namespace palette;

// The parent decides grouping, drawing order and whether the object is shown; it has no part in
// the position. The anchor (ax, ay) is a fraction of the screen with 1 at the right and top, and
// the offset leads from there to the object's centre. Position, size and font size are stored on
// the ScreenAnchor alone, so images and texts added later need no size of their own.
SceneObject& SceneAssembler::UiObject(const std::string& name, SceneObject* parent, float ax, float ay,
                                      Vec3 offset, Vec3 size, float fontSize) {
  SceneObject& o = scene_.CreateObject(name, parent);
  o.layer = Layers::kInterface;
  auto& a = o.AddComponent<ScreenAnchor>();
  a.anchorX = ax;
  a.anchorY = ay;
  a.offset = offset;
  a.baseSize = size;
  a.baseFontSize = fontSize;
  return o;
}

Text& SceneAssembler::UiText(SceneObject& o, const std::string& text, Rgba color) {
  auto& t = o.AddComponent<Text>();
  t.text = text;
  t.color = color;
  // Larger text sizes stay inside their labels and buttons.
  t.fitHeight = true;
  return t;
}

// The words are looked up once, here, and the key is kept beside them in a LocalText, so the label
// can still be traced to its entry in the text table. Labels whose content is a number or is
// filled in during play use UiText instead.
Text& SceneAssembler::UiLocalText(SceneObject& o, const std::string& key, Rgba color) {
  Text& t = UiText(o, InterfaceText(scene_.engine(), key), color);
  o.AddComponent<LocalText>().key = key;
  return t;
}

Image& SceneAssembler::UiImage(SceneObject& o, const std::string& sprite, Rgba color) {
  auto& i = o.AddComponent<Image>();
  i.sprite = sprite;
  i.color = color;
  return i;
}

// Adds the PlayOnEnable that the result cards later fetch to set their trigger, so it has to run
// before that.
void SceneAssembler::Sound(SceneObject& o, const std::string& clip, float duration) {
  o.AddComponent<AudioSource>().clip = Clip(clip, duration);
  o.AddComponent<PlayOnEnable>();
}

// The target is the component that receives the call and the handler is the name of its operation.
// A misspelt name still compiles.
Button& SceneAssembler::UiButton(SceneObject& o, SceneComponent& target, const std::string& handler,
                                 int arg) {
  auto& b = o.AddComponent<Button>();
  b.onClick.target = &target;
  b.onClick.handler = handler;
  // A negative arg leaves the button's own default in place; zero is a real argument, as the first
  // switch of each group uses it.
  if (arg >= 0) b.onClick.arg = arg;
  return b;
}

// The interface in reference pixels: a portrait screen is laid out for
// 1080x1920, a landscape one for 1920x1080 (the `Wide` places). The top bar
// holds the counters in two rows on a portrait screen and in one on a
// landscape one; the banner sits in the wall band under it.
void SceneAssembler::BuildInterface() {
  SceneObject& root = scene_.CreateObject("Interface");
  root.layer = Layers::kInterface;
  interfaceRoot_ = &root;
  auto& ui = root.AddComponent<UIManager2>();
  ui.coinEnabled = true;
  ui.progressBarEnabled = true;

  // Game panel: the play-time interface.
  SceneObject& game = scene_.CreateObject("GamePanel", &root);
  game.layer = Layers::kInterface;
  ui.gamePanel = &game;

  SceneObject& coinIcon = BuildTopBar(ui, game);
  BuildTutorialHand(ui, game);
  BuildResultPanels(ui, root);
  BuildEndOfLevels(ui, root);
  BuildLevelMap(ui, root);
  BuildDailyCard(ui, root);

  BuildPauseMenu(ui, root);
  BuildLevelSelector(ui, root);
  BuildMessageBanner(ui, root);
  BuildLessonTip(root);

  SceneObject& tutorialPanel = scene_.CreateObject("TutorialPanel", &root);
  tutorialPanel.layer = Layers::kInterface;
  ui.tutorialPanel = &tutorialPanel;

  ui.coinPrefab = CoinTemplate();
  ui.coinPrefab->GetComponent<CoinAnimScript>()->target = &coinIcon;
  root.AddComponent<InterfaceContrast>();
}

// The top bar with its counters and buttons, and the earning label under
// it. Answers the coin icon, where the earned coins fly.
SceneObject& SceneAssembler::BuildTopBar(UIManager2& ui, SceneObject& game) {
  SceneObject& bar = UiObject("TopBar", &game, 0.5f, 1, {0, -layout::kTopBarHeight / 2, 0},
                              {1080, layout::kTopBarHeight, 0});
  bar.GetComponent<ScreenAnchor>()->fillWidth = true;
  Wide(bar, 0.5f, 1, {0, -layout::kTopBarHeightWide / 2, 0}, {1920, layout::kTopBarHeightWide, 0});
  UiImage(bar, "panel", kBar).cornerRadius = 0;
  ui.topBar = &bar;

  SceneObject& levelText = UiObject("LevelText", &bar, 0.5f, 1, {0, -90, 0}, {320, 90, 0}, 60);
  Wide(levelText, 0.5f, 1, {0, -52, 0});
  ui.levelText = &UiText(levelText, "Lv 1", Rgba::White());
  UiButton(levelText, ui, "LevelSelectorTextClick").color = Rgba::Clear();  // the text is the control

  SceneObject& coinPanel = UiObject("CoinPanel", &bar, 1, 1, {-170, -90, 0}, {280, 86, 0});
  Wide(coinPanel, 1, 1, {-170, -75, 0});
  UiImage(coinPanel, "panel", kPanel);
  ui.coinPanel = &coinPanel;
  SceneObject& coinIcon = UiObject("CoinIcon", &coinPanel, 1, 1, {-270, -90, 0}, {64, 64, 0});
  Wide(coinIcon, 1, 1, {-270, -75, 0});
  UiImage(coinIcon, "coin", kGold);
  SceneObject& coinText = UiObject("CoinText", &coinPanel, 1, 1, {-150, -90, 0}, {200, 70, 0}, 50);
  Wide(coinText, 1, 1, {-150, -75, 0});
  ui.coinPanelText = &UiText(coinText, "0", Rgba::White());

  // The earning label stands in the wall band under the coin counter while
  // its coins fly there.
  SceneObject& earning =
      UiObject("EarningPanel", &game, 1, 1, {-170, -layout::kTopBarHeight - 55, 0}, {240, 70, 0});
  Wide(earning, 1, 1, {-170, -layout::kTopBarHeightWide - 45, 0});
  ui.earrningCoinPanel = &earning;
  SceneObject& earningText =
      UiObject("EarningText", &earning, 1, 1, {-170, -layout::kTopBarHeight - 55, 0}, {240, 70, 0}, 52);
  Wide(earningText, 1, 1, {-170, -layout::kTopBarHeightWide - 45, 0});
  ui.earrningCoin = &UiText(earningText, "+0", kGold);
  ui.earrningCoin->outline = kInk;
  ui.earrningCoin->outlineWidth = 0.08f;
  // The UI manager plays it at every gain.
  earning.AddComponent<AudioSource>().clip = Clip("coin", 0.5f);
  earning.SetActive(false);

  SceneObject& settingsBt = UiObject("SettingsButton", &bar, 0, 1, {70, -90, 0}, {100, 100, 0});
  Wide(settingsBt, 0, 1, {70, -75, 0});
  UiImage(settingsBt, "gear", Rgba::White());
  UiButton(settingsBt, ui, "SettingsBtClick");

  // The level map, under the gear (beside the counters on a landscape screen).
  SceneObject& mapBt = UiObject("MapButton", &bar, 0, 1, {70, -190, 0}, {100, 90, 0});
  Wide(mapBt, 0, 1, {450, -75, 0});
  UiImage(mapBt, "panel", kSecondary);
  UiButton(mapBt, ui, "MapClick");
  SceneObject& mapStar = UiObject("MapButtonStar", &mapBt, 0, 1, {70, -190, 0}, {64, 64, 0});
  Wide(mapStar, 0, 1, {450, -75, 0});
  UiImage(mapStar, "star", kGold);
  BuildBarCounters(ui, bar);
  BuildHintButton(ui, bar);
  return coinIcon;
}

// The moves counter and the level's progress bar.
void SceneAssembler::BuildBarCounters(UIManager2& ui, SceneObject& bar) {
  SceneObject& moves = UiObject("MovesPanel", &bar, 0, 1, {255, -90, 0}, {230, 86, 0});
  Wide(moves, 0, 1, {255, -75, 0});
  UiImage(moves, "panel", kPanel);
  // A word that misses makes the counter jump.
  moves.AddComponent<Animator>().motions.push_back(
      {"miss", "", Animator::MotionKind::Punch, 0.4f, {0.35f, 0.35f, 0}, {}});
  ui.movesPanel = &moves;
  SceneObject& movesLabel = UiObject("MovesLabel", &moves, 0, 1, {205, -90, 0}, {120, 60, 0}, 30);
  Wide(movesLabel, 0, 1, {205, -75, 0});
  // A long word ("JUGADAS") is narrowed before it is made smaller.
  UiLocalText(movesLabel, "moves", {0.8f, 0.8f, 0.9f, 1}).minSqueeze = 0.72f;
  SceneObject& movesLeft = UiObject("MovesLeft", &moves, 0, 1, {320, -90, 0}, {100, 70, 0}, 52);
  Wide(movesLeft, 0, 1, {320, -75, 0});
  ui.movesLeftCount = &UiText(movesLeft, "0", Rgba::White());

  SceneObject& progressPanel = UiObject("ProgressPanel", &bar, 0.5f, 1, {-90, -190, 0}, {600, 34, 0});
  Wide(progressPanel, 0.5f, 1, {0, -112, 0});
  UiImage(progressPanel, "bar", kPanel);
  ui.progressPanel = &progressPanel;
  SceneObject& progress = UiObject("Progress", &progressPanel, 0.5f, 1, {-90, -190, 0}, {588, 24, 0});
  Wide(progress, 0.5f, 1, {0, -112, 0});
  Image& fill = UiImage(progress, "bar", kGreen);
  fill.fillAmount = 0;
  ui.progress = &fill;
}

void SceneAssembler::BuildHintButton(UIManager2& ui, SceneObject& bar) {
  SceneObject& hint = UiObject("HintButton", &bar, 1, 1, {-120, -190, 0}, {200, 96, 0});
  Wide(hint, 1, 1, {-450, -75, 0});
  UiImage(hint, "panel", kButton);
  UiButton(hint, ui, "HintClick");
  ui.HintBt = &hint;
  SceneObject& hintLabel = UiObject("HintLabel", &hint, 1, 1, {-120, -172, 0}, {180, 44, 0}, 36);
  Wide(hintLabel, 1, 1, {-450, -57, 0});
  UiLocalText(hintLabel, "hint", Rgba::White());
  SceneObject& hintPrice = UiObject("HintPrice", &hint, 1, 1, {-120, -212, 0}, {180, 34, 0}, 28);
  Wide(hintPrice, 1, 1, {-450, -97, 0});
  ui.hintPrice = &UiText(hintPrice, "100", kGold);
}

void SceneAssembler::BuildTutorialHand(UIManager2& ui, SceneObject& game) {
  SceneObject& handHolder = scene_.CreateObject("TutorialHand", &game);
  handHolder.layer = Layers::kInterface;
  SceneObject& hand = scene_.CreateObject("Hand", &handHolder);
  hand.layer = Layers::kInterface;
  Image& handImage = UiImage(hand, "hand", Rgba::White());
  handImage.size = {UIManager2::kHandSize, UIManager2::kHandSize, 0};
  auto& handAnim = hand.AddComponent<Animator>();
  handAnim.motions.push_back({"tap", "", Animator::MotionKind::Tap, 0.8f, {0, UIManager2::kTapDip, 0}, {}});
  ui.tutorialHand = &handImage;
  handHolder.SetActive(false);
}

// Result panels: a card that pops in over the dimmed shop, with the level,
// what it earned or why it was lost, and one clear button, its close
// control. A tap on the dim does nothing: the result is not skipped by a
// stray tap, only by the card's button (or Enter). Titles and button
// texts are keys of the interface's text table.
void SceneAssembler::BuildResultPanels(UIManager2& ui, SceneObject& root) {
  auto resultPanel = [&](const std::string& name, const std::string& title, const std::string& buttonText,
                         const std::string& handler, float buttonY, Rgba titleColor, const std::string& sound,
                         Text*& levelLine) -> SceneObject& {
    SceneObject& panel = scene_.CreateObject(name, &root);
    panel.layer = Layers::kInterface;
    UiDim(name + "Dim", panel);
    SceneObject& card = UiObject(name + "Card", &panel, 0.5f, 0.5f, {0, layout::kResultCardY, 0},
                                 {layout::kResultCardWidth, layout::kResultCardHeight, 0});
    Image& cardImage = UiImage(card, "panel", kCard);
    cardImage.cornerRadius = 48;
    auto& closer = panel.AddComponent<PanelCloser>();
    closer.panel = &panel;
    closer.card = &cardImage;
    closer.closesOnTapOutside = false;
    card.AddComponent<Animator>().motions.push_back(
        {"show", "", Animator::MotionKind::PopIn, 0.35f, {0.6f, 0, 0}, {}});
    levelLine = &UiCardLine(name + "Level", card, 300, {700, 70, 0}, 48, "", {0.8f, 0.8f, 0.95f, 1});
    UiCardLine(name + "Title", card, 180, {820, 130, 0}, 72, title, titleColor);
    SceneObject& button = UiObject(name + "Button", &card, 0.5f, 0.5f, {0, buttonY, 0}, {520, 150, 0});
    UiImage(button, "panel", kButton).cornerRadius = 40;
    UiButton(button, ui, handler);
    UiCardLine(name + "ButtonText", button, buttonY, {480, 120, 0}, 64, buttonText, Rgba::White());
    Sound(card, sound, 0.8f);
    card.GetComponent<PlayOnEnable>()->trigger = "show";
    panel.SetActive(false);
    return card;
  };

  Text* successLevel = nullptr;
  Text* gameOverLevel = nullptr;
  // The success card keeps its lower part for the shop's button (ShopAssembly).
  SceneObject& successCard = resultPanel("SuccessPanel", "level_complete", "continue", "SuccessBtClick",
                                         layout::kContinueButtonY, kGold, "success", successLevel);
  ui.successPanel = successCard.parent();
  ui.successPanel->GetComponent<PanelCloser>()->name = "success";
  ui.successLevelText = successLevel;
  BuildWinRewards(ui, successCard);
  SceneObject& gameOverCard = resultPanel("GameOverPanel", "out_of_moves", "try_again", "RestartBtClick",
                                          -290, {1, 0.45f, 0.4f, 1}, "fail", gameOverLevel);
  ui.gameOverPanel = gameOverCard.parent();
  ui.gameOverPanel->GetComponent<PanelCloser>()->name = "gameOver";
  ui.gameOverLevelText = gameOverLevel;
  ui.gameOverReasonText =
      &UiCardLine("GameOverReason", gameOverCard, 30, {760, 150, 0}, 50, "", {0.92f, 0.9f, 0.95f, 1});
  BuildContinueOffer(ui, gameOverCard);
  for (SceneObject* card : {&successCard, &gameOverCard})
    LiftOnWideScreens(*card, layout::kResultCardLiftWide);
}

// The hidden level selector opens after enough quick taps on the level
// text: a card with the list box and its close control beside it, over a
// dim whose tap closes it too.
void SceneAssembler::BuildLevelSelector(UIManager2& ui, SceneObject& root) {
  SceneObject& selector = scene_.CreateObject("LevelSelector", &root);
  selector.layer = Layers::kInterface;
  auto& selectorCloser = selector.AddComponent<PanelCloser>();
  selectorCloser.panel = &selector;
  selectorCloser.name = "levelSelector";
  SceneObject& selectorDim = UiObject("LevelSelectorDim", &selector, 0.5f, 0.5f, {0, 0, 0}, {1080, 1920, 0});
  selectorDim.GetComponent<ScreenAnchor>()->fillScreen = true;
  UiImage(selectorDim, "panel", kDim).cornerRadius = 0;
  UiButton(selectorDim, selectorCloser, "CloseOutside");
  SceneObject& selectorBox = UiObject("LevelSelectorBox", &selector, 0.5f, 1, {0, -300, 0}, {720, 130, 0});
  Wide(selectorBox, 0.5f, 1, {0, -200, 0});
  Image& selectorBoxImage = UiImage(selectorBox, "panel", kCard);
  selectorBoxImage.cornerRadius = 32;
  selectorCloser.card = &selectorBoxImage;
  SceneObject& list = UiObject("LevelSelectorList", &selector, 0.5f, 1, {-120, -300, 0}, {420, 90, 0}, 44);
  Wide(list, 0.5f, 1, {-120, -200, 0});
  UiImage(list, "panel", kPanel);
  auto& dropdown = list.AddComponent<Dropdown>();
  dropdown.onValueChanged.target = &ui;
  dropdown.onValueChanged.handler = "LevelSelectorSelect";
  SceneObject& selectorClose =
      UiObject("LevelSelectorClose", &selector, 0.5f, 1, {220, -300, 0}, {220, 90, 0});
  Wide(selectorClose, 0.5f, 1, {220, -200, 0});
  UiImage(selectorClose, "panel", kButton);
  UiButton(selectorClose, selectorCloser, "Close");
  SceneObject& selectorCloseText =
      UiObject("LevelSelectorCloseText", &selectorClose, 0.5f, 1, {220, -300, 0}, {200, 70, 0}, 40);
  Wide(selectorCloseText, 0.5f, 1, {220, -200, 0});
  UiLocalText(selectorCloseText, "close", Rgba::White());
  selector.SetActive(false);
  ui.levelSelector = &selector;
}

// The message banner lies over every panel (the combo of a winning word
// shows on the success panel) in the wall band, where it covers neither
// the counters nor the shelves' names. On a portrait screen the finished
// products gather in the band's middle and the coins label of a combo
// stands at its right, so the banner takes the band's left part; on a
// landscape one it takes the wall over the shelves (or left of them),
// away from both.
void SceneAssembler::BuildMessageBanner(UIManager2& ui, SceneObject& root) {
  SceneObject& message = UiObject("MessagePanel", &root, 0.21f, 0.5f, {0, 0, 0}, {360, 130, 0});
  message.GetComponent<ScreenAnchor>()->inBannerBand = true;
  Wide(message, 0.5f, 0.5f, {0, 0, 0}, {720, 130, 0});
  UiImage(message, "panel", kPanel).cornerRadius = 40;
  auto& messageAnim = message.AddComponent<Animator>();
  messageAnim.motions.push_back({"showAnim1", "", Animator::MotionKind::Punch, 0.35f, {0.25f, 0.25f, 0}, {}});
  ui.messagePanelAnimator = &messageAnim;
  SceneObject& messageText = UiObject("MessageText", &message, 0.21f, 0.5f, {0, 0, 0}, {340, 120, 0}, 76);
  messageText.GetComponent<ScreenAnchor>()->inBannerBand = true;
  Wide(messageText, 0.5f, 0.5f, {0, 0, 0}, {700, 120, 0});
  ui.messageText = &UiText(messageText, "", Rgba::White());
  ui.messageText->outline = kInk;
  ui.messageText->outlineWidth = 0.08f;
  message.SetActive(false);
}

// The lesson tip: one line on a card over the dimmed shop, tapped away
// anywhere. It lists in the layout report as the "lessonTip" card.
void SceneAssembler::BuildLessonTip(SceneObject& root) {
  SceneObject& tipPanel = scene_.CreateObject("LessonTipPanel", &root);
  tipPanel.layer = Layers::kInterface;
  auto& tip = root.AddComponent<LessonTip>();
  SceneObject& tipDim = UiObject("LessonTipDim", &tipPanel, 0.5f, 0.5f, {0, 0, 0}, {1080, 1920, 0});
  tipDim.GetComponent<ScreenAnchor>()->fillScreen = true;
  UiImage(tipDim, "panel", kDim).cornerRadius = 0;
  UiButton(tipDim, tip, "Dismiss");
  SceneObject& tipCard = UiObject("LessonTipCard", &tipPanel, 0.5f, 0.5f, {0, 200, 0}, {960, 300, 0});
  Wide(tipCard, 0.5f, 0.5f, {0, 80, 0}, {1200, 260, 0});
  Image& tipCardImage = UiImage(tipCard, "panel", kCard);
  tipCardImage.cornerRadius = 48;
  UiButton(tipCard, tip, "Dismiss");
  auto& tipCloser = tipPanel.AddComponent<PanelCloser>();
  tipCloser.panel = &tipPanel;
  tipCloser.card = &tipCardImage;
  tipCloser.name = "lessonTip";
  tip.cardAnimator = &tipCard.AddComponent<Animator>();
  tip.cardAnimator->motions.push_back({"show", "", Animator::MotionKind::PopIn, 0.35f, {0.6f, 0, 0}, {}});
  SceneObject& tipText = UiObject("LessonTipText", &tipCard, 0.5f, 0.5f, {0, 230, 0}, {900, 150, 0}, 52);
  Wide(tipText, 0.5f, 0.5f, {0, 100, 0}, {1140, 130, 0});
  Inked(UiLocalText(tipText, "tip_combo", Rgba::White()));
  tip.text = tipText.GetComponent<LocalText>();
  SceneObject& tipHint = UiObject("LessonTipTap", &tipCard, 0.5f, 0.5f, {0, 110, 0}, {600, 70, 0}, 36);
  Wide(tipHint, 0.5f, 0.5f, {0, 0, 0}, {600, 60, 0});
  UiLocalText(tipHint, "tip_tap", {0.8f, 0.8f, 0.95f, 1});
  tip.panel = &tipPanel;
  tipPanel.SetActive(false);
}

// The coin is made as a template, which the interface layer does not count as shown. It has no
// ScreenAnchor, so its size comes from the image.
Ref<SceneObject> SceneAssembler::CoinTemplate() {
  SceneObject& coin = scene_.CreateTemplate("Coin");
  coin.layer = Layers::kInterface;
  Image& image = UiImage(coin, "coin", kGold);
  image.size = {CoinAnimScript::kCoinSize, CoinAnimScript::kCoinSize, 0};
  coin.AddComponent<CoinAnimScript>();
  return &coin;
}

}  // namespace sw
