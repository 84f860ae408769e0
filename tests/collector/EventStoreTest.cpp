// The same contract on both stores: SQLite (a file) and PostgreSQL (a
// throwaway cluster on a loopback port, where it is installed).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>

#include "EventStore.h"
#include "StoreFixture.h"
#include "support/TestEnvironment.h"

namespace sw::collector::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class EventStoreTest : public BothStores {};

// Two collectors on one database: a batch sent again to the other one, by
// its id, and a game from before batch ids, by its event ids.
TEST_P(EventStoreTest, ABatchSentAgainToAnyCollectorIsStoredOnce) {
  auto a = Collector(), b = Collector();
  const Batch first = BatchOf("d.1", {Event("d-1", AnalyticsEventType::LevelStarted, 2),
                                      Event("d-2", AnalyticsEventType::LevelCompleted, 2, 3, 1)});
  const struct {
    EventStore* store;
    Batch batch;
    int stored, repeated;
  } sends[] = {
      {a.get(), first, 2, 0},
      {b.get(), first, 0, 2},  // the same id
      {b.get(), BatchOf("d.2", {first.events[1], Event("d-3", AnalyticsEventType::LevelFailed, 3, 0, 0)}), 1,
       1},
      {a.get(), BatchOf("", {first.events[0], Event("d-4", AnalyticsEventType::LevelStarted, 4)}), 1, 1},
      {a.get(), BatchOf("", {}), 0, 0},
  };
  for (const auto& s : sends) {
    const StoreResult r = Stored(*s.store, s.batch);
    EXPECT_EQ(r.stored, s.stored) << s.batch.id;
    EXPECT_EQ(r.repeated, s.repeated) << s.batch.id;
  }
  EXPECT_THAT(b->Ids(), ElementsAre("d-1", "d-2", "d-3", "d-4"));
  EXPECT_EQ(a->EventCount(), 4);
}

TEST_P(EventStoreTest, OneBatchSentToManyCollectorsAtOnceIsStoredOnce) {
  std::vector<std::unique_ptr<EventStore>> collectors;
  for (int i = 0; i < 3; ++i) collectors.push_back(Collector());
  std::vector<QueuedEvent> events;
  for (int i = 1; i <= 50; ++i)
    events.push_back(Event("d-" + std::to_string(i), AnalyticsEventType::LevelStarted, 1));
  const Batch batch = BatchOf("d.x", events);
  std::atomic<int> stored = 0, repeated = 0, failed = 0;
  std::vector<std::thread> sends;
  for (int i = 0; i < 9; ++i)
    sends.emplace_back([&, i] {
      StoreResult r;
      std::string error;
      if (!collectors[static_cast<size_t>(i % 3)]->Store(batch, 1, r, error)) ++failed;
      stored += r.stored;
      repeated += r.repeated;
    });
  for (auto& t : sends) t.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(stored, 50);
  EXPECT_EQ(repeated, 8 * 50);
  EXPECT_EQ(collectors[0]->EventCount(), 50);
}

// The report reads the same counts from either store, the newest addition
// being the one stored last.
TEST_P(EventStoreTest, TheLevelCountsReadTheSameFromEitherStore) {
  auto store = Collector();
  Stored(*store, BatchOf("d.1", {Event("d-1", AnalyticsEventType::LevelStarted, 2),
                                 Event("d-2", AnalyticsEventType::LevelCompleted, 2, 3, 1),
                                 Event("d-3", AnalyticsEventType::LevelCompleted, 2, 5, 1),
                                 Event("d-4", AnalyticsEventType::LevelFailed, 2, 0, 0),
                                 Event("d-5", AnalyticsEventType::LevelFailed, 9, 0, 0)}));
  std::string error;
  const auto levels = store->Levels(5, error);
  ASSERT_EQ(levels.size(), 3u) << error;
  EXPECT_FALSE(levels[0].addition);
  EXPECT_EQ(levels[0].started, 1);
  EXPECT_EQ(levels[1].addition, 0);
  EXPECT_EQ(levels[1].failed, 1);
  EXPECT_EQ(levels[2].addition, 1);
  EXPECT_EQ(levels[2].completed, 2);
  EXPECT_EQ(levels[2].winsWithMoves, 2);
  EXPECT_DOUBLE_EQ(levels[2].movesLeftSum, 8);
  EXPECT_EQ(levels[2].movesLeftMin, 3);
  EXPECT_EQ(levels[2].movesLeftMax, 5);
  EXPECT_GT(levels[1].newest, levels[2].newest);
  EXPECT_THAT(store->Migrations(), ElementsAre(1, 2, 3, 4));
}

INSTANTIATE_TEST_SUITE_P(Stores, EventStoreTest, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace sw::collector::test
