#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/HandSprite.h"
#include "core/Ref.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"
#include "core/Signal.h"
#include "core/Vec3.h"
#include "level/CoinWallet.h"
#include "play/GameScript.h"
#include "rules/Progress.h"

namespace sw {

class Animator;
class Button;
class ContinueOffer;
class EndOfLevelsCard;
class DailyPuzzle;
class LevelMap;
class Image;
class KeyScript;
class LevelManagerScript;
class SceneObject;
class Text;
class WinRewards;

// The scene's screen interface: panels, level text, moves left, hint button,
// message banner, coin balance with its pending amounts, settings toggles,
// the hidden level selector and the tutorial hand.
class UIManager2 : public SceneComponent {
  SW_COMPONENT(UIManager2)
 public:
  static inline Ref<UIManager2> Instance;

  bool coinEnabled = true;
  bool progressBarEnabled = true;
  bool soundEnabled = true;
  bool hapticEnabled = true;
  bool musicEnabled = true;
  // The balance and the gains on their way to it, as shown: views of the
  // coin wallet (level/CoinWallet.h), which alone changes the balance.
  int coin = 0;
  float coinAnimTime = 0.5f;
  static constexpr std::string_view coinKey = progress::kCoinKey;
  // The balance stays in 0..kMaxCoins (a stored one outside is brought
  // inside), far above what play earns and far below where int ends.
  static constexpr int kMaxCoins = progress::kMaxCoins;
  int tempCoinAmount = 0;
  // Announced with the balance as shown, whenever the wallet has counted
  // gains or payments on it.
  Signal<int> balanceChanged;
  std::string levelString = "Lv ";
  Ref<SceneObject> gamePanel;
  Ref<SceneObject> successPanel;
  Ref<SceneObject> gameOverPanel;
  Ref<SceneObject> settingsPanel;
  Ref<SceneObject> toggleSound;
  Ref<SceneObject> toggleHaptic;
  Ref<SceneObject> toggleMusic;
  Ref<Text> levelText;
  Ref<SceneObject> coinPanel;
  Ref<Text> coinPanelText;
  Ref<SceneObject> coinPrefab;
  Ref<SceneObject> earrningCoinPanel;
  Ref<Text> earrningCoin;
  float levelClickCount = 0;
  Ref<SceneObject> levelSelector;
  Ref<SceneObject> progressPanel;
  Ref<Image> progress;
  std::string messageAnim = "showAnim1";
  Ref<Text> messageText;
  Ref<Animator> messagePanelAnimator;
  Ref<SceneObject> tutorialPanel;
  Ref<Image> tutorialHand;
  Ref<SceneObject> HintBt;
  Ref<SceneObject> movesPanel;
  Ref<Text> movesLeftCount;
  Ref<Text> hintPrice;
  int earnCoinSuccess = 0;
  // The band of counters at the top of the game panel; banners and flights
  // stay below it.
  Ref<SceneObject> topBar;
  // The result cards' lines: the level, the coins it earned, why it was lost.
  Ref<Text> successLevelText;
  Ref<Text> successCoinsText;
  Ref<Text> gameOverLevelText;
  Ref<Text> gameOverReasonText;
  // Coins the running level has earned (animated gains since it started).
  int levelCoins = 0;
  // The rewards of the result cards (stars, win coins, the continue offer);
  // optional.
  Ref<WinRewards> winRewards;
  Ref<ContinueOffer> continueOffer;
  Ref<EndOfLevelsCard> endOfLevels;
  Ref<LevelMap> levelMap;
  Ref<DailyPuzzle> dailyPuzzle;
  Ref<Button> successMapButton;

  // The hand sprite's fingertip, from the image's centre, in image sizes.
  static constexpr float kFingertipX = HandSprite::kFingertipX;
  static constexpr float kFingertipY = HandSprite::kFingertipY;
  // The hand's size in reference pixels.
  static constexpr float kHandSize = HandSprite::kSize;
  // How far its tap dips it, in screen pixels.
  static constexpr float kTapDip = 24;

  // Coins, passed on to the coin wallet: AddCoin earns (a gain shown with
  // `coinAnimCount` flying coins, -1 for a random count, stays pending until
  // they land), AddCoin2 counts everything pending.
  void AddCoin(int amount, bool showCoinAnim, int coinAnimCount);
  void AddCoin2();

  // Level end, guarded so only the first request of a level counts.
  // Record the running level's result (once) and show its card after
  // `delay` seconds.
  void ShowSuccess(int delay, int earnCoin);
  void ShowSuccess2();
  void ShowGameOver(int delay);
  void ShowGameOver2();
  // Show the card of a result the game has recorded.
  void ShowSuccessCard(int delay, int earnCoin);
  void ShowGameOverCard(int delay);
  bool ContinueStands() const;

  void SetLevelText(int lvl);
  // The top bar names the daily puzzle in place of a level.
  void SetDailyText();
  void SetMovesLeft(int moveCount);
  void ShowMessage(std::string s, Rgba c);
  void CloseMessage();
  // Points the hand at a key, at the spot that leaves its label readable,
  // where the key lands when it is still flying in.
  void PointHandAtKey(KeyScript& key);
  // Points the hand at an interface element (the hint button).
  void PointHandAt(SceneObject& element);
  // Where the fingertip is now (screen pixels, a tap included), and whether
  // the hand shows.
  Vec3 HandFingertip() const;
  bool HandShown() const;
  // The key the hand points at, or null.
  const KeyScript* handKey() const;
  std::string GetCoinShortener(int Score) const;
  // A panel that takes the whole game's attention is open: settings,
  // success, game over or the level selector. Touches then reach no key.
  bool ModalPanelShown() const;
  // A physical keyboard's Escape: closes the level selector or the pause
  // menu, whichever is open, or else opens the pause menu while the level
  // plays. Enter on the success or game-over panel presses its button, once
  // the panel has been up a moment (an Enter meant for the last word does not).
  void EscapePressed();
  void EnterPressed();
  static constexpr float kPanelKeyDelay = 0.4f;

  // Control handlers.
  void SettingsBtClick();
  // 0 sound, 1 haptics, 2 music.
  void SettingsToggleClick(int type);
  void SuccessBtClick();
  void RestartBtClick();
  void LevelSelectorTextClick();
  void LevelSelectorSelect();
  void HintClick();
  // Opens the level map (the top bar's button, the success card's).
  void MapClick();

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void LevelStarted(int level);
  void RewardWin(const LevelManagerScript& levels);
  std::string ResultTitle() const;
  void WordSent(bool matched);
  void CoinLanded();
  void PlaceHand();

  // Writes the views of the balance.
  void ShowBalance();
  // An animated gain: its label, its sound and its flying coins.
  void FlyCoins(const CoinWallet::Gain& gain);
  // The hint button shows the play controller's offer.
  void ShowHintOffer(const GameScript::HintOffer& offer);

  friend class CoinAnimScript;  // reports its landing
  int coinsInFlight_ = 0;
  std::optional<GameScript::HintOffer> hintOffer_;
  enum class HandTarget { None, Key, Element } handTarget_ = HandTarget::None;
  Ref<KeyScript> handKey_;
  Ref<SceneObject> handElement_;
  double resultShownAt_ = 0;
  int shownLevel_ = -1;  // kDailyShown: the daily puzzle
  static constexpr int kDailyShown = -2;
};

}  // namespace sw
