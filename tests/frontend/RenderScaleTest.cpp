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
  RenderScale r(kBudget, 0);
  EXPECT_EQ(Feed(r, 15, 1000), 1.0f);
}

TEST(RenderScale, TheFirstFramesAreNotJudged) {
  RenderScale r(kBudget, 30);
  EXPECT_EQ(Feed(r, 100, 30), 1.0f);
  EXPECT_LT(Feed(r, 100, 3), 1.0f);
}

TEST(RenderScale, LongFramesLowerTheScaleAtOnceByWhatTheyAskButNotBelowTheFloor) {
  RenderScale r(kBudget, 0);
  EXPECT_EQ(Feed(r, 22, 2), 1.0f);  // two slow frames are not yet a trend
  // Pixels go by the square of the scale: 22 ms frames aim at 85% of 16.7 ms.
  EXPECT_FLOAT_EQ(r.FrameTook(22), 0.8f);
  EXPECT_EQ(Feed(r, 100, 30), RenderScale::kLowest);
}

TEST(RenderScale, FramesThatKeepToTheBudgetRaiseItAgainAndARaiseThatFailsWaitsLonger) {
  RenderScale r(kBudget, 0);
  Feed(r, 25, 3);
  const float low = r.scale();
  ASSERT_LT(low, 1.0f);
  EXPECT_EQ(Feed(r, 16.7, 119), low);  // two seconds kept to the display's pace first
  const float raised = r.FrameTook(16.7);
  EXPECT_GT(raised, low);
  // Too slow at the raised scale: lowered again, and the next raise waits
  // twice as long.
  Feed(r, 30, 3);
  const float again = r.scale();
  EXPECT_LT(again, raised);
  EXPECT_EQ(Feed(r, 16.7, 200), again);
  EXPECT_GT(Feed(r, 16.7, 40), again);
}

TEST(RenderScale, MissedFramesKeepItDown) {
  RenderScale r(kBudget, 0);
  Feed(r, 25, 3);
  const float low = r.scale();
  // Mostly on time, but a frame missed now and then: never raised.
  for (int i = 0; i < 20; ++i) {
    Feed(r, 16.7, 20);
    r.FrameTook(33);
  }
  EXPECT_LE(r.scale(), low);
}

}  // namespace
}  // namespace sw
