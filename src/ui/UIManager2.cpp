#include "ui/UIManager2.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/AnalyticsService.h"
#include "core/Animator.h"
#include "core/Audio.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/HapticDevice.h"
#include "core/MathUtil.h"
#include "core/Operations.h"
#include "core/Preferences.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "level/LevelManagerScript.h"
#include "play/GameScript.h"
#include "rules/HintRules.h"
#include "ui/ContinueOffer.h"
#include "ui/EndOfLevelsCard.h"
#include "ui/InterfaceText.h"
#include "ui/LessonTip.h"
#include "ui/LevelMap.h"
#include "ui/ScreenAnchor.h"
#include "ui/WinRewards.h"

namespace sw {
namespace {

// Magnitude suffixes by the number of thousands steps taken.
const std::vector<std::string>& CoinSuffixes() {
  // Built once, on the first call: five fixed suffixes, then "aa" to "az" and "ba" to "bz", 57 in
  // all. The position in the table is the number of divisions by 1000.
  static const std::vector<std::string> table = [] {
    std::vector<std::string> t = {"", "k", "M", "B", "T"};
    for (char first : {'a', 'b'})
      for (char second = 'a'; second <= 'z'; ++second) t.push_back(std::string{first, second});
    return t;
  }();
  return table;
}

// Unlike a null-checked lookup this dereferences directly, so the object must be set and must
// carry an Animator.
Animator& AnimatorOf(const Ref<SceneObject>& object) {
  return *object->GetComponent<Animator>();
}

}  // namespace

bool UIManager2::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"ShowSuccess2", &UIManager2::ShowSuccess2},
                   {"ShowGameOver2", &UIManager2::ShowGameOver2},
                   {"AddCoin2", &UIManager2::AddCoin2},
                   {"CloseMessage", &UIManager2::CloseMessage},
                   {"SettingsBtClick", &UIManager2::SettingsBtClick},
                   {"SettingsToggleClick", &UIManager2::SettingsToggleClick},
                   {"SuccessBtClick", &UIManager2::SuccessBtClick},
                   {"RestartBtClick", &UIManager2::RestartBtClick},
                   {"LevelSelectorTextClick", &UIManager2::LevelSelectorTextClick},
                   {"LevelSelectorSelect", &UIManager2::LevelSelectorSelect},
                   {"HintClick", &UIManager2::HintClick},
                   {"MapClick", &UIManager2::MapClick}});
}

void UIManager2::OnCreate() {
  Instance = this;
}

void UIManager2::OnStart() {
  SettingsStore& settings = engine().settings();
  // The balance is shown as the wallet announces it; an animated gain counts
  // as its coins land.
  if (CoinWallet* wallet = CoinWallet::Instance.get()) {
    wallet->countDelay = coinAnimTime;
    wallet->gained.Connect(*this, [this](const CoinWallet::Gain& gain) {
      if (gain.animated) FlyCoins(gain);
    });
    wallet->committed.Connect(*this, [this](const int&) {
      ShowBalance();
      if (hintOffer_) ShowHintOffer(*hintOffer_);
      balanceChanged.Emit(coin);
    });
  }
  ShowBalance();
  soundEnabled = settings.GetInt("s_sound", 1) == 1;
  hapticEnabled = settings.GetInt("s_haptic", 1) == 1;
  musicEnabled = settings.GetInt("s_music", 1) == 1;
  engine().audio().listenerVolume = soundEnabled ? 1.0f : 0.0f;
  engine().audio().musicOn = musicEnabled;
  // The texts made here follow the language; the level text is written
  // anew when it changes.
  levelString = InterfaceText(engine(), "level");
  engine().preferences().changed.Connect(*this, [this](const Preferences::Setting& s) {
    if (s != Preferences::Setting::Language) return;
    levelString = InterfaceText(engine(), "level");
    if (shownLevel_ == kDailyShown)
      SetDailyText();
    else if (shownLevel_ >= 0)
      SetLevelText(shownLevel_);
    coinPanelText->text = GetCoinShortener(coin);
  });
  coinPanel->SetActive(coinEnabled);
  progressPanel->SetActive(progressBarEnabled);
  tutorialPanel->SetActive(false);
  messagePanelAnimator->object().SetActive(false);
  if (LevelManagerScript::Instance)
    LevelManagerScript::Instance->levelStarted.Connect(*this,
                                                       [this](const int& level) { LevelStarted(level); });
}

