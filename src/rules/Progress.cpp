/*
 * Keeps the next level and the coins in the settings store, clamped when read and written as
 * given, and does the sums for pending coins and a level's first result.
 */
#include "rules/Progress.h"

#include <algorithm>

#include "core/MathUtil.h"
#include "core/SettingsStore.h"

namespace sw {
namespace progress {

int NextLevel(const SettingsStore& store) {
  return std::clamp(store.GetInt(kNextLevelKey, 1), 1, kMaxLevel);
}

void SetNextLevel(SettingsStore& store, int level) {
  store.SetInt(kNextLevelKey, level);
}

int After(int level) {
  // Capping before adding 1 keeps the sum from overflowing: kMaxLevel gives kMaxLevel again.
  return std::min(level, kMaxLevel - 1) + 1;
}

int StoredCoins(const SettingsStore& store) {
  return std::clamp(store.GetInt(kCoinKey, 0), 0, kMaxCoins);
}

void StoreCoins(SettingsStore& store, int coins) {
  store.SetInt(kCoinKey, coins);
}

}  // namespace progress

void CoinBalance::Earn(int amount) {
  pending = SaturatingAdd(pending, amount);
}

int CoinBalance::Promised() const {
  return std::clamp(SaturatingAdd(balance, pending), 0, progress::kMaxCoins);
}

void CoinBalance::Commit() {
  // Promised() still counts pending, so pending is cleared only afterwards.
  balance = Promised();
  pending = 0;
}

bool LevelRecord::Decide(Outcome result) {
  if (decided() || result == Outcome::Playing) return false;
  outcome = result;
  return true;
}

}  // namespace sw
