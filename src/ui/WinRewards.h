#pragma once

#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "ui/StarRule.h"

namespace sw {

class Image;
class SceneObject;
class Text;

// What a won level gives and how the success card shows it: the stars
// (kept as the level's best in the settings store), the publisher's
// `win_coins` (remote, default 0: the economy stays as it is unless turned
// on) and the card's celebration. The stars land one by one, confetti falls
// over the card and the card's balance counts up to the coins earned; with
// reduced motion the card shows still, everything at its end.
class WinRewards : public SceneComponent {
  SW_COMPONENT(WinRewards)
 public:
  static constexpr int kMaxWinCoins = 1'000'000;
  // When each star lands after the card shows, and how long a landing takes.
  static constexpr float kFirstStarAt = 0.3f, kStarStep = 0.3f, kStarLanding = 0.25f;
  static constexpr float kCountUp = 0.8f, kConfettiFall = 1.6f;

  std::vector<Ref<Image>> stars;
  std::vector<Ref<Image>> confetti;
  Ref<SceneObject> card;
  Ref<SceneObject> coinRow;  // the coin and "+N": hidden when nothing was earned
  Ref<Text> balanceText;

  // The remote `win_coins`, read when asked (the card's component sleeps
  // with its card until it shows).
  int winCoins() const;
  // The level's result is decided as won: its stars are scored and kept.
  // A replay pays no win coins (`firstWin` false).
  // `keepBest` false: the stars are shown, no level's best changes.
  void LevelWon(int level, const WinRecord& win, bool keepBest = true);
  int lastStars() const { return lastStars_; }
  bool lastWasBest() const { return lastWasBest_; }
  // The card shows: `earned` coins (the level's and the win's) and the
  // balance before they were counted.
  void CardShown(int earned, int balanceBefore);
  // Whether the celebration still plays.
  bool Celebrating() const;

 protected:
  void OnUpdate() override;

 private:
  void Pose(float t);

  int lastStars_ = 0;
  bool lastWasBest_ = false;
  int earned_ = 0;
  int balanceBefore_ = 0;
  double shownAt_ = -1;
  bool still_ = false;
};

}  // namespace sw