// A new level starts with no coins earned and no hand from the last one; the
// moves counter answers each word it sends that misses.
void UIManager2::LevelStarted(int /*level*/) {
  levelCoins = 0;
  if (continueOffer) continueOffer->LevelStarted();
  handTarget_ = HandTarget::None;
  if (SceneObject* hand = tutorialHand ? tutorialHand->object().parent() : nullptr) hand->SetActive(false);
  if (GameScript* gs = GameScript::Instance.get()) {
    gs->wordSent.Connect(*this,
                         [this](const GameScript::SentWord& sent) { WordSent(!sent.completed.empty()); });
    gs->hintChanged.Connect(*this, [this](const GameScript::HintOffer& offer) { ShowHintOffer(offer); });
  }
}

// The button follows the last offer and the balance: coins can be counted
// while no level plays (the B shortcut, a commit falling due after the level
// root was switched).
void UIManager2::ShowHintOffer(const GameScript::HintOffer& offer) {
  hintOffer_ = offer;
  HintBt->GetComponent<Button>()->interactable = hint_rules::CanBuy(offer.levelPlays, coin, offer.price);
  if (hintPrice)
    hintPrice->text = offer.free ? InterfaceText(engine(), "hint_free") : std::to_string(offer.price);
}

void UIManager2::WordSent(bool matched) {
  // A word that completed something, or a counter that is not on screen, triggers no "miss"
  // animation.
  if (matched || !movesPanel || !movesPanel->activeInHierarchy()) return;
  if (Animator* a = movesPanel->GetComponent<Animator>()) a->SetTrigger("miss");
}

// The last coin to land hides the gain label. The check for a positive count keeps a surplus
// report from driving the counter below zero and upsetting the next gain.
void UIManager2::CoinLanded() {
  if (coinsInFlight_ > 0 && --coinsInFlight_ == 0 && earrningCoinPanel) earrningCoinPanel->SetActive(false);
}

void UIManager2::OnUpdate() {
  const InputState& input = engine().input();
  if (input.KeyDown(Key::Space)) engine().RequestPause();
  if (input.KeyDown(Key::C)) ShowMessage(InterfaceText(engine(), "combo_test"), Rgba(1, 0, 0, 1));
  if (input.KeyDown(Key::B)) AddCoin(100, false, -1);
  if (input.KeyDown(Key::Escape)) EscapePressed();
  if (input.KeyDown(Key::Enter)) EnterPressed();
  // The click count drains by two a second, so only quick tapping on the level text gets it past
  // the limit in LevelSelectorTextClick.
  if (levelClickCount > 0) levelClickCount -= 2.0f * engine().clock().deltaTime;
}

void UIManager2::AddCoin(int amount, bool showCoinAnim, int coinAnimCount) {
  if (CoinWallet* wallet = CoinWallet::Instance.get()) wallet->Earn(amount, showCoinAnim, coinAnimCount);
}

void UIManager2::AddCoin2() {
  if (CoinWallet* wallet = CoinWallet::Instance.get()) wallet->Commit();
}

void UIManager2::FlyCoins(const CoinWallet::Gain& gain) {
  tempCoinAmount = gain.pending;
  const int count = gain.flightCoins < 0 ? engine().random().Range(10, 20) : gain.flightCoins;
  earrningCoinPanel->SetActive(true);
  // Every gain sounds here, whether its label was still up from the last one or not.
  if (auto* sound = earrningCoinPanel->GetComponent<AudioSource>()) sound->Play();
  earrningCoin->text = "+" + std::to_string(tempCoinAmount);
  if (gain.amount > 0) levelCoins += gain.amount;
  const Vec3 from = earrningCoin->object().position();
  for (int i = 0; i < count; ++i)
    if (scene().Instantiate(coinPrefab, gamePanel.get(), from, coinPrefab->rotation())) ++coinsInFlight_;
}

void UIManager2::ShowBalance() {
  const CoinWallet* wallet = CoinWallet::Instance.get();
  coin = wallet ? wallet->balance() : 0;
  tempCoinAmount = wallet ? wallet->pending() : 0;
  coinPanelText->text = GetCoinShortener(coin);
}

// The shortcut and scripted wins: the result is recorded here, then shown.
void UIManager2::ShowSuccess(int delay, int earnCoin) {
  if (LevelManagerScript::Instance->LevelCompleted()) ShowSuccessCard(delay, earnCoin);
}

