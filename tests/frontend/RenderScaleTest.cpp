#include "frontend/RenderScale.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

constexpr double kBudget = 1000.0 / 60.0;

float Feed(RenderScale& r, double ms, int frames) {
  float s = r.scale();
  for (int i = 0; i < frames; ++i) s = r.FrameTook(ms);
  return s;
}

TEST(RenderScale, FramesInsideTheBudgetKeepFullResolution) {
  RenderScale r(kBudget);
  EXPECT_EQ(Feed(r, 15, 1000), 1.0f);
}

TEST(RenderScale, LongFramesLowerTheScaleAtOnceByWhatTheyAskButNotBelowTheFloor) {
  RenderScale r(kBudget);
  EXPECT_EQ(Feed(r, 22, 2), 1.0f);  // two slow frames are not yet a trend
  // Pixels go by the square of the scale: 22 ms frames aim at 85% of 16.7 ms.
  EXPECT_FLOAT_EQ(r.FrameTook(22), 0.8f);
  EXPECT_EQ(Feed(r, 100, 30), RenderScale::kLowest);
}

TEST(RenderScale, RoomToSpareRaisesItAgainAndARaiseThatFailsWaitsLonger) {
  RenderScale r(kBudget);
  Feed(r, 25, 3);
  const float low = r.scale();
  ASSERT_LT(low, 1.0f);
  EXPECT_EQ(Feed(r, 8, 119), low);  // two seconds of short frames first
  const float raised = r.FrameTook(8);
  EXPECT_GT(raised, low);
  // Too slow at the raised scale: lowered again, and the next raise waits
  // twice as long.
  Feed(r, 30, 3);
  const float again = r.scale();
  EXPECT_LT(again, raised);
  EXPECT_EQ(Feed(r, 8, 200), again);
  EXPECT_GT(Feed(r, 8, 40), again);
}

}  // namespace
}  // namespace sw
