#include <gtest/gtest.h>

#include <string>

#include "rules/LevelLoop.h"
#include "rules/Tutorial.h"

namespace sw {
namespace {

TEST(Tutorial, TheHandWalksOniThenOnThenLeavesTheEndToTheEndKey) {
  const struct {
    const char* typed;
    const char* next;
  } cases[] = {
      {"", "ONI"},    {"ONI", "ON"}, {"ONION", ""},  // Enter next
      {"ON", ""},                                    // off the walk: delete next
      {"ONIONI", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tutorial::NextKey(c.typed), std::string(c.next)) << c.typed;
}

// Ten levels looping from the second: the first pass plays 1..10, then
// 2..10 repeat.
TEST(LevelLoop, LevelsPastTheFirstPassRepeatFromTheLoopStart) {
  const struct { int level, place; } places[] = {{10, 8}, {11, 0}, {18, 7}, {19, 8}, {20, 0}, {1, 8}};
  for (const auto& c : places) EXPECT_EQ(level_loop::LoopPlace(c.level, 1, 9), c.place) << c.level;

  const struct { int index, next; } after[] = {{0, 1}, {8, 9}, {9, 1}, {10, 1}};
  for (const auto& c : after) EXPECT_EQ(level_loop::NextIndex(c.index, 10, 1), c.next) << c.index;
  EXPECT_EQ(level_loop::NextIndex(9, 10, 0), 0);
}

}  // namespace
}  // namespace sw
