/*
 * Draws the measured levels as a bar chart and saves it as a PNG. PlotLevelReport lays out the
 * grid, the bars with their target ticks and the legend in pixels, and Canvas paints them into
 * memory, where later shapes cover earlier ones. Even the lettering is made of filled rectangles,
 * so Fill is the one place that touches pixels. The file is written once, at the end.
 */
#include "frontend/LevelReportPlot.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "frontend/LevelCurve.h"

// Kept to this file, so that it never meets the renderer's own copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>

namespace sw {
namespace {

using Colour = std::array<unsigned char, 3>;

// Shop colours far apart from each other, in the order the shops first appear.
constexpr std::array<Colour, 10> kShopColours{{{{46, 134, 193}},
                                               {{230, 126, 34}},
                                               {{39, 174, 96}},
                                               {{192, 57, 43}},
                                               {{142, 68, 173}},
                                               {{241, 196, 15}},
                                               {{22, 160, 133}},
                                               {{127, 140, 141}},
                                               {{236, 64, 122}},
                                               {{121, 85, 72}}}};

// An image held as rows of three bytes a pixel, top row first, which is the layout the PNG writer
// reads. It starts white.
class Canvas {
 public:
  Canvas(int width, int height)
      : width_(width), height_(height), rgb_(static_cast<size_t>(width * height * 3), 255) {}

  // y grows downwards, as in the file.
  void Fill(int x0, int y0, int x1, int y1, Colour c) {
    // The right and bottom edges are exclusive, and the loops are clipped to the image, so callers
    // may draw partly or wholly outside it.
    for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
        for (int k = 0; k < 3; ++k)
          rgb_[static_cast<size_t>((y * width_ + x) * 3 + k)] = c[static_cast<size_t>(k)];
  }

  void Print(const std::string& text, int x, int y, int scale, Colour c) {
    // The font writes 64 bytes a quad and several quads a character, so the buffer grows with the
    // text. The font stops when the buffer is full, which would cut the text short.
    std::vector<char> buffer(text.size() * 300 + 300);
    std::string copy = text;
    const int quads =
        stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    const float* v = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
      // Each vertex takes four floats, so a quad takes 16. Floats 0 and 1 are the first corner, 8
      // and 9 the opposite one, which is all an upright rectangle needs.
      const float* quad = v + q * 16;  // four vertices of x, y, z and a packed colour
      Fill(x + static_cast<int>(quad[0]) * scale, y + static_cast<int>(quad[1]) * scale,
           x + static_cast<int>(quad[8]) * scale, y + static_cast<int>(quad[9]) * scale, c);
    }
  }

  bool Write(const std::filesystem::path& file) const {
    return stbi_write_png(file.string().c_str(), width_, height_, 3, rgb_.data(), width_ * 3) != 0;
  }

 private:
  int width_, height_;
  std::vector<unsigned char> rgb_;
};

}  // namespace

bool PlotLevelReport(const std::vector<LevelReportRow>& rows, const std::filesystem::path& file,
                     std::string& error) {
  constexpr int kBar = 16, kLeft = 60, kTop = 50, kPlot = 400, kBottom = 110;
  // The width follows the number of levels: 100 levels give 60 + 1600 + 30 = 1690 pixels. The
  // canvas is at least 640 wide, but the legend still wraps at this width.
  const int width = kLeft + kBar * static_cast<int>(rows.size()) + 30;
  const int height = kTop + kPlot + kBottom;
  Canvas canvas(std::max(width, 640), height);
  const Colour ink{40, 40, 40}, grid{220, 220, 220}, target{0, 0, 0};
  // Turns a share into a row of pixels, with y growing downwards: 1.0 is at 50, 0.5 at 250 and 0
  // at 450.
  const auto yOf = [&](double share) { return kTop + static_cast<int>((1.0 - share) * kPlot); };

  canvas.Print("Share of plays won by the human-paced random player, by level; black: the target", kLeft, 14,
               2, ink);
  for (int pct = 0; pct <= 100; pct += 25) {
    canvas.Fill(kLeft, yOf(pct / 100.0), kLeft + kBar * static_cast<int>(rows.size()), yOf(pct / 100.0) + 1,
                grid);
    char label[8];
    std::snprintf(label, sizeof label, "%d%%", pct);
    canvas.Print(label, 8, yOf(pct / 100.0) - 6, 2, ink);
  }

  std::vector<std::string> shops;
  for (size_t i = 0; i < rows.size(); ++i) {
    const LevelReportRow& r = rows[i];
    // A shop's place in this list picks its colour, and the legend below uses the same index. The
    // eleventh shop gets the first colour again.
    auto it = std::find(shops.begin(), shops.end(), r.environment);
    if (it == shops.end()) it = shops.insert(shops.end(), r.environment);
    const Colour colour = kShopColours[static_cast<size_t>(it - shops.begin()) % kShopColours.size()];
    const int x = kLeft + kBar * static_cast<int>(i);
    // The bar reaches one pixel below the zero line, so a level without wins still shows a thin
    // mark. Two pixels are left free on each side.
    canvas.Fill(x + 2, yOf(r.winRate()), x + kBar - 2, yOf(0) + 1, colour);
    // The target: a thick tick across the bar's place.
    const int ty = yOf(LevelCurve::Target(r.level));
    canvas.Fill(x, ty - 2, x + kBar, ty + 2, target);
    // Labels level 1 and each fifth level; the vertical line at the right edge of the bar's place
    // marks the end of a block.
    if (r.level % 5 == 0 || r.level == 1) {
      char label[8];
      std::snprintf(label, sizeof label, "%d", r.level);
      canvas.Print(label, x, yOf(0) + 8, 2, ink);
      canvas.Fill(x + kBar - 1, kTop, x + kBar, yOf(0), grid);
    }
  }
  int lx = kLeft, ly = yOf(0) + 40;
  for (size_t s = 0; s < shops.size(); ++s) {
    // An entry's width is estimated at 12 pixels a letter plus 30 for the swatch and gaps, so a
    // name of six letters takes 102. Entries that would pass the right edge start a new row; three
    // rows fit above the lower edge of the image.
    const int w = 30 + static_cast<int>(shops[s].size()) * 12;
    if (lx + w > width) {
      lx = kLeft;
      ly += 24;
    }
    canvas.Fill(lx, ly, lx + 16, ly + 16, kShopColours[s % kShopColours.size()]);
    canvas.Print(shops[s], lx + 22, ly + 2, 2, ink);
    lx += w;
  }
  if (!canvas.Write(file)) {
    error = file.string() + ": the picture cannot be written";
    return false;
  }
  return true;
}

}  // namespace sw
