// The funnel, retention, sessions, economy and variants, read the same from
// both stores.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LiveReport.h"
#include "StoreFixture.h"

namespace sw::collector::test {
namespace {

using ::testing::Pair;
using T = AnalyticsEventType;

constexpr int64_t kDay0 = 1767225600000;  // 2026-01-01, UTC
constexpr int64_t kDay = 86'400'000, kMinute = 60'000;

class LiveReportTest : public BothStores {
 protected:
  // One event of `device` at `time`, in `session` (empty: a game from before
  // sessions), with `variant`.
  void Send(const std::string& device, int64_t time, AnalyticsEvent e, const std::string& session,
            const std::string& variant) {
    QueuedEvent q;
    q.id = device + "-" + std::to_string(++next_);
    q.timeMs = time;
    q.event = std::move(e);
    q.context = {session, session.empty() ? "" : "1.0.0", session.empty() ? "" : "v1", variant};
    Batch b;
    b.device = device;
    b.events = {q};
    StoreResult r;
    std::string error;
    ASSERT_TRUE(store_->Store(b, 1, r, error)) << error;
  }
  void SetUp() override {
    BothStores::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    store_ = Collector();
    // a: plays on day 0, comes back on day 1 and day 7 (variant A).
    Send("a", kDay0, {T::LevelStarted, 1}, "a1", "A");
    Send("a", kDay0 + kMinute, {T::LevelCompleted, 1}, "a1", "A");
    Send("a", kDay0 + 2 * kMinute, {T::LevelStarted, 2}, "a1", "A");
    Send("a", kDay0 + kDay, {T::LevelStarted, 2}, "a2", "A");
    Send("a", kDay0 + 7 * kDay, {T::LevelStarted, 3}, "a3", "A");
    // b: one session of three minutes on day 0 and its economy (variant B).
    Send("b", kDay0, {T::LevelStarted, 1}, "b1", "B");
    Send("b", kDay0 + kMinute, {T::CoinsEarned, 1, 30}, "b1", "B");
    Send("b", kDay0 + kMinute, {T::HintBought, 1, 20}, "b1", "B");
    Send("b", kDay0 + kMinute, {T::CoinsSpent, 1, 20}, "b1", "B");
    Send("b", kDay0 + 2 * kMinute, {T::UpgradeBought, 1, 100, "upgrade_moves"}, "b1", "B");
    Send("b", kDay0 + 3 * kMinute, {T::LevelFailed, 1}, "b1", "B");
    // c: first seen on day 1, by a game from before sessions.
    Send("c", kDay0 + kDay, {T::LevelStarted, 1}, "", "B");
  }

  std::unique_ptr<EventStore> store_;
  int next_ = 0;
};

TEST_P(LiveReportTest, TheFunnelCountsPlayersNotPlays) {
  LiveReport r;
  std::string error;
  ASSERT_TRUE(ReadLiveReport(*store_, 2, r, error)) << error;
  EXPECT_THAT(r.funnel, ::testing::ElementsAre(Pair(1, 3), Pair(2, 1)));  // level 3 is past the file
}

TEST_P(LiveReportTest, RetentionAndSessionsGoByInstallDay) {
  LiveReport r;
  std::string error;
  ASSERT_TRUE(ReadLiveReport(*store_, 60, r, error)) << error;
  ASSERT_EQ(r.days.size(), 2u);
  const InstallDay& first = r.days[0];
  EXPECT_EQ(first.day, kDay0 / kDay);
  EXPECT_EQ(first.installs, 2);
  EXPECT_EQ(first.d1Eligible, 2);
  EXPECT_EQ(first.d1, 1);
  EXPECT_EQ(first.d7Eligible, 2);
  EXPECT_EQ(first.d7, 1);
  EXPECT_EQ(first.sessions, 4);  // a1 2 min, a2 and a3 0, b1 3
  EXPECT_DOUBLE_EQ(first.sessionMinutesMean, 1.25);
  EXPECT_DOUBLE_EQ(first.sessionMinutesMedian, 1.0);
  const InstallDay& second = r.days[1];
  EXPECT_EQ(second.installs, 1);
  EXPECT_EQ(second.d1Eligible, 1);
  EXPECT_EQ(second.d1, 0);
  EXPECT_EQ(second.d7Eligible, 0) << "the data does not reach a week after day 1";
  EXPECT_EQ(second.sessions, 0);
}

TEST_P(LiveReportTest, TheEconomyAndTheVariantsStandSideBySide) {
  LiveReport r;
  std::string error;
  ASSERT_TRUE(ReadLiveReport(*store_, 60, r, error)) << error;
  ASSERT_EQ(r.economy.size(), 4u);
  const struct {
    const char* event;
    const char* item;
    int64_t amount;
  } economy[] = {{"coins_earned", "", 30},
                 {"coins_spent", "", 20},
                 {"hint_bought", "", 20},
                 {"upgrade_bought", "upgrade_moves", 100}};
  for (size_t i = 0; i < r.economy.size(); ++i) {
    EXPECT_EQ(r.economy[i].event, economy[i].event);
    EXPECT_EQ(r.economy[i].item, economy[i].item);
    EXPECT_EQ(r.economy[i].amount, economy[i].amount);
    EXPECT_EQ(r.economy[i].count, 1);
    EXPECT_EQ(r.economy[i].players, 1);
  }
  ASSERT_EQ(r.variants.size(), 2u);
  const VariantRow& a = r.variants[0];
  const VariantRow& b = r.variants[1];
  EXPECT_EQ(a.variant, "A");
  EXPECT_EQ(a.players, 1);
  EXPECT_EQ(a.completed, 1);
  EXPECT_EQ(a.d1, 1);
  EXPECT_EQ(a.d7Eligible, 1);
  EXPECT_EQ(b.variant, "B");
  EXPECT_EQ(b.players, 2);
  EXPECT_EQ(b.failed, 1);
  EXPECT_EQ(b.d1Eligible, 2);
  EXPECT_EQ(b.d1, 0);
  EXPECT_EQ(b.d7Eligible, 1);
  ASSERT_EQ(r.versions.size(), 2u);
  EXPECT_EQ(r.versions[0].app, "1.0.0");
  EXPECT_EQ(r.versions[0].values, "v1");
  EXPECT_EQ(r.versions[0].events, 11);
  EXPECT_EQ(r.versions[1].app, "") << "events from before versions were carried";
  const std::string text = LiveReportText(r);
  EXPECT_THAT(text, ::testing::HasSubstr("2026-01-01"));
  EXPECT_THAT(text, ::testing::HasSubstr("upgrade_moves"));
}

INSTANTIATE_TEST_SUITE_P(Stores, LiveReportTest, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace sw::collector::test
