/*
 * Checks how InterfaceCover works out, from a batch of painted quads, which screen rows stay
 * visible and whether the whole screen is covered. Each case paints into an empty batch for a 720
 * by 1280 screen, and a single test compares the result. Rows are cut off only by opaque quads
 * that span the full width and connect to the top or bottom edge. The cases lean to the careful
 * side, since a row wrongly taken as hidden would be left undrawn.
 */
#include "render/InterfaceCover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace sw {
namespace {

constexpr float kWidth = 720, kHeight = 1280;
const Rgba kOpaque{0.1f, 0.1f, 0.2f, 1};

Placement Flat() {
  return {};
}

// The two vectors are the turned x and y axes, at right angles and of length 1. At 3 degrees an
// edge climbs about 38 units over the 720 of the screen's width.
Placement Turned(float degrees) {
  const float a = degrees * 3.14159265f / 180;
  return {{}, {std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}};
}

struct CoverCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  std::function<void(QuadBatch&)> paint;
  // The visible rows run from the first value up to the second. 0 and kHeight mean that nothing is
  // hidden; an opaque full screen gives kHeight for both, an empty range.
  float visibleBottom, visibleTop;
  // True for a quad over the whole screen even when it is see-through and hides no row.
  bool dims;
};

class InterfaceCoverCases : public testing::TestWithParam<CoverCase> {};

TEST_P(InterfaceCoverCases, FindsTheRowsTheBarsHide) {
  QuadBatch batch;
  GetParam().paint(batch);
  const InterfaceCover cover = InterfaceCover::Of(batch, kWidth, kHeight);
  EXPECT_FLOAT_EQ(cover.visibleBottom, GetParam().visibleBottom);
  EXPECT_FLOAT_EQ(cover.visibleTop, GetParam().visibleTop);
  EXPECT_EQ(cover.dimsScreen, GetParam().dims);
  EXPECT_EQ(cover.hidesRows(kHeight), GetParam().visibleBottom > 0 || GetParam().visibleTop < kHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, InterfaceCoverCases,
    testing::Values(
        CoverCase{"Nothing", [](QuadBatch&) {}, 0, kHeight, false},
        CoverCase{"TopBar", [](QuadBatch& b) { b.AddSolid(Flat(), 0, 1113.33f, kWidth, kHeight, kOpaque); },
                  0, 1113.33f, false},
        CoverCase{"BottomBar", [](QuadBatch& b) { b.AddSolid(Flat(), -4, -4, kWidth + 4, 90, kOpaque); }, 90,
                  kHeight, false},
        // A bar below the top bar, touching it, hides with it; one apart does not.
        CoverCase{"StackedBars",
                  [](QuadBatch& b) {
                    // This bar does not reach the top edge by itself and counts only because the
                    // next one joins it at 1200. The gap from 1000 to 1100 keeps the third bar
                    // out, so the visible rows end at 1100.
                    b.AddSolid(Flat(), 0, 1100, kWidth, 1200, kOpaque);
                    b.AddSolid(Flat(), 0, 1200, kWidth, kHeight, kOpaque);
                    b.AddSolid(Flat(), 0, 900, kWidth, 1000, kOpaque);
                  },
                  0, 1100, false},
        CoverCase{"BarNotAtTheEdge", [](QuadBatch& b) { b.AddSolid(Flat(), 0, 600, kWidth, 700, kOpaque); },
                  0, kHeight, false},
        CoverCase{"NotTheWholeWidth",
                  [](QuadBatch& b) { b.AddSolid(Flat(), 1, 1100, kWidth, kHeight, kOpaque); }, 0, kHeight,
                  false},
        CoverCase{"SeeThroughBar",
                  [](QuadBatch& b) {
                    // Even at 0.99 a little of the scene shows through, so the rows below must
                    // still be drawn.
                    b.AddSolid(Flat(), 0, 1100, kWidth, kHeight, {0, 0, 0, 0.99f});
                  },
                  0, kHeight, false},
        // A rounded panel's corners show what is under them.
        CoverCase{"RoundedBar",
                  [](QuadBatch& b) {
                    // Centred on 1190 and 180 high, it spans 1100 to 1280 at full width, so only
                    // its shape keeps it from hiding rows.
                    b.AddShape(Flat(), kWidth / 2, 1190, kWidth, 180, kOpaque, QuadKind::kShapeBase, 12,
                               1e9f);
                  },
                  0, kHeight, false},
        CoverCase{"FadingCorners",
                  [](QuadBatch& b) {
                    const Vec3 corners[4] = {
                        {0, 1100, 0}, {kWidth, 1100, 0}, {kWidth, kHeight, 0}, {0, kHeight, 0}};
                    // One see-through corner is enough to rule the quad out, because the colours
                    // blend across it.
                    const Rgba colors[4] = {kOpaque, kOpaque, kOpaque, {0, 0, 0, 0.5f}};
                    b.AddCorners(corners, colors);
                  },
                  0, kHeight, false},
        // Turned, its bounds span the width but its corners leave gaps.
        CoverCase{"TurnedBar",
                  [](QuadBatch& b) { b.AddSolid(Turned(3), -40, 1150, kWidth + 40, kHeight + 100, kOpaque); },
                  0, kHeight, false},
        CoverCase{"Dim",
                  [](QuadBatch& b) {
                    b.AddSolid(Flat(), 0, 0, kWidth, kHeight, {0, 0, 0, 0.8f});
                  },
                  0, kHeight, true},
        // An opaque full-screen panel hides everything: no row is left to draw.
        CoverCase{"OpaqueScreen", [](QuadBatch& b) { b.AddSolid(Flat(), 0, 0, kWidth, kHeight, kOpaque); },
                  kHeight, kHeight, true}),
    [](const testing::TestParamInfo<CoverCase>& param) { return param.param.name; });

}  // namespace
}  // namespace sw
