/*
 * Sells extra moves for coins after a lost level and holds back the failure report while the
 * player can still choose. LevelStarted takes the terms and resets the flags, and CardShown shows
 * the offer. Then either ContinueClick drops the pending report and resumes play, or SendFailure
 * sends it.
 */
#include "ui/ContinueOffer.h"

#include <algorithm>

#include "core/AnalyticsService.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/RemoteValues.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "level/CoinWallet.h"
#include "level/LevelManagerScript.h"
#include "play/GameScript.h"
#include "ui/UIManager2.h"

namespace sw {

bool ContinueOffer::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"ContinueClick", &ContinueOffer::ContinueClick}});
}

void ContinueOffer::LevelStarted() {
  const RemoteValues& remote = engine().remote();
  enabled_ = remote.GetBool("continue_enabled", true);
  // A negative price would pay the player for losing.
  price_ = std::clamp(remote.GetInt("continue_price", kDefaultPrice), 0, UIManager2::kMaxCoins);
  used_ = false;
  pending_ = false;
}

void ContinueOffer::CardShown() {
  const bool stands = Stands() && pending_;
  if (offer) offer->SetActive(stands);
  if (priceText) priceText->text = std::to_string(price_);
  if (!stands) return;
  const bool affordable = UIManager2::Instance && UIManager2::Instance->coin >= price_;
  if (Button* button = offer->GetComponent<Button>()) button->interactable = affordable;
  // With a price of 50 and 40 coins the offer shows with its button off, and the failure goes out
  // at once.
  if (!affordable) SendFailure();
}

void ContinueOffer::Declined() {
  SendFailure();
}

void ContinueOffer::SendFailure() {
  if (!pending_) return;
  // Clearing the flag makes a later decline or click do nothing, so one loss is reported once.
  pending_ = false;
  if (LevelManagerScript::Instance) LevelManagerScript::Instance->SendLevelFailed();
}

void ContinueOffer::ContinueClick() {
  UIManager2* ui = UIManager2::Instance.get();
  LevelManagerScript* levels = LevelManagerScript::Instance.get();
  GameScript* game = GameScript::Instance.get();
  CoinWallet* wallet = CoinWallet::Instance.get();
  // Everything is checked before the first change, so a refused click takes no coins.
  if (!ui || !levels || !game || !wallet || !Stands() || !pending_ || wallet->balance() < price_) return;
  used_ = true;
  pending_ = false;
  wallet->Pay(price_);
  levels->ResumeLevel();
  game->ContinueWithMoves(kMoves);
  engine().analytics().LevelContinued(levels->currentLvl);
  ui->gameOverPanel->SetActive(false);
  ui->gamePanel->SetActive(true);
}

}  // namespace sw
