#pragma once

#include <string_view>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Signal.h"
#include "rules/Progress.h"

namespace sw {

class GameScript;

// The player's coin balance: the one owner that changes it, stores it under
// progress::kCoinKey and announces each change. The interface shows it (its
// `coin` and `tempCoinAmount` are views) and flies the coins of an animated
// gain; nothing else counts coins.
class CoinWallet : public SceneComponent {
  SW_COMPONENT(CoinWallet)
 public:
  static inline Ref<CoinWallet> Instance;

  // A gain as earned: shown with flying coins (`flightCoins` of them, -1
  // leaves the count to the interface) or counted at once. `pending` is
  // everything not yet counted on the balance.
  struct Gain {
    int amount = 0;
    bool animated = false;
    int flightCoins = -1;
    int pending = 0;
  };

  // An animated gain is counted on the balance this long after it is earned,
  // as its coins land (the interface sets it to its flight time).
  float countDelay = 0.5f;

  Signal<Gain> gained;
  // A price paid, already counted on the balance.
  Signal<int> paid;
  // The balance each time everything pending has been counted on it.
  Signal<int> committed;

  // Earns `amount` (a negative one is a loss). An animated gain is stored at
  // once and counted after countDelay: a reload or a quit while its coins fly
  // keeps them.
  void Earn(int amount, bool animated, int flightCoins = -1);
  // Pays `price` from the balance at once (the caller checks it is there).
  void Pay(int price);
  // Counts everything pending on the balance.
  void Commit();
  // Pays the combos `game` clears, as animated gains.
  void PayCombos(GameScript& game);

  int balance() const { return coins_.balance; }
  int pending() const { return coins_.pending; }

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnCreate() override;

 private:
  CoinBalance coins_;
};

}  // namespace sw
