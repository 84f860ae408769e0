#pragma once

#include <string_view>

#include "rules/LevelPlay.h"

namespace sw {

class SettingsStore;

// The player's standing that outlives a level: the next level to play, the
// coin balance, and the running level's result. The settings store keeps the
// first two between runs under these keys; nothing else writes them.
namespace progress {

inline constexpr std::string_view kNextLevelKey = "clvl";
inline constexpr std::string_view kCoinKey = "gc";
// A level a second for thirty years stays below kMaxLevel; the balance stays
// in 0..kMaxCoins (a stored one outside is brought inside).
inline constexpr int kMaxLevel = 1'000'000'000;
inline constexpr int kMaxCoins = 1'000'000'000;

// The stored next level; a stored level below 1 (a damaged store) plays
// level 1.
int NextLevel(const SettingsStore& store);
void SetNextLevel(SettingsStore& store, int level);
// The level played next once `level` is won.
int After(int level);

int StoredCoins(const SettingsStore& store);
void StoreCoins(SettingsStore& store, int coins);

}  // namespace progress

// The coin balance with the gains still on their way to it. A gain is
// pending until the balance commits it; the store holds the promised balance
// at once, so a reload or a quit while coins fly keeps them.
struct CoinBalance {
  int balance = 0;
  int pending = 0;

  void Earn(int amount);
  // The balance once everything pending is counted, inside 0..kMaxCoins.
  int Promised() const;
  void Commit();
};

// A level's result as the game records it: the first result of a level
// counts, later ones change nothing.
struct LevelRecord {
  int level = 1;
  Outcome outcome = Outcome::Playing;

  bool decided() const { return outcome != Outcome::Playing; }
  // Records `result`; false when the level was already decided.
  bool Decide(Outcome result);
};

}  // namespace sw
