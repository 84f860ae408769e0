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

TEST(FrameTimes, PartMeansOfAllFramesAndOfTheSlowest) {
  FrameTimes t;
  EXPECT_TRUE(t.PartMeans().empty());
  // Eight quick frames of two parts, then two slow ones slow in the second
  // part only; a frame measured without parts counts them as zero.
  for (int i = 0; i < 8; ++i) t.Add(10, {4, 6});
  t.Add(30, {4, 26});
  t.Add(20, {4, 16});
  t.Add(1);
  const std::vector<double> all = t.PartMeans();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_DOUBLE_EQ(all[0], 40.0 / 11);
  EXPECT_DOUBLE_EQ(all[1], (8 * 6 + 26 + 16) / 11.0);
  // The slowest 10% of 11 frames rounds up to two: the 30 and the 20.
  const std::vector<double> slowest = t.PartMeans(0.1);
  ASSERT_EQ(slowest.size(), 2u);
  EXPECT_DOUBLE_EQ(slowest[0], 4);
  EXPECT_DOUBLE_EQ(slowest[1], 21);
  // A fraction too small for one frame still takes the slowest.
  EXPECT_DOUBLE_EQ(t.PartMeans(0.0)[1], 26);
}

}  // namespace
}  // namespace sw
