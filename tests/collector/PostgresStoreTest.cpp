#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EventStore.h"
#include "PostgresStore.h"

namespace sw::collector {
namespace {

TEST(PostgresStoreTest, WhereTheEventsGoIsReadFromTheDbArgument) {
  const struct {
    const char* where;
    bool postgres;
    const char* shown;
  } cases[] = {
      {"postgresql://u:secret@127.0.0.1:5432/events", true, "postgresql://u:***@127.0.0.1:5432/events"},
      {"postgres://u@127.0.0.1/events", true, "postgres://u@127.0.0.1/events"},
      {"postgresql://127.0.0.1:5432/events", true, "postgresql://127.0.0.1:5432/events"},
      {"collector.db", false, "collector.db"},
      {"/data/postgresql/events.db", false, "/data/postgresql/events.db"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPostgresUrl(c.where), c.postgres) << c.where;
    EXPECT_EQ(WithoutPassword(c.where), c.shown) << c.where;
  }
}

// Nothing listens on port 1 of loopback: the collector does not start, and
// says where it tried without the password.
TEST(PostgresStoreTest, ADatabaseThatCannotBeReachedIsNamedWithoutItsPassword) {
  EventStore store;
  std::string error;
  EXPECT_FALSE(store.Open("postgresql://u:secret@127.0.0.1:1/events?connect_timeout=5", error));
  EXPECT_THAT(error, ::testing::StartsWith("postgresql://u:***@127.0.0.1:1/events"));
  EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("secret")));
}

}  // namespace
}  // namespace sw::collector
