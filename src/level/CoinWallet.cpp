/*
 * Gains and prices alike enter one pending sum, which Commit moves onto the balance, stores and
 * announces, at once or after a delay for animated gains.
 */
#include "level/CoinWallet.h"

#include "core/AnalyticsService.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "play/GameScript.h"

namespace sw {

bool CoinWallet::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"Commit", &CoinWallet::Commit}});
}

void CoinWallet::OnCreate() {
  Instance = this;
  coins_ = {progress::StoredCoins(engine().settings()), 0};
}

void CoinWallet::Earn(int amount, bool animated, int flightCoins) {
  engine().analytics().Coins(amount);
  coins_.Earn(amount);
  if (!animated) {
    // Emitted before Commit, so the pending figure sent still includes this amount.
    gained.Emit({amount, false, flightCoins, coins_.pending});
    Commit();
    return;
  }
  progress::StoreCoins(engine().settings(), coins_.Promised());
  gained.Emit({amount, true, flightCoins, coins_.pending});
  Invoke("Commit", countDelay);
}

void CoinWallet::Pay(int price) {
  engine().analytics().Coins(-price);
  coins_.Earn(-price);
  paid.Emit(price);
  // Coins still flying are counted early too: balance 100, pending 20 and price 30 leave 90.
  Commit();
}

void CoinWallet::Commit() {
  coins_.Commit();
  // Stored before the signal, so listeners run with the new balance already saved.
  progress::StoreCoins(engine().settings(), coins_.balance);
  committed.Emit(coins_.balance);
}

void CoinWallet::PayCombos(GameScript& game) {
  game.comboCleared.Connect(*this, [this](const GameScript::Combo& combo) { Earn(combo.coins, true); });
}

}  // namespace sw