void UIManager2::ShowSuccessCard(int delay, int earnCoin) {
  earnCoinSuccess = earnCoin;
  earrningCoinPanel->SetActive(false);
  if (winRewards) RewardWin(*LevelManagerScript::Instance);
  Invoke("ShowSuccess2", static_cast<float>(delay));
}

// The result cards name the level, or the daily puzzle.
std::string UIManager2::ResultTitle() const {
  const LevelManagerScript& levels = *LevelManagerScript::Instance;
  if (levels.playingDaily()) return InterfaceText(engine(), "daily");
  return InterfaceText(engine(), "selector_level") + " " + std::to_string(levels.currentLvl);
}

void UIManager2::ShowSuccess2() {
  resultShownAt_ = engine().clock().time;
  if (successLevelText && LevelManagerScript::Instance) successLevelText->text = ResultTitle();
  const int earned = levelCoins + std::max(0, earnCoinSuccess);
  if (successCoinsText) successCoinsText->text = "+" + std::to_string(earned);
  if (winRewards) winRewards->CardShown(earned, coin - levelCoins);
  successPanel->SetActive(true);
  gamePanel->SetActive(false);
  if (hapticEnabled) engine().haptics().Pulse(HapticStrength::Light);
  if (earnCoinSuccess > 0) AddCoin(earnCoinSuccess, true, -1);
}

void UIManager2::ShowGameOver(int delay) {
  if (LevelManagerScript::Instance->LevelFailed(!ContinueStands())) ShowGameOverCard(delay);
}

// While the game-over card offers a continue, the loss's event waits for the
// player's answer.
bool UIManager2::ContinueStands() const {
  return continueOffer && continueOffer->Stands();
}

void UIManager2::ShowGameOverCard(int delay) {
  Invoke("ShowGameOver2", static_cast<float>(delay));
  if (ContinueStands()) continueOffer->MarkPending();
}

void UIManager2::ShowGameOver2() {
  if (gameOverLevelText && LevelManagerScript::Instance) gameOverLevelText->text = ResultTitle();
  if (gameOverReasonText) {
    const GameScript* gs = GameScript::Instance.get();
    const size_t left = gs ? gs->itemList.size() : 0;
    gameOverReasonText->text = InterfaceText(engine(), "no_moves_left") + "\n" + std::to_string(left) +
                               InterfaceText(engine(), left == 1 ? "item_left" : "items_left");
  }
  if (hapticEnabled) engine().haptics().Pulse(HapticStrength::Heavy);
  resultShownAt_ = engine().clock().time;
  if (continueOffer) continueOffer->CardShown();
  gameOverPanel->SetActive(true);
  gamePanel->SetActive(false);
}

// The stars are scored from the moves left as the result is decided; the
// win's coins join the card's (a replay's were paid on the first win).
void UIManager2::RewardWin(const LevelManagerScript& levels) {
  const GameScript* gs = GameScript::Instance.get();
  WinRecord win;
  if (gs) {
    win.budget = levels.moveEnabled ? gs->effectiveMoveBudget() : gs->totalMoveCount;
    win.movesLeft = win.budget - gs->moveCount;
  }
  win.continued = continueOffer && continueOffer->usedThisLevel();
  // A daily puzzle's stars are its own: no level's best is kept for them.
  winRewards->LevelWon(levels.currentLvl, win, !levels.playingDaily());
  if (levels.paysWinCoins()) earnCoinSuccess = SaturatingAdd(earnCoinSuccess, winRewards->winCoins());
}

void UIManager2::SuccessBtClick() {
  if (endOfLevels && endOfLevels->HoldsBack()) return;
  LevelManagerScript::Instance->NextLevel();
  successPanel->SetActive(false);
}

void UIManager2::RestartBtClick() {
  if (continueOffer) continueOffer->Declined();
  LevelManagerScript::Instance->RestartLevel();
  gamePanel->SetActive(true);
  gameOverPanel->SetActive(false);
  successPanel->SetActive(false);
}

void UIManager2::SetLevelText(int lvl) {
  // Remembered so that a language change can write the same level again with the new prefix.
  shownLevel_ = lvl;
  levelText->text = levelString + std::to_string(lvl);
}

void UIManager2::SetDailyText() {
  shownLevel_ = kDailyShown;
  levelText->text = InterfaceText(engine(), "daily");
}

void UIManager2::SetMovesLeft(int moveCount) {
  movesLeftCount->text = std::to_string(moveCount);
}

