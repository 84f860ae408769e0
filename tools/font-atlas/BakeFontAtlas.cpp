// Bakes the game's font atlas when the game is built: the signed distance
// fields of the characters the game draws, packed into one texture, with
// their metrics and kerning, in the format FontAtlas reads.
//   shelfword-font-atlas FONT.ttf OUT.atlas [TEXT_FILE...]
// The characters are printable ASCII, the interface's symbols, every
// character of every interface text in every language (the table the game
// shows them from, linked in) and every character of the text files (the
// level file).
#include <stb/stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "render/FontAtlas.h"
#include "ui/InterfaceTextTable.h"

namespace {

using sw::FontAtlas;
using sw::Glyph;

bool ReadFile(const char* path, std::vector<uint8_t>& out) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t chunk[16384];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) out.insert(out.end(), chunk, chunk + n);
  std::fclose(f);
  return true;
}

// The field's em size and margin in pixels. Text is drawn from about 10 to
// 100 pixels high (on a phone 1170 pixels wide); a field of this size keeps
// its edges and corners sharp up to three times its size and packs small.
constexpr float kBaseSize = 32;
constexpr int kSpread = 4;
// Field values are kept to every eighth level, four a base pixel: rounding
// moves an edge by at most an eighth of a base pixel, which the texture's
// filtering smooths at every size text is drawn at, and the atlas downloads
// two fifths smaller.
constexpr int kLevelStep = 8;

struct Bitmap {
  uint32_t codepoint = 0;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  std::vector<uint8_t> sdf;
  int x = 0, y = 0;  // place in the atlas
};

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kUsage = "usage: shelfword-font-atlas FONT.ttf OUT.atlas [TEXT_FILE...]\n";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf("%s", kUsage);
    return 0;
  }
  if (argc < 3) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  std::vector<uint8_t> font;
  if (!ReadFile(argv[1], font) || font.empty()) {
    std::fprintf(stderr, "shelfword-font-atlas: %s: cannot be read\n", argv[1]);
    return 1;
  }
  stbtt_fontinfo info{};
  const int offset = stbtt_GetFontOffsetForIndex(font.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, font.data(), offset)) {
    std::fprintf(stderr, "shelfword-font-atlas: %s: not a TrueType font\n", argv[1]);
    return 1;
  }

  std::set<uint32_t> wanted;
  for (uint32_t c = 32; c < 127; ++c) wanted.insert(c);
  for (const char* symbol : sw::glyphs::kInterfaceSymbols)
    for (uint32_t cp : sw::DecodeUtf8(symbol)) wanted.insert(cp);
  for (const sw::InterfaceTextEntry& entry : sw::InterfaceTextTable())
    for (std::string_view text : entry.text)
      for (uint32_t cp : sw::DecodeUtf8(text))
        if (cp >= 32) wanted.insert(cp);
  for (int i = 3; i < argc; ++i) {
    std::vector<uint8_t> text;
    if (!ReadFile(argv[i], text)) {
      std::fprintf(stderr, "shelfword-font-atlas: %s: cannot be read\n", argv[i]);
      return 1;
    }
    for (uint32_t cp : sw::DecodeUtf8({reinterpret_cast<const char*>(text.data()), text.size()}))
      if (cp >= 32 && cp != 0xFFFD) wanted.insert(cp);
  }

  const float scale = stbtt_ScaleForMappingEmToPixels(&info, kBaseSize);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

  FontAtlas atlas;
  atlas.SetMetrics(kBaseSize, kSpread, static_cast<float>(ascent) * scale,
                   static_cast<float>(descent) * scale, static_cast<float>(gap) * scale);
  std::vector<Bitmap> bitmaps;
  for (uint32_t cp : wanted) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    if (index == 0 && cp != ' ') {
      std::fprintf(stderr, "shelfword-font-atlas: %s has no glyph for U+%04X\n", argv[1], cp);
      return 1;
    }
    int advance, bearing;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    Glyph g;
    g.advance = static_cast<float>(advance) * scale;
    atlas.AddGlyph(cp, g);
    Bitmap b;
    b.codepoint = cp;
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&info, scale, index, kSpread, 128, 128.0f / kSpread, &b.w, &b.h, &b.xoff, &b.yoff);
    if (!sdf) continue;
    b.sdf.assign(sdf, sdf + static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
    for (uint8_t& v : b.sdf)
      v = static_cast<uint8_t>(std::min(255, (v + kLevelStep / 2) / kLevelStep * kLevelStep));
    stbtt_FreeSDF(sdf, nullptr);
    bitmaps.push_back(std::move(b));
  }
  for (uint32_t left : wanted)
    for (uint32_t right : wanted)
      atlas.AddKerning(left, right,
                       static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(left),
                                                                        static_cast<int>(right))) *
                           scale);

  // Shelf packing, tallest first, one pixel apart; the atlas is as tall as
  // its rows.
  const int width = 512;
  std::vector<Bitmap*> order;
  for (Bitmap& b : bitmaps) order.push_back(&b);
  std::stable_sort(order.begin(), order.end(), [](const Bitmap* a, const Bitmap* b) { return a->h > b->h; });
  int penX = 1, penY = 1, rowHeight = 0;
  for (Bitmap* b : order) {
    if (b->w + 2 > width) {
      std::fprintf(stderr, "shelfword-font-atlas: U+%04X is wider than the atlas\n", b->codepoint);
      return 1;
    }
    if (penX + b->w + 1 > width) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    b->x = penX;
    b->y = penY;
    penX += b->w + 1;
    rowHeight = std::max(rowHeight, b->h);
  }
  const int height = (penY + rowHeight + 1 + 3) / 4 * 4;
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (const Bitmap& b : bitmaps) {
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.sdf.begin() + static_cast<ptrdiff_t>(row) * b.w, b.w,
                  pixels.begin() + static_cast<ptrdiff_t>(b.y + row) * width + b.x);
    Glyph g = atlas.GetGlyph(b.codepoint);
    // Bitmap rows run downwards from (xoff, yoff); the quad's y is up.
    g.x0 = static_cast<float>(b.xoff);
    g.x1 = static_cast<float>(b.xoff + b.w);
    g.y1 = static_cast<float>(-b.yoff);
    g.y0 = static_cast<float>(-(b.yoff + b.h));
    g.u0 = static_cast<float>(b.x) / width;
    g.u1 = static_cast<float>(b.x + b.w) / width;
    g.v0 = static_cast<float>(b.y + b.h) / static_cast<float>(height);
    g.v1 = static_cast<float>(b.y) / static_cast<float>(height);
    g.hasBitmap = true;
    atlas.AddGlyph(b.codepoint, g);
  }
  atlas.SetPixels(width, height, std::move(pixels));

  const std::vector<uint8_t> bytes = atlas.Serialize();
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "shelfword-font-atlas: %s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
