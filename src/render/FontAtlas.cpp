/*
 * Holds a baked font atlas in memory and converts it to and from its file bytes. Load reads the
 * file and passes the bytes to Parse, which checks magic, format, header and total length before
 * it fills local tables and swaps them in. Serialize writes the same fields in the same order, so
 * a change to one needs the matching change in the other and a new kFormat. Both use Plane to
 * predict pixels.
 */
#include "render/FontAtlas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sw {

namespace {

constexpr char kMagic[4] = {'S', 'W', 'F', 'A'};
constexpr uint32_t kFormat = 2;
constexpr uint32_t kMaxSide = 4096;

// A pixel's guess from its left, upper and upper-left neighbours (0 outside
// the atlas): the plane through them, clamped. A distance field is nearly
// planar, so what is stored is mostly small.
inline int Plane(int left, int up, int upLeft) {
  // Left 100, up 110 and upper-left 105 give 105; 200, 100 and 20 give 280, clamped to 255.
  const int p = left + up - upLeft;
  return p < 0 ? 0 : p > 255 ? 255 : p;
}

class Writer {
 public:
  void U32(uint32_t v) {
    // Shifting, not copying memory, fixes the byte order on every machine: 0x01020304 goes out as
    // 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  std::vector<uint8_t> out;
};

class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : bytes(b) {}
  bool U32(uint32_t& v) {
    // The position moves on after this check has passed, so it stays within the size and the
    // unsigned subtraction cannot wrap.
    if (bytes.size() - at < 4) return false;
    v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t{bytes[at + i]} << (8 * i);
    at += 4;
    return true;
  }
  bool F32(float& f) {
    uint32_t v;
    if (!U32(v)) return false;
    std::memcpy(&f, &v, 4);
    return true;
  }
  // A reference, so the buffer must outlive the reader.
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
};

const Glyph kMissing{};

}  // namespace

void FontAtlas::SetPixels(int width, int height, std::vector<uint8_t> pixels) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  ++version_;
}

void FontAtlas::AddKerning(uint32_t left, uint32_t right, float value) {
  // Zero needs no entry, since Kerning answers 0 for a pair it does not find.
  if (value != 0) kerning_[PairKey(left, right)] = value;
}

const Glyph& FontAtlas::GetGlyph(uint32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? kMissing : it->second;
}

float FontAtlas::Kerning(uint32_t left, uint32_t right) const {
  if (kerning_.empty()) return 0;
  auto it = kerning_.find(PairKey(left, right));
  return it == kerning_.end() ? 0 : it->second;
}

std::vector<uint8_t> FontAtlas::Serialize() const {
  Writer w;
  w.out.insert(w.out.end(), kMagic, kMagic + 4);
  w.U32(kFormat);
  w.U32(static_cast<uint32_t>(width_));
  w.U32(static_cast<uint32_t>(height_));
  w.F32(baseSize_);
  w.F32(spread_);
  w.F32(ascent_);
  w.F32(descent_);
  w.F32(lineGap_);
  w.U32(static_cast<uint32_t>(glyphs_.size()));
  w.U32(static_cast<uint32_t>(kerning_.size()));
  // Sorted, so the same atlas always gives the same bytes.
  std::vector<uint32_t> codepoints;
  for (const auto& [cp, g] : glyphs_) codepoints.push_back(cp);
  std::sort(codepoints.begin(), codepoints.end());
  for (uint32_t cp : codepoints) {
    const Glyph& g = glyphs_.at(cp);
    w.U32(cp);
    // Nine floats with the code point and the flag make 11 words, the 44 bytes per glyph that
    // Parse counts on.
    for (float f : {g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, g.advance}) w.F32(f);
    w.U32(g.hasBitmap ? 1 : 0);
  }
  std::vector<uint64_t> pairs;
  for (const auto& [key, value] : kerning_) pairs.push_back(key);
  std::sort(pairs.begin(), pairs.end());
  for (uint64_t key : pairs) {
    w.U32(static_cast<uint32_t>(key >> 32));
    w.U32(static_cast<uint32_t>(key));
    w.F32(kerning_.at(key));
  }
  const size_t width = static_cast<size_t>(width_);
  for (size_t y = 0; y < static_cast<size_t>(height_); ++y) {
    const uint8_t* row = pixels_.data() + y * width;
    const uint8_t* above = y > 0 ? row - width : nullptr;
    for (size_t x = 0; x < width; ++x) {
      const int guess =
          Plane(x > 0 ? row[x - 1] : 0, above ? above[x] : 0, above && x > 0 ? above[x - 1] : 0);
      // The difference wraps modulo 256: a pixel of 10 with a guess of 12 is stored as 254, and
      // Parse gets 254 + 12 = 266, which wraps back to 10.
      w.out.push_back(static_cast<uint8_t>(row[x] - guess));
    }
  }
  return std::move(w.out);
}