void UIManager2::ShowMessage(std::string s, Rgba c) {
  messageText->text = std::move(s);
  // High-contrast labels are white, as every text of the interface then.
  messageText->color = engine().preferences().highContrast() ? Rgba(1, 1, 1, c.a) : c;
  messagePanelAnimator->SetTrigger(messageAnim);
  messagePanelAnimator->object().SetActive(true);
  // Drops the close still pending from an earlier message. With messages at 0 and 1 second, the
  // second would otherwise vanish at 1.5; now it stays until 2.5.
  CancelInvoke("CloseMessage");
  Invoke("CloseMessage", 1.5f);
}

void UIManager2::CloseMessage() {
  messagePanelAnimator->object().SetActive(false);
}

// Between a level's last word and its result card the pause menu stays shut:
// its restart would replay a level whose result is already recorded.
void UIManager2::SettingsBtClick() {
  if (LevelManagerScript::Instance && LevelManagerScript::Instance->ResultDecided() &&
      !settingsPanel->activeInHierarchy())
    return;
  settingsPanel->SetActive(true);
  AnimatorOf(toggleSound).SetTrigger(soundEnabled ? "startOn" : "startOff");
  AnimatorOf(toggleHaptic).SetTrigger(hapticEnabled ? "startOn" : "startOff");
  if (toggleMusic) AnimatorOf(toggleMusic).SetTrigger(musicEnabled ? "startOn" : "startOff");
}

// The switches take effect at once: the listener volume and the music
// follow their flags here as well as when the UI manager starts.
void UIManager2::SettingsToggleClick(int type) {
  bool* flag = nullptr;
  const char* key = nullptr;
  Ref<SceneObject> toggle;
  if (type == 0) {
    flag = &soundEnabled;
    key = "s_sound";
    toggle = toggleSound;
  } else if (type == 1) {
    flag = &hapticEnabled;
    key = "s_haptic";
    toggle = toggleHaptic;
  } else if (type == 2 && toggleMusic) {
    flag = &musicEnabled;
    key = "s_music";
    toggle = toggleMusic;
  } else {
    return;
  }
  *flag = !*flag;
  engine().settings().SetInt(key, *flag ? 1 : 0);
  AnimatorOf(toggle).SetTrigger(*flag ? "on" : "off");
  if (type == 0) engine().audio().listenerVolume = soundEnabled ? 1.0f : 0.0f;
  if (type == 2) engine().audio().musicOn = musicEnabled;
}

void UIManager2::LevelSelectorTextClick() {
  levelClickCount += 1;
  // The count must exceed 10 although it drains between clicks. At five clicks a second each gap
  // costs 0.4, so about the 17th click opens the selector.
  if (levelClickCount <= 10) return;
  levelSelector->SetActive(true);
  Dropdown& dropdown = *levelSelector->GetComponentInChildren<Dropdown>();
  // The options are rebuilt on each opening; without the clearing, a second opening would list the
  // levels twice.
  dropdown.ClearOptions();
  std::vector<std::string> labels;
  const size_t count = LevelManagerScript::Instance->levelOrderDefault.size();
  const std::string level = InterfaceText(engine(), "selector_level");
  for (size_t i = 1; i <= count; ++i) labels.push_back(std::to_string(i) + level);
  dropdown.AddOptions(labels);
}

void UIManager2::LevelSelectorSelect() {
  // The dropdown's value is handed on as it is, although the labels start at 1; the level manager
  // has to interpret it.
  const int chosen = levelSelector->GetComponentInChildren<Dropdown>()->value;
  LevelManagerScript::Instance->LevelSelectorSelected(chosen);
  levelSelector->SetActive(false);
}

bool UIManager2::ModalPanelShown() const {
  const Ref<SceneObject> map = levelMap ? levelMap->panel : Ref<SceneObject>();
  for (const Ref<SceneObject>& panel : {settingsPanel, successPanel, gameOverPanel, levelSelector, map})
    if (panel && panel->activeInHierarchy()) return true;
  // A lesson's tip card takes the touch until it is tapped away.
  const LessonTip* tip = LessonTip::Instance.get();
  return tip && tip->Shown();
}

void UIManager2::MapClick() {
  if (levelMap) levelMap->MapOpen();
}

void UIManager2::EscapePressed() {
  if (levelMap && levelMap->panel->activeInHierarchy()) {
    levelMap->panel->SetActive(false);
  } else if (levelSelector && levelSelector->activeInHierarchy()) {
    levelSelector->SetActive(false);
  } else if (settingsPanel->activeInHierarchy()) {
    settingsPanel->SetActive(false);
  } else if (!successPanel->activeInHierarchy() && !gameOverPanel->activeInHierarchy()) {
    SettingsBtClick();
  }
}

