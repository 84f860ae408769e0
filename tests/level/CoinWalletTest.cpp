#include "level/CoinWallet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "core/SettingsStore.h"
#include "keyboard/KeyboardScript.h"
#include "play/GameScript.h"
#include "support/MiniLevel.h"
#include "support/UiTestScene.h"

namespace sw::test {
namespace {

// A scene holding the wallet alone: no interface shows or counts anything.
SceneFactory WalletOnly() {
  return [](Scene& s) { s.CreateObject("Wallet").AddComponent<CoinWallet>(); };
}

struct WalletCase {
  const char* name;
  int stored;
  std::function<void(CoinWallet&)> change;
  // Right after the change: the announcements, the balance and the store.
  std::vector<std::string> heard;
  int balance;
  int storedAfter;
  // Once the coins have landed.
  std::vector<std::string> heardLater;
  int balanceLater;
};

// The wallet changes and stores the balance with no interface in the scene:
// an animated gain is stored at once and counted as its coins land; a
// payment counts everything pending with it.
TEST(CoinWallet, EachChangeIsStoredAtOnceAndAnnounced) {
  const std::vector<WalletCase> cases = {
      {"an animated gain",
       100,
       [](CoinWallet& w) { w.Earn(30, true); },
       {"gain 30 flying, pending 30"},
       100,
       130,
       {"committed 130"},
       130},
      {"a plain gain",
       100,
       [](CoinWallet& w) { w.Earn(30, false); },
       {"gain 30, pending 30", "committed 130"},
       130,
       130,
       {},
       130},
      {"a payment while coins fly",
       100,
       [](CoinWallet& w) {
         w.Earn(50, true);
         w.Pay(40);
       },
       {"gain 50 flying, pending 50", "paid 40", "committed 110"},
       110,
       110,
       {"committed 110"},
       110},
      {"a loss past nothing",
       10,
       [](CoinWallet& w) { w.Earn(-50, false); },
       {"gain -50, pending -50", "committed 0"},
       0,
       0,
       {},
       0},
  };
  for (const WalletCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = MakeEngine(WalletOnly(), nlohmann::json::object(), {{"gc", c.stored}});
    engine->Step(kFrame, InputState{});
    CoinWallet& wallet = *CoinWallet::Instance;
    std::vector<std::string> heard;
    wallet.gained.Connect(wallet, [&](const CoinWallet::Gain& g) {
      heard.push_back("gain " + std::to_string(g.amount) + (g.animated ? " flying" : "") + ", pending " +
                      std::to_string(g.pending));
    });
    wallet.paid.Connect(wallet, [&](const int& price) { heard.push_back("paid " + std::to_string(price)); });
    wallet.committed.Connect(
        wallet, [&](const int& balance) { heard.push_back("committed " + std::to_string(balance)); });

    c.change(wallet);
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(wallet.balance(), c.balance);
    EXPECT_EQ(engine->settings().GetInt("gc", -1), c.storedAfter);

    heard.clear();
    StepSeconds(*engine, wallet.countDelay + 0.1f);
    EXPECT_EQ(heard, c.heardLater);
    EXPECT_EQ(wallet.balance(), c.balanceLater);
    EXPECT_EQ(wallet.pending(), 0);
    EXPECT_EQ(engine->settings().GetInt("gc", -1), c.balanceLater);
  }
}

// A combo's coins go from the play controller to the wallet: stored the
// moment the word clears, before any coin of the flight has landed.
TEST(CoinWallet, PaysTheCombosThePlayControllerAnnounces) {
  testing::MiniLevelData data;
  data.shelves = {{"APPLE"}, {"APPLE"}, {"APPLE"}, {"FIG"}};
  testing::MiniLevel level(data);
  level.WaitForKeys();
  CoinWallet& wallet = *CoinWallet::Instance;
  std::vector<CoinWallet::Gain> gains;
  wallet.gained.Connect(wallet, [&](const CoinWallet::Gain& g) { gains.push_back(g); });

  level.keyboard().lastPress = {"APP"};
  ASSERT_TRUE(level.game().WordSent("APPLE"));
  ASSERT_EQ(gains.size(), 1u);
  EXPECT_EQ(gains[0].amount, 30);
  EXPECT_TRUE(gains[0].animated);
  EXPECT_EQ(level.engine().settings().GetInt("gc", 0), 30);
  EXPECT_EQ(wallet.balance(), 0);
  level.Wait(0.6f);
  EXPECT_EQ(wallet.balance(), 30);
}

}  // namespace
}  // namespace sw::test