bool FontAtlas::Parse(const std::vector<uint8_t>& bytes, std::string& error) {
  Reader r(bytes);
  uint32_t format = 0, width = 0, height = 0, glyphCount = 0, kernCount = 0;
  float baseSize = 0, spread = 0, ascent = 0, descent = 0, gap = 0;
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    error = "not a baked font atlas";
    return false;
  }
  r.at = 4;
  if (!r.U32(format) || format != kFormat) {
    error = "atlas format " + std::to_string(format) + ", this build reads format " + std::to_string(kFormat);
    return false;
  }
  if (!r.U32(width) || !r.U32(height) || !r.F32(baseSize) || !r.F32(spread) || !r.F32(ascent) ||
      !r.F32(descent) || !r.F32(gap) || !r.U32(glyphCount) || !r.U32(kernCount)) {
    error = "the header is cut short";
    return false;
  }
  // Written as a negation so that NaN is refused as well.
  if (!(baseSize > 0)) {
    error = "the base size is not positive";
    return false;
  }
  // The limit also holds the pixel buffer to 4096 x 4096 bytes, 16 MiB, before it is allocated.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    error = "atlas size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return false;
  }
  const size_t glyphBytes = size_t{glyphCount} * 11 * 4, kernBytes = size_t{kernCount} * 3 * 4;
  const size_t pixelBytes = size_t{width} * height;
  // The header takes 44 bytes, so two glyphs, one pair and 4x4 pixels make 44 + 88 + 12 + 16 =
  // 160. The exact match is why the reads below ignore their results.
  if (bytes.size() - r.at != glyphBytes + kernBytes + pixelBytes) {
    error = "holds " + std::to_string(bytes.size()) + " bytes, its header announces " +
            std::to_string(r.at + glyphBytes + kernBytes + pixelBytes);
    return false;
  }
  // Filled aside and moved into the members at the end, so a refused file leaves the atlas as it
  // was.
  std::unordered_map<uint32_t, Glyph> glyphs;
  for (uint32_t i = 0; i < glyphCount; ++i) {
    uint32_t cp = 0, flags = 0;
    Glyph g;
    r.U32(cp);
    for (float* f : {&g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1, &g.advance}) r.F32(*f);
    r.U32(flags);
    g.hasBitmap = (flags & 1) != 0;
    glyphs[cp] = g;
  }
  std::unordered_map<uint64_t, float> kerning;
  for (uint32_t i = 0; i < kernCount; ++i) {
    uint32_t left = 0, right = 0;
    float value = 0;
    r.U32(left);
    r.U32(right);
    r.F32(value);
    kerning[PairKey(left, right)] = value;
  }
  std::vector<uint8_t> pixels(pixelBytes);
  // One pass with the neighbours at hand: this runs before the first frame,
  // in a browser's first, unoptimised compile of the code.
  const uint8_t* stored = bytes.data() + r.at;
  for (size_t y = 0; y < height; ++y) {
    uint8_t* row = pixels.data() + y * width;
    const uint8_t* above = y > 0 ? row - width : nullptr;
    // Zero at the start of each row stands for the neighbours outside the atlas, as in Serialize.
    int left = 0, upLeft = 0;
    for (size_t x = 0; x < width; ++x) {
      const int up = above ? above[x] : 0;
      // The guess needs the decoded left and upper pixels, so the order is fixed: left to right,
      // top row of the data first.
      left = row[x] = static_cast<uint8_t>(*stored++ + Plane(left, up, upLeft));
      upLeft = up;
    }
  }
  glyphs_ = std::move(glyphs);
  kerning_ = std::move(kerning);
  SetMetrics(baseSize, spread, ascent, descent, gap);
  SetPixels(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
  return true;
}

bool FontAtlas::Load(const std::filesystem::path& file, std::string& error) {
  // C streams: the web build carries no iostreams.
  std::FILE* f = std::fopen(file.string().c_str(), "rb");
  if (!f) {
    error = file.string() + ": cannot be read";
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[16384];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
    bytes.insert(bytes.end(), chunk, chunk + n);
  std::fclose(f);
  if (!Parse(bytes, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  // Each pass uses at least one byte and adds one code point, so this is enough room.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      // C3 96 starts with 3 from the lead byte; the next adds its low six bits, 0x16, giving 0xD6.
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
    for (size_t k = 1; ok && k <= static_cast<size_t>(extra); ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips just the lead byte, so what follows is decoded afresh: E2 41 gives U+FFFD and then
      // 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace sw
