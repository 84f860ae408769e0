#include <gtest/gtest.h>

#include "FrameTimes.h"

namespace sw {
namespace {

TEST(FrameTimes, MeanAndNearestRankPercentile) {
  FrameTimes t;
  EXPECT_EQ(t.Mean(), 0);
  EXPECT_EQ(t.Percentile(0.99), 0);
  // 1..100 ms in scrambled order: the 99th percentile is the 99th smallest.
  for (int i = 0; i < 100; ++i) t.Add((i * 37) % 100 + 1);
  EXPECT_DOUBLE_EQ(t.Mean(), 50.5);
  EXPECT_DOUBLE_EQ(t.Percentile(0.99), 99);
  EXPECT_DOUBLE_EQ(t.Percentile(0.5), 50);
  EXPECT_DOUBLE_EQ(t.Percentile(1.0), 100);
  EXPECT_DOUBLE_EQ(t.Percentile(0.0), 1);
  EXPECT_DOUBLE_EQ(t.Max(), 100);
}

TEST(FrameTimes, OneSlowFrameInFewDominatesTheTail) {
  FrameTimes t;
  for (int i = 0; i < 9; ++i) t.Add(5);
  t.Add(40);
  EXPECT_DOUBLE_EQ(t.Percentile(0.99), 40);
  EXPECT_DOUBLE_EQ(t.Percentile(0.9), 5);
}

}  // namespace
}  // namespace sw
