#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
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

// A single-channel signed-distance-field atlas of a TrueType font. The field
// is baked once at kBaseSize and sampled at any size, so text stays sharp on
// every window size and in the world. Glyphs are baked on first use; the
// printable ASCII range is baked when the font loads.
class FontAtlas {
 public:
  static constexpr float kBaseSize = 48;  // em size of the baked field, pixels
  static constexpr int kSpread = 6;       // field margin, pixels of the base size

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  bool LoadFile(const std::filesystem::path& file);
  bool LoadMemory(std::vector<uint8_t> fontData);
  bool loaded() const { return font_ != nullptr; }

  const Glyph& GetGlyph(uint32_t codepoint);
  // Kerning between two glyphs, base pixels.
  float Kerning(uint32_t left, uint32_t right) const;
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineGap() const { return lineGap_; }

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Changes whenever pixels change, so the texture knows when to upload.
  uint64_t version() const { return version_; }

 private:
  struct Font;
  void Bake(uint32_t codepoint, Glyph& g);
  bool Place(int w, int h, int& x, int& y);

  std::unique_ptr<Font> font_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;
  int width_ = 512, height_ = 512;
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  uint64_t version_ = 0;
};

// Decodes UTF-8; malformed bytes come out as U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace sw
