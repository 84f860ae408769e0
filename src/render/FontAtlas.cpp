#include "render/FontAtlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sw {

struct FontAtlas::Font {
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  float scale = 1;
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadMemory(std::move(data));
}

bool FontAtlas::LoadMemory(std::vector<uint8_t> fontData) {
  auto font = std::make_unique<Font>();
  font->data = std::move(fontData);
  if (font->data.empty()) return false;
  const int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) return false;
  font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, kBaseSize);
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
  ascent_ = ascent * font->scale;
  descent_ = descent * font->scale;
  lineGap_ = gap * font->scale;
  font_ = std::move(font);
  glyphs_.clear();
  width_ = height_ = 512;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  for (uint32_t c = 32; c < 127; ++c) GetGlyph(c);
  ++version_;
  return true;
}

const Glyph& FontAtlas::GetGlyph(uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph& g = glyphs_[codepoint];
  if (font_) Bake(codepoint, g);
  return g;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
  if (!font_) return 0;
  return stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left), static_cast<int>(right)) *
         font_->scale;
}

bool FontAtlas::Place(int w, int h, int& x, int& y) {
  if (w + 2 > width_) return false;
  if (penX_ + w + 1 > width_) {
    penX_ = 1;
    penY_ += rowHeight_ + 1;
    rowHeight_ = 0;
  }
  // The atlas grows downwards when full; the existing rows keep their place
  // (their v coordinates are rescaled below).
  while (penY_ + h + 1 > height_) {
    if (height_ >= 4096) return false;
    const int oldHeight = height_;
    height_ *= 2;
    pixels_.resize(static_cast<size_t>(width_) * height_, 0);
    const float k = static_cast<float>(oldHeight) / height_;
    for (auto& [cp, glyph] : glyphs_) {
      glyph.v0 *= k;
      glyph.v1 *= k;
    }
  }
  x = penX_;
  y = penY_;
  penX_ += w + 1;
  rowHeight_ = std::max(rowHeight_, h);
  return true;
}

void FontAtlas::Bake(uint32_t codepoint, Glyph& g) {
  const int cp = static_cast<int>(codepoint);
  int advance, bearing;
  stbtt_GetCodepointHMetrics(&font_->info, cp, &advance, &bearing);
  g.advance = advance * font_->scale;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetCodepointSDF(&font_->info, font_->scale, cp, kSpread, 128, 128.0f / kSpread,
                                             &w, &h, &xoff, &yoff);
  if (!sdf) return;
  int x, y;
  if (Place(w, h, x, y)) {
    for (int row = 0; row < h; ++row)
      std::copy_n(sdf + row * w, w, pixels_.begin() + static_cast<ptrdiff_t>((y + row) * width_ + x));
    // Bitmap rows run downwards from (xoff, yoff); the quad's y is up.
    g.x0 = static_cast<float>(xoff);
    g.x1 = static_cast<float>(xoff + w);
    g.y1 = static_cast<float>(-yoff);
    g.y0 = static_cast<float>(-(yoff + h));
    g.u0 = static_cast<float>(x) / width_;
    g.u1 = static_cast<float>(x + w) / width_;
    g.v0 = static_cast<float>(y + h) / height_;
    g.v1 = static_cast<float>(y) / height_;
    g.hasBitmap = true;
    ++version_;
  }
  stbtt_FreeSDF(sdf, nullptr);
}

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace sw
