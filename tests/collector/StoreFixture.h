#pragma once

// A test of both stores: SQLite (a file) and PostgreSQL (a throwaway
// cluster on a loopback port, where it is installed; under CI it must be).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "EventStore.h"
#include "ScratchPostgres.h"
#include "support/TestEnvironment.h"

namespace sw::collector::test {

inline const char* const kStores[] = {"sqlite", "postgresql"};

inline QueuedEvent Event(const std::string& id, AnalyticsEventType type, int level,
                         std::optional<int> moves = {}, std::optional<int> addition = {}) {
  QueuedEvent e;
  e.id = id;
  e.timeMs = 1767225600000;
  e.event = {type, level};
  e.movesLeft = moves;
  if (addition) e.budget = MoveBudget{*addition, 8 + *addition};
  return e;
}

inline Batch BatchOf(const std::string& id, std::vector<QueuedEvent> events) {
  Batch b;
  b.id = id;
  b.device = "d";
  b.events = std::move(events);
  return b;
}

class BothStores : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "postgresql") {
      std::string why;
      where_ = FreshPostgresDatabase(why);
      SW_NEEDS(!where_.empty(), why);
    } else {
      dir_ = sw::testing::UniqueTempDir("sw-store");
      where_ = (dir_ / "events.db").string();
    }
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // A collector's store on the shared database.
  std::unique_ptr<EventStore> Collector() {
    auto store = std::make_unique<EventStore>();
    std::string error;
    EXPECT_TRUE(store->Open(where_, error)) << error;
    return store;
  }
  static StoreResult Stored(EventStore& store, const Batch& b) {
    StoreResult r;
    std::string error;
    EXPECT_TRUE(store.Store(b, 1, r, error)) << error;
    return r;
  }

  std::filesystem::path dir_;
  std::string where_;
};

}  // namespace sw::collector::test
