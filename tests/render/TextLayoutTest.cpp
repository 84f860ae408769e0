#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "render/FontAtlas.h"
#include "render/TextLayout.h"

namespace sw {
namespace {

constexpr const char* kFont = SW_FONT_ATLAS;

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font_ = new FontAtlas();
    if (std::string error; !font_->Load(kFont, error)) {
      delete font_;
      font_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  // A fatal failure here makes the framework skip the test body, which would otherwise dereference
  // the null pointer.
  void SetUp() override { ASSERT_NE(font_, nullptr) << "the baked atlas " << kFont << " cannot be read"; }

  // A box width of 0 means no width limit: the text neither wraps nor shrinks. The height of 100
  // does not change the size here, since neither height fitting nor bottom alignment is asked for.
  static TextLayoutResult Layout(const char* text, float box = 0, TextAlign align = TextAlign::Center,
                                 float size = 40, Rgba color = Rgba::White()) {
    TextStyle s;
    s.fontSize = size;
    s.boxWidth = box;
    s.boxHeight = 100;
    s.align = align;
    s.color = color;
    return LayoutText(*font_, text, s);
  }
  static float Left(const TextLayoutResult& r) {
    float x = 1e9f;
    for (const GlyphQuad& g : r.glyphs) x = std::min(x, g.x0);
    return x;
  }
  static float Right(const TextLayoutResult& r) {
    float x = -1e9f;
    for (const GlyphQuad& g : r.glyphs) x = std::max(x, g.x1);
    return x;
  }

  static FontAtlas* font_;
};

FontAtlas* TextLayoutTest::font_ = nullptr;

TEST_F(TextLayoutTest, AlignsInsideTheBox) {
  // Glyph quads carry the distance-field margin, so their ink starts a few
  // pixels inside their quads; compare with that margin allowed.
  const float margin = font_->spread() * 40 / font_->baseSize() + 4;
  const TextLayoutResult left = Layout("MILK", 400, TextAlign::Left);
  EXPECT_NEAR(Left(left), -200, margin);
  const TextLayoutResult right = Layout("MILK", 400, TextAlign::Right);
  EXPECT_NEAR(Right(right), 200, margin);
  const TextLayoutResult center = Layout("MILK", 400, TextAlign::Center);
  EXPECT_NEAR(Left(center) + Right(center), 0, margin);
  EXPECT_EQ(left.glyphs.size(), 4u);
}

TEST_F(TextLayoutTest, ScalesWithTheFontSize) {
  const TextLayoutResult small = Layout("BREAD", 0, TextAlign::Center, 20);
  const TextLayoutResult large = Layout("BREAD", 0, TextAlign::Center, 80);
  EXPECT_NEAR(large.width, small.width * 4, small.width * 0.02f);
  EXPECT_NEAR(large.height, small.height * 4, small.height * 0.02f);
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndShrinksAWordThatCannotFit) {
  const TextLayoutResult one = Layout("APPLE JUICE", 0);
  ASSERT_EQ(one.lineCount, 1);
  // The box is derived from the measured line: 0.8 of it is too narrow for both words, yet wide
  // enough for each alone, so the break must happen at full size.
  const TextLayoutResult two = Layout("APPLE JUICE", one.width * 0.8f);
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_EQ(two.fit, 1.0f);
  EXPECT_LT(two.width, one.width * 0.8f);
  EXPECT_EQ(two.glyphs.size(), 10u) << "the space at the break is not drawn";

  const TextLayoutResult shrunk = Layout("WATERMELON", 100);
  EXPECT_EQ(shrunk.lineCount, 1);
  EXPECT_LT(shrunk.fit, 1.0f);
  EXPECT_LE(shrunk.width, 100.01f);

  EXPECT_EQ(Layout("A\nB\nC").lineCount, 3);
}

// A label on a key or a button keeps inside its box at any text size: asked
// to, the text shrinks to the box's height as well.
TEST_F(TextLayoutTest, ATextFittingItsHeightShrinksToTheBox) {
  TextStyle s;
  s.fontSize = 90;
  s.boxWidth = 1000;
  s.boxHeight = 60;
  const TextLayoutResult spilling = LayoutText(*font_, "MILK", s);
  EXPECT_GT(spilling.height, 60);
  // Without this flag the 60-high box did not limit the text; with it the scale is about 60 /
  // spilling.height, and the width follows by the same factor.
  s.fitHeight = true;
  const TextLayoutResult fitted = LayoutText(*font_, "MILK", s);
  EXPECT_LT(fitted.fit, 1.0f);
  EXPECT_NEAR(fitted.height, 60, 0.5f);
  EXPECT_NEAR(fitted.width, spilling.width * fitted.fit, 0.5f);

  s.boxWidth = 0;
  s.fontSize = 20;
  const TextLayoutResult small = LayoutText(*font_, "A\nB", s);
  EXPECT_EQ(small.fit, 1.0f) << "a text that fits keeps its size";
  s.fontSize = 40;
  const TextLayoutResult lines = LayoutText(*font_, "A\nB", s);
  EXPECT_EQ(lines.lineCount, 2);
  EXPECT_NEAR(lines.height, 60, 0.5f);

  // Two words too wide for the box read larger on one line shrunk to the
  // width than on two lines squeezed into the height.
  const TextLayoutResult one = Layout("RESTART LEVEL", 0, TextAlign::Center, 40);
  // On one line the width limits the scale to 0.9; on two, a height of 1.1 lines leaves each
  // roughly 0.55, so one line wins.
  s.fontSize = 40;
  s.boxWidth = one.width * 0.9f;
  s.boxHeight = one.height * 1.1f;
  const TextLayoutResult kept = LayoutText(*font_, "RESTART LEVEL", s);
  EXPECT_EQ(kept.lineCount, 1);
  EXPECT_NEAR(kept.fit, 0.9f, 0.01f);
  s.fitHeight = false;
  EXPECT_EQ(LayoutText(*font_, "RESTART LEVEL", s).lineCount, 2) << "without the height the text wraps";
}

TEST_F(TextLayoutTest, LinesStackDownwardsAroundTheMiddle) {
  const TextLayoutResult r = Layout("TOP\nLOW");
  ASSERT_EQ(r.glyphs.size(), 6u);
  EXPECT_GT(r.glyphs[0].y0, r.glyphs[3].y0);
  // T and O top the first line, L and O bottom the second; equal distances from zero give a sum
  // near 0, and the 12 allows for the quads' margins.
  const float top = std::max(r.glyphs[0].y1, r.glyphs[1].y1);
  const float bottom = std::min(r.glyphs[3].y0, r.glyphs[4].y0);
  EXPECT_NEAR(top + bottom, 0, 12);
}

TEST_F(TextLayoutTest, BottomAlignedLinesEndOnTheBoxFloorAndFitItsHeight) {
  TextStyle s;
  s.fontSize = 40;
  s.boxWidth = 400;
  s.boxHeight = 100;
  s.bottomAligned = true;
  const float slack = font_->spread() * 40 / font_->baseSize() + 2;
  const TextLayoutResult one = LayoutText(*font_, "LOW", s);
  float bottom = 1e9f;
  for (const GlyphQuad& g : one.glyphs) bottom = std::min(bottom, g.y0);
  // The box is centred on zero, so its floor is at -100 / 2 = -50.
  EXPECT_NEAR(bottom, -50, slack);  // the only line sits on the floor, not in the middle
  EXPECT_EQ(one.fit, 1);

  // A line too wide for the box shrinks on its own; the others keep their size.
  const TextLayoutResult wide = LayoutText(*font_, "WORCESTERSHIRE\nLOW", s);
  float wideRight = -1e9f;
  for (const GlyphQuad& g : wide.glyphs) wideRight = std::max(wideRight, g.x1);
  EXPECT_LE(wideRight, 200 + slack);
  // Both texts end in the same W, so equal quad heights show that shrinking the long line left
  // this one alone.
  EXPECT_NEAR(wide.glyphs.back().y1 - wide.glyphs.back().y0, one.glyphs.back().y1 - one.glyphs.back().y0,
              0.01f);

  // Six lines of 40 do not fit 100: all of them shrink into the box.
  const TextLayoutResult six = LayoutText(*font_, "A\nB\nC\nD\nE\nF", s);
  EXPECT_LT(six.fit, 1);
  EXPECT_LE(six.height, 100.001f);
  for (const GlyphQuad& g : six.glyphs) {
    EXPECT_GE(g.y0, -50 - slack);
    EXPECT_LE(g.y1, 50 + slack);
  }
}

TEST_F(TextLayoutTest, MarkupColoursRunsAndStrikesOnlyTheStruckRun) {
  const Rgba widget{1, 1, 1, 0.5f};
  const TextLayoutResult r =
      Layout("AB <color=#FF0000>CD</color> <s>EF</s>", 0, TextAlign::Center, 40, widget);
  // Tags and spaces yield no quads, so indices 0-1 are AB, 2-3 are CD and 4-5 are EF.
  ASSERT_EQ(r.glyphs.size(), 6u);
  EXPECT_EQ(r.glyphs[0].color, widget);
  EXPECT_EQ(r.glyphs[2].color, (Rgba{1, 0, 0, 0.5f})) << "markup colour keeps the widget's alpha";
  EXPECT_EQ(r.glyphs[4].color, widget);
  ASSERT_EQ(r.strikes.size(), 1u);
  const StrikeLine& s = r.strikes[0];
  EXPECT_LE(s.x0, r.glyphs[4].x0 + 8);
  EXPECT_GE(s.x1, r.glyphs[5].x1 - 8);
  EXPECT_GT(s.x0, r.glyphs[3].x1 - 8) << "the strike starts after the colour run";
  EXPECT_GT(s.y, std::min(r.glyphs[4].y0, r.glyphs[5].y0));
  EXPECT_LT(s.y, std::max(r.glyphs[4].y1, r.glyphs[5].y1));
}

TEST_F(TextLayoutTest, PlainTextKeepsTags) {
  TextStyle s;
  s.richText = false;
  EXPECT_EQ(LayoutText(*font_, "<s>X</s>", s).strikes.size(), 0u);
  // Taken literally, the three characters of the opening tag, the X and the four of the closing
  // tag make 8 glyphs.
  EXPECT_EQ(LayoutText(*font_, "<s>X</s>", s).glyphs.size(), 8u);
}

TEST_F(TextLayoutTest, OnlyBakedCharactersAreDrawn) {
  // The atlas holds what the game draws: printable ASCII, the interface's
  // symbols and the letters of its texts. Anything else (here \u00C7 and
  // \u00F8) takes no quad and no room.
  const TextLayoutResult r = Layout(
      "\xC3\x87"
      "ay \xC3\xB8"
      "nl\xC3\xB8");
  EXPECT_EQ(r.glyphs.size(), 4u);
  EXPECT_EQ(Layout(glyphs::kArrowDown).glyphs.size(), 1u);
  for (const GlyphQuad& g : r.glyphs) {
    EXPECT_GE(g.u0, 0);
    EXPECT_LE(g.u1, 1);
    EXPECT_GE(std::min(g.v0, g.v1), 0);
    EXPECT_LE(std::max(g.v0, g.v1), 1);
  }
}

TEST(DecodeUtf8, DecodesAndReplacesMalformedBytes) {
  // Two bytes carry 5 + 6 bits: 0xC3 gives 3, 0xA9 gives 0x29, and 3 * 64 + 0x29 = 0xE9.
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9"), (std::vector<uint32_t>{'A', 0xE9}));
  EXPECT_EQ(DecodeUtf8("\xE2\x96\xBC"), (std::vector<uint32_t>{0x25BC}));
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), (std::vector<uint32_t>{0x1F600}));
  // A sequence cut off by the end of the text becomes a single replacement character.
  EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
  EXPECT_EQ(DecodeUtf8("\xFFZ"), (std::vector<uint32_t>{0xFFFD, 'Z'}));
  // 0xE2 promises two continuation bytes but 0x28 is not one, so just the lead is replaced and the
  // parenthesis survives; 0xA1 then stands alone and is replaced too.
  EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), (std::vector<uint32_t>{0xFFFD, '(', 0xFFFD}));
}

}  // namespace
}  // namespace sw
