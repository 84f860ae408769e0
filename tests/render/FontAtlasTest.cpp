/*
 * Checks the font atlas from two sides. The baked file named by SW_FONT_ATLAS must hold the glyphs
 * the game draws, and a small atlas made in memory must survive being serialized and parsed. The
 * bytes of that small atlas, damaged in several ways, show that parsing refuses them with a reason
 * and leaves nothing loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/FontAtlas.h"

namespace sw {
namespace {

TEST(FontAtlas, TheBakedAtlasHoldsEveryCharacterTheGameDraws) {
  FontAtlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Load(SW_FONT_ATLAS, error)) << error;
  // 33 to 126 are the visible ASCII characters; the space, 32, needs only an advance and is
  // checked apart.
  for (uint32_t c = 33; c < 127; ++c) {
    const Glyph& g = atlas.GetGlyph(c);
    EXPECT_TRUE(g.hasBitmap) << "character " << c;
    EXPECT_GT(g.advance, 0) << "character " << c;
  }
  EXPECT_GT(atlas.GetGlyph(' ').advance, 0);
  for (const char* symbol : glyphs::kInterfaceSymbols)
    for (uint32_t cp : DecodeUtf8(symbol)) EXPECT_TRUE(atlas.GetGlyph(cp).hasBitmap) << cp;
  // The field is baked: the inside of a glyph is above the edge value.
  const Glyph& o = atlas.GetGlyph('O');
  const auto x = static_cast<size_t>((o.u0 + (o.u1 - o.u0) * 0.5f) * static_cast<float>(atlas.width()));
  // The middle of an O is hollow, so the sample is taken near its rim: from the v1 edge it goes
  // past a margin of spread rows and two rows more, into the stroke.
  const auto rim = static_cast<size_t>(o.v1 * static_cast<float>(atlas.height())) +
                   static_cast<size_t>(atlas.spread()) + 2;
  EXPECT_GT(atlas.pixels()[rim * static_cast<size_t>(atlas.width()) + x], 128);
  EXPECT_NE(atlas.Kerning('A', 'V'), 0);
  EXPECT_FALSE(atlas.GetGlyph(0x4E2D).hasBitmap);  // not baked: drawn as nothing
}

FontAtlas SmallAtlas() {
  FontAtlas a;
  a.SetMetrics(32, 4, 30, -8, 2);
  Glyph g;
  g.x1 = g.y1 = 10;
  g.u1 = g.v1 = 0.5f;
  g.advance = 12;
  g.hasBitmap = true;
  a.AddGlyph('A', g);
  a.AddKerning('A', 'A', -1.5f);
  std::vector<uint8_t> pixels(8 * 4);
  // 37 is odd, so the 32 bytes all differ although the cast wraps at 256: i = 7 gives 259, stored
  // as 3. A shifted or swapped pixel therefore shows up.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37);
  a.SetPixels(8, 4, pixels);
  return a;
}

TEST(FontAtlas, ReadsBackWhatItWrote) {
  const FontAtlas a = SmallAtlas();
  FontAtlas b;
  std::string error;
  ASSERT_TRUE(b.Parse(a.Serialize(), error)) << error;
  EXPECT_EQ(b.pixels(), a.pixels());
  EXPECT_EQ(b.width(), 8);
  EXPECT_EQ(b.baseSize(), 32);
  EXPECT_EQ(b.descent(), -8);
  EXPECT_EQ(b.GetGlyph('A').advance, 12);
  EXPECT_TRUE(b.GetGlyph('A').hasBitmap);
  EXPECT_EQ(b.Kerning('A', 'A'), -1.5f);
  // Comparing the bytes also covers written fields that have no check of their own above.
  EXPECT_EQ(b.Serialize(), a.Serialize());
}

TEST(FontAtlas, RefusesDamagedFilesWithAReason) {
  const std::vector<uint8_t> good = SmallAtlas().Serialize();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<uint8_t> format = good, cut = good, longer = good;
  // The format number starts at index 4, which is why the expected message names format 9.
  format[4] = 9;
  cut.resize(20);
  longer.push_back(0);
  const Case cases[] = {
      {"empty", {}, "not a baked font atlas"},
      {"other file", {'P', 'N', 'G', ' ', 1, 0, 0, 0}, "not a baked font atlas"},
      {"other format", format, "atlas format 9"},
      {"cut header", cut, "cut short"},
      {"trailing bytes", longer, "its header announces"},
  };
  for (const Case& c : cases) {
    FontAtlas a;
    std::string error;
    EXPECT_FALSE(a.Parse(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(a.loaded()) << c.what;
  }
  FontAtlas a;
  std::string error;
  // A failure to open the file is reported with the path in front, so the message says which file
  // is meant.
  EXPECT_FALSE(a.Load("/nonexistent/shelfword.atlas", error));
  EXPECT_EQ(error, "/nonexistent/shelfword.atlas: cannot be read");
}

}  // namespace
}  // namespace sw
