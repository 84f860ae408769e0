#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sw {

// One glyph of the atlas. Metrics are in pixels of the atlas's base size,
// relative to the pen on the baseline with y up.
struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad, including the distance-field margin
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v0 at y0
  float advance = 0;
  bool hasBitmap = false;  // false for spaces and glyphs the font lacks a shape for
};

// The symbols the interface draws besides its texts: the dropdown's arrows,
// the colour-safe keys' marks and the shape cues. The atlas is baked for
// printable ASCII, these, every character of the interface texts
// (ui/InterfaceTextTable.h) and the characters of the level file, which
// holds printable ASCII only.
namespace glyphs {
inline constexpr const char* kArrowUp = "\xE2\x96\xB2";
inline constexpr const char* kArrowDown = "\xE2\x96\xBC";
// \u25A0 \u25C6 \u25CF \u2605 \u2660 \u2663 \u2665 \u271A, then the cues \u2714 \u2718
inline constexpr const char* kMarks =
    "\xE2\x96\xA0\xE2\x97\x86\xE2\x97\x8F\xE2\x98\x85\xE2\x99\xA0\xE2\x99\xA3\xE2\x99\xA5\xE2\x9C\x9A"
    "\xE2\x9C\x94\xE2\x9C\x98";
inline constexpr const char* kInterfaceSymbols[] = {kArrowUp, kArrowDown, kMarks};
}  // namespace glyphs

// A single-channel signed-distance-field atlas of a font, baked when the
// game is built (tools/font-atlas) at one base size and sampled at any size, so
// text stays sharp on every window size and in the world. Front ends load
// the baked file; nothing is rasterised at start.
//
// The file: "SWFA", a format number, the atlas size and font metrics, the
// glyphs, the kerning pairs, then the pixels row by row, each byte stored as
// its difference from the plane through its left, upper and upper-left
// neighbours (smooth fields compress well).
// Numbers are little-endian 32-bit.
class FontAtlas {
 public:
  // Reads a baked atlas; on failure answers false with `error` naming the
  // file and what is wrong, and the atlas stays empty.
  bool Load(const std::filesystem::path& file, std::string& error);
  bool Parse(const std::vector<uint8_t>& bytes, std::string& error);
  std::vector<uint8_t> Serialize() const;
  bool loaded() const { return !pixels_.empty(); }

  // A glyph the atlas lacks has no bitmap and no advance.
  const Glyph& GetGlyph(uint32_t codepoint) const;
  // Kerning between two glyphs, base pixels.
  float Kerning(uint32_t left, uint32_t right) const;
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineGap() const { return lineGap_; }
  float baseSize() const { return baseSize_; }  // em size of the baked field, pixels
  float spread() const { return spread_; }      // field margin, pixels of the base size

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes whenever pixels change, so the texture knows when to upload.
  uint64_t version() const { return version_; }

  // Used by the baking tool.
  void SetMetrics(float baseSize, float spread, float ascent, float descent, float lineGap) {
    baseSize_ = baseSize, spread_ = spread, ascent_ = ascent, descent_ = descent, lineGap_ = lineGap;
  }
  void SetPixels(int width, int height, std::vector<uint8_t> pixels);
  void AddGlyph(uint32_t codepoint, const Glyph& glyph) { glyphs_[codepoint] = glyph; }
  void AddKerning(uint32_t left, uint32_t right, float value);
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  static uint64_t PairKey(uint32_t left, uint32_t right) { return (uint64_t{left} << 32) | right; }

  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, float> kerning_;
  std::vector<uint8_t> pixels_;
  int width_ = 0, height_ = 0;
  float baseSize_ = 1, spread_ = 0, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  uint64_t version_ = 0;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace sw
