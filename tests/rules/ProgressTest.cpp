/*
 * Checks what is kept between levels: the number of the next level, the coin balance and the
 * result of a level. Numbers out of range are pulled to the nearest limit instead of being
 * refused.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/SettingsStore.h"
#include "rules/Progress.h"

namespace sw {
namespace {

TEST(Progress, TheStoredNextLevelIsBroughtIntoRange) {
  const struct { int stored, read; } cases[] = {{5, 5}, {0, 1}, {-7, 1}, {INT_MAX, progress::kMaxLevel}};
  for (const auto& c : cases) {
    MemorySettingsStore store;
    progress::SetNextLevel(store, c.stored);
    EXPECT_EQ(progress::NextLevel(store), c.read) << c.stored;
  }
  // A store with nothing in it reads as the first level.
  EXPECT_EQ(progress::NextLevel(MemorySettingsStore{}), 1);
  EXPECT_EQ(progress::After(7), 8);
  EXPECT_EQ(progress::After(progress::kMaxLevel), progress::kMaxLevel);
}

// Promised is balance plus pending, held between 0 and kMaxCoins: 40 - 100 reads as 0. Pending
// itself may go negative, but it stops at INT_MAX, as a plain int sum would overflow.
TEST(Progress, GainsArePromisedAtOnceAndCountedWhenCommitted) {
  const struct {
    const char* what;
    int balance;
    std::vector<int> gains;
    int pending, promised;
  } cases[] = {
      {"gains add up while they fly", 40, {30, 20}, 50, 90},
      {"a payment below zero leaves nothing", 40, {-100}, -100, 0},
      {"the balance stops at its top", progress::kMaxCoins - 5, {30}, 30, progress::kMaxCoins},
      {"pending gains saturate", 0, {INT_MAX, INT_MAX}, INT_MAX, progress::kMaxCoins},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CoinBalance coins{c.balance, 0};
    for (int gain : c.gains) coins.Earn(gain);
    EXPECT_EQ(coins.pending, c.pending);
    EXPECT_EQ(coins.Promised(), c.promised);
    coins.Commit();
    EXPECT_EQ(coins.balance, c.promised);
    EXPECT_EQ(coins.pending, 0);
  }
}

// Decide returns true just for the call that settles the record. Playing is no result, so it
// leaves the record open, and a win after a loss changes nothing.
TEST(Progress, ALevelsFirstResultCounts) {
  LevelRecord record{4, Outcome::Playing};
  EXPECT_FALSE(record.Decide(Outcome::Playing));
  EXPECT_FALSE(record.decided());
  EXPECT_TRUE(record.Decide(Outcome::Lost));
  EXPECT_FALSE(record.Decide(Outcome::Won));
  EXPECT_EQ(record.outcome, Outcome::Lost);
  EXPECT_EQ(record.level, 4);
}

}  // namespace
}  // namespace sw
