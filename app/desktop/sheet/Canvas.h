#pragma once

// The picture a designers' sheet is drawn on: screenshots pasted in scaled
// down, boxes and labels in the stb easy font.
#include <stb/stb_easy_font.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace sw::sheet {

// The offset of pixel (x, y) in a picture `w` pixels wide, `channels` bytes a pixel.
inline size_t At(int x, int y, int w, int channels) {
  return (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
         static_cast<size_t>(channels);
}

struct Canvas {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  Canvas(int w, int h, unsigned char grey) : width(w), height(h), rgb(At(0, h, w, 3), grey) {}

  void Fill(int x0, int y0, int x1, int y1, const unsigned char colour[3]) {
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
        std::copy(colour, colour + 3, &rgb[At(x, y, width, 3)]);
  }

  // The picture scaled to `w` pixels wide (box filter), its top left at (x, y).
  void Paste(const unsigned char* rgba, int pw, int ph, int x, int y, int w) {
    const int h = ph * w / pw;
    for (int ty = 0; ty < h; ++ty)
      for (int tx = 0; tx < w; ++tx) {
        const int sx0 = tx * pw / w, sx1 = std::max(sx0 + 1, (tx + 1) * pw / w);
        const int sy0 = ty * ph / h, sy1 = std::max(sy0 + 1, (ty + 1) * ph / h);
        int sum[3] = {0, 0, 0}, n = 0;
        for (int sy = sy0; sy < sy1; ++sy)
          for (int sx = sx0; sx < sx1; ++sx, ++n)
            for (int c = 0; c < 3; ++c) sum[c] += rgba[At(sx, sy, pw, 4) + static_cast<size_t>(c)];
        const int cx = x + tx, cy = y + ty;
        if (cx < 0 || cy < 0 || cx >= width || cy >= height) continue;
        for (int c = 0; c < 3; ++c)
          rgb[At(cx, cy, width, 3) + static_cast<size_t>(c)] = static_cast<unsigned char>(sum[c] / n);
      }
  }

  // Text in the stb easy font, `scale` pixels a font unit.
  void Print(const std::string& text, int x, int y, int scale, const unsigned char colour[3]) {
    std::vector<char> buffer(text.size() * 300 + 300);
    std::string copy = text;
    const int quads =
        stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    const float* v = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
      const float* quad = v + q * 16;  // four vertices of x, y, z and a packed colour
      const int qx0 = static_cast<int>(quad[0]), qy0 = static_cast<int>(quad[1]);
      const int qx1 = static_cast<int>(quad[8]), qy1 = static_cast<int>(quad[9]);
      Fill(x + qx0 * scale, y + qy0 * scale, x + qx1 * scale, y + qy1 * scale, colour);
    }
  }
};

}  // namespace sw::sheet
