/*
 * Checks analytics events as they are written to JSON lines, read back and refused. The first test
 * drives the service and compares the exact lines it sends with the events it keeps; the other two
 * go through QueuedEventFromJson, once with events it must accept and once with faulty ones. Each
 * test builds its own objects, so they can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/AnalyticsQueue.h"
#include "core/AnalyticsService.h"
#include "core/JsonReader.h"

namespace sw {
namespace {

using nlohmann::json;

// The event as the game's reader takes it from the text the library writes.
JsonValue Read(const json& j) {
  // The text in between must be valid UTF-8, since dump() throws on anything else; the accented
  // fixture below is therefore written as a proper two-byte character.
  return ReadJson(j.dump()).value();
}

// Coins takes a signed change: 25 is sent as earned, -40 as 40 spent, and 0 sends nothing. A hint
// at price 0 is still sent. Each line carries the level last started.
TEST(AnalyticsEventTest, TheEconomyIsSentButNotKeptAmongTheLevelsEvents) {
  std::vector<std::string> lines;
  // The service writes into lines through a reference, so lines is declared first and outlives it.
  AnalyticsService a([&](const std::string& line) { lines.push_back(line); });
  a.HintBought(0);  // before any level: level 1
  a.LevelStarted(7);
  a.Coins(25);
  a.Coins(-40);
  a.Coins(0);
  a.HintBought(30);
  a.UpgradeBought("upgrade_moves", 200);
  EXPECT_THAT(a.events(), ::testing::ElementsAre(AnalyticsEvent{AnalyticsEventType::LevelStarted, 7}));
  EXPECT_THAT(lines,
              ::testing::ElementsAre(
                  R"({"amount":0,"event":"hint_bought","level":1})", R"({"event":"level_started","level":7})",
                  R"({"amount":25,"event":"coins_earned","level":7})",
                  R"({"amount":40,"event":"coins_spent","level":7})",
                  R"({"amount":30,"event":"hint_bought","level":7})",
                  R"({"amount":200,"event":"upgrade_bought","item":"upgrade_moves","level":7})"));
}

TEST(AnalyticsEventTest, AnEventWithItsContextReadsBackAsItWasSent) {
  QueuedEvent e;
  e.id = "dev-9";
  // This time does not fit in 32 bits, so a field narrowed on the way would make the comparison
  // fail.
  e.timeMs = 1767225600123;
  e.event = {AnalyticsEventType::UpgradeBought, 4, 150, "upgrade_free_hint"};
  e.context = {"5e1f0c2a9b7d3e44", "1.0.0", "\"0123abcd\"", "B"};
  QueuedEvent back;
  std::string error;
  ASSERT_TRUE(QueuedEventFromJson(e.ToJson(), back, error)) << error;
  EXPECT_EQ(back, e);
  // A game from before any of these sends none of them.
  ASSERT_TRUE(QueuedEventFromJson(
      Read({{"id", "a-1"}, {"time", 1}, {"event", "level_started"}, {"level", 1}}), back, error));
  // back still held the first event's context before this read, so the check also shows that
  // reading clears what an event does not carry.
  EXPECT_EQ(back.context, AnalyticsContext{});
}

// Amounts are required on economy events and refused on others, even when in range. The text of
// 129 characters is one over the limit.
TEST(AnalyticsEventTest, AnEventOutOfTheseRulesIsRefusedNamingTheField) {
  // The base has no event and would be refused by itself; each case adds its own fields to a fresh
  // copy.
  const json base = {{"id", "a-1"}, {"time", 1}, {"level", 2}};
  const struct {
    json fields;
    const char* says;
  } cases[] = {
      {{{"event", "coins_earned"}},
       "\"amount\" must be a whole number from 0 to 1000000000 on \"coins_earned\""},
      {{{"event", "coins_spent"}, {"amount", -5}}, "\"amount\" must be a whole number"},
      {{{"event", "level_started"}, {"amount", 5}}, "\"amount\" is only for economy events"},
      {{{"event", "hint_bought"}, {"amount", 5}, {"item", "x"}}, "\"item\" is only for \"upgrade_bought\""},
      {{{"event", "upgrade_bought"}, {"amount", 5}, {"item", "a b"}},
       "\"item\" is only for \"upgrade_bought\""},
      {{{"event", "level_started"}, {"session", ""}}, "\"session\" must be a text of 1 to 128"},
      {{{"event", "level_started"}, {"variant", "caf\xc3\xa9"}}, "\"variant\" must be a text"},
      {{{"event", "level_started"}, {"app", 3}}, "\"app\" must be a text"},
      {{{"event", "level_started"}, {"values", std::string(129, 'x')}}, "\"values\" must be a text"},
      {{{"event", "coin_earned"}, {"amount", 1}}, "\"event\" must be \"level_started\""},
  };
  for (const auto& c : cases) {
    json j = base;
    j.update(c.fields);
    QueuedEvent e;
    std::string error;
    EXPECT_FALSE(QueuedEventFromJson(Read(j), e, error)) << j.dump();
    // A case may give just the part of the message that names its field.
    EXPECT_THAT(error, ::testing::HasSubstr(c.says)) << j.dump();
  }
}

}  // namespace
}  // namespace sw