void UIManager2::EnterPressed() {
  if (engine().clock().time - resultShownAt_ < kPanelKeyDelay) return;
  if (levelMap && levelMap->panel->activeInHierarchy()) return;
  if (successPanel->activeInHierarchy())
    SuccessBtClick();
  else if (gameOverPanel->activeInHierarchy())
    RestartBtClick();
}

void UIManager2::PointHandAtKey(KeyScript& key) {
  handTarget_ = HandTarget::Key;
  handKey_ = &key;
  PlaceHand();
}

void UIManager2::PointHandAt(SceneObject& element) {
  handTarget_ = HandTarget::Element;
  handElement_ = &element;
  PlaceHand();
}

// Null as well when the hand points at something other than a key, even if an earlier key is still
// stored.
const KeyScript* UIManager2::handKey() const {
  return handTarget_ == HandTarget::Key ? handKey_.get() : nullptr;
}

bool UIManager2::HandShown() const {
  return tutorialHand && tutorialHand->object().activeInHierarchy();
}

// The reverse of the offset in PlaceHand: the centre plus the fingertip's fraction of the image
// size gives the point touched.
Vec3 UIManager2::HandFingertip() const {
  if (!tutorialHand) return {};
  const Vec3 at = tutorialHand->object().position(), size = tutorialHand->size;
  return {at.x + kFingertipX * size.x, at.y + kFingertipY * size.y, 0};
}

// Runs after OnUpdate, where anchored elements are moved, so the hand follows a changed layout
// within the same frame.
void UIManager2::OnLateUpdate() {
  if (HandShown()) PlaceHand();
}

// The hand's holder is put where the fingertip reaches the target; the
// hand image, resting at the holder, stays free to tap (its animator moves
// it locally). A target that has gone (a broken key) leaves the hand where
// it was.
void UIManager2::PlaceHand() {
  if (!tutorialHand) return;
  SceneObject& image = tutorialHand->object();
  SceneObject* holder = image.parent();
  Vec3 tip;
  switch (handTarget_) {
    case HandTarget::None:
      return;
    case HandTarget::Key: {
      Camera* camera = scene().mainCamera();
      if (!camera || !handKey_) return;
      tip = camera->WorldToScreenPoint(handKey_->PointerSpot());
      break;
    }
    case HandTarget::Element:
      if (!handElement_) return;
      tip = handElement_->position();
      break;
  }
  // Near the screen's lower edge (Enter) the hand shrinks to show whole.
  const float size = HandSprite::SizeAbove(tip.y, kHandSize * ScreenAnchor::UiScale(engine()), kTapDip);
  tutorialHand->size = {size, size, 0};
  const Vec3 centre{tip.x - kFingertipX * size, tip.y - kFingertipY * size, tip.z};
  if (holder)
    holder->SetPosition(centre);
  else
    image.SetPosition(centre);
}

void UIManager2::HintClick() {
  if (LevelManagerScript::Instance && LevelManagerScript::Instance->ResultDecided()) return;
  if (GameScript::Instance) GameScript::Instance->Hint();
  SceneObject* hand = tutorialHand->object().parent();
  if (hand && hand->activeSelf()) {
    engine().settings().SetInt("hint", 1);
    hand->SetActive(false);
  }
}

// Each step divides by 1000 keeping one truncated decimal; the single
// precision arithmetic is what the displayed amounts are defined by (an
// input above 2^24 is rounded to a float first).
std::string UIManager2::GetCoinShortener(int Score) const {
  const std::vector<std::string>& suffixes = CoinSuffixes();
  float v = static_cast<float>(Score);
  size_t i = 0;
  // A 32-bit amount takes at most three steps ("B").
  if (Score >= 1000) {
    do {
      // Dividing by 100, flooring and dividing by 10 cuts to one decimal without rounding up: 1999
      // gives 1.9 and 999999 gives 999.9. For 1234567 the first step gives 1234.5 and the second
      // 1.2, hence "M".
      v = std::floor(v / 100.0f) / 10.0f;
      ++i;
    } while (v >= 1000.0f);
  }
  const NumberFormat locale = engine().locale();
  // Whole values drop the decimal, so 1000 reads "1k" and not "1.0k".
  const std::string number = v == std::floor(v) ? locale.General(v) : locale.Fixed1(v);
  return number + suffixes[i];
}

}  // namespace sw
