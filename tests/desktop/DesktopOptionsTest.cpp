/*
 * Checks ParseDesktopOptions from both sides: the fields that accepted arguments set, and the
 * exact message for refused ones. Each parse fills a fresh DesktopOptions, so no value carries
 * over.
 */
#include <gtest/gtest.h>

#include "DesktopOptions.h"

namespace sw {
namespace {

TEST(DesktopOptions, BenchmarkAndScaleOptions) {
  DesktopOptions o;
  std::string error;
  ASSERT_TRUE(ParseDesktopOptions({"--bench-frames", "300", "--bench-passes", "--render-scale", "0.7",
                                   "--samples", "2", "--smooth-edges", "0"},
                                  o, error))
      << error;
  EXPECT_EQ(o.samples, 2);
  EXPECT_EQ(o.smoothEdges, 0);
  EXPECT_EQ(o.benchFrames, 300);
  EXPECT_TRUE(o.benchPasses);
  EXPECT_FLOAT_EQ(o.renderScale, 0.7f);
  EXPECT_TRUE(o.automated());

  // An empty argument list is valid and shows the defaults. They lie outside what the options
  // accept (0 is below the scale's 0.5, -1 is no sample count), so "not given" stays distinct from
  // a given 0.
  DesktopOptions plain;
  ASSERT_TRUE(ParseDesktopOptions({}, plain, error)) << error;
  EXPECT_FALSE(plain.benchPasses);
  EXPECT_EQ(plain.renderScale, 0);
  EXPECT_EQ(plain.samples, -1);      // chosen by the renderer
  EXPECT_EQ(plain.smoothEdges, -1);  // chosen by the window's samples
  EXPECT_FALSE(plain.automated());
}

TEST(DesktopOptions, RefusesWhatCannotRunWithAMessage) {
  // Each row breaks one rule, the numeric ones often just past the limit: 0 where 1 is the least,
  // -1 where 0 is.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--bench-passes"}, "--bench-passes times the frames of --bench-frames N; give that too"},
      {{"--bench-frames", "0"}, "--bench-frames expects a whole number of 1 or more, got '0'"},
      {{"--frames", "-1"}, "--frames expects a whole number of 0 or more, got '-1'"},
      {{"--render-scale", "0.4"}, "--render-scale expects a number from 0.5 to 1, got '0.4'"},
      {{"--render-scale", "fast"}, "--render-scale expects a number from 0.5 to 1, got 'fast'"},
      {{"--samples", "3"}, "--samples expects 0, 2, 4 or 8, got '3'"},
      {{"--smooth-edges", "yes"}, "--smooth-edges expects 0 or 1, got 'yes'"},
      {{"--warp"}, "unknown option --warp"},
  };
  for (const auto& c : cases) {
    DesktopOptions o;
    std::string error;
    EXPECT_FALSE(ParseDesktopOptions(c.args, o, error)) << c.args[0];
    // Compares the whole text, so rewording a message means changing its row too.
    EXPECT_EQ(error, c.message) << c.args[0];
  }
}

}  // namespace
}  // namespace sw
