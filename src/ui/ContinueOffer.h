#pragma once

#include <string_view>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class Button;
class SceneObject;
class Text;

// The game-over card's offer: once a level, three more moves for coins, and
// the level goes on from where it stood. The price is the remote
// `continue_price` (default 150); `continue_enabled` false takes the offer
// away. While the offer stands the failure is decided but its
// "level_failed" event waits: it is sent when the player declines (TRY
// AGAIN) or cannot pay; a bought continue sends "level_continued" instead.
class ContinueOffer : public SceneComponent {
  SW_COMPONENT(ContinueOffer)
 public:
  static constexpr int kMoves = 3;
  static constexpr int kDefaultPrice = 150;

  Ref<SceneObject> offer;  // the button with its label and price
  Ref<Text> priceText;

  // The remote values, read as each level starts (the card's component
  // sleeps with its card until then).
  bool enabled() const { return enabled_; }
  int price() const { return price_; }
  // A level starts with its own offer.
  void LevelStarted();
  // The offer stands for the level just lost: on, not used yet this level.
  bool Stands() const { return enabled_ && !used_; }
  bool usedThisLevel() const { return used_; }
  // The game-over card shows: the offer with its price, dimmed when the
  // balance is short (the failure is then sent at once).
  void CardShown();
  // The player goes on without buying: the waiting failure is sent.
  void Declined();
  // Whether a failure event waits for the player's answer.
  bool failurePending() const { return pending_; }
  void MarkPending() { pending_ = true; }

  void ContinueClick();
  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 private:
  void SendFailure();

  bool enabled_ = true;
  int price_ = kDefaultPrice;
  bool used_ = false;
  bool pending_ = false;
};

}  // namespace sw
