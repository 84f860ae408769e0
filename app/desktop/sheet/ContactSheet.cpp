// shelfword-contact-sheet: lays the opening screenshots of every level of a
// level file out on one PNG, each under a label with its number and shop.
//   shelfword-contact-sheet --levels FILE --count
//       prints the number of levels of the file
//   shelfword-contact-sheet --levels FILE --shots DIR --out FILE.png [--columns N] [--tile-width W]
//       reads DIR/level-N.png for every level N (tools/contact-sheet makes them)
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_easy_font.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/ContentLoader.h"

namespace {

namespace fs = std::filesystem;

// The offset of pixel (x, y) in a picture `w` pixels wide, `channels` bytes a pixel.
size_t At(int x, int y, int w, int channels) {
  // Widened before multiplying, so a large picture's offset doesn't overflow an int.
  return (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) *
         static_cast<size_t>(channels);
}

// An RGB picture, three bytes a pixel, rows from the top without padding. Fill and Paste cut off
// what falls outside, and Print draws through Fill, so callers may place things partly off the
// sheet.
struct Canvas {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  // The offset of row `h`, just past the last one, is the size in bytes: 10 by 2 pixels give 60.
  Canvas(int w, int h, unsigned char grey) : width(w), height(h), rgb(At(0, h, w, 3), grey) {}

  // The right and bottom edges x1 and y1 are not painted, so neighbouring boxes can share an edge.
  void Fill(int x0, int y0, int x1, int y1, const unsigned char colour[3]) {
    for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
        std::copy(colour, colour + 3, &rgb[At(x, y, width, 3)]);
  }

  // The picture scaled to `w` pixels wide (box filter), its top left at (x, y).
  void Paste(const unsigned char* rgba, int pw, int ph, int x, int y, int w) {
    // The same rounding down as the tile height in main, so a pasted picture fills its tile
    // exactly.
    const int h = ph * w / pw;
    for (int ty = 0; ty < h; ++ty)
      for (int tx = 0; tx < w; ++tx) {
        // The block of source pixels behind one target pixel: from 720 to 180 wide, tx = 1
        // averages columns 4 to 7. When enlarging, the block could be empty; the minimum of one
        // pixel keeps `n` above 0 for the division below.
        const int sx0 = tx * pw / w, sx1 = std::max(sx0 + 1, (tx + 1) * pw / w);
        const int sy0 = ty * ph / h, sy1 = std::max(sy0 + 1, (ty + 1) * ph / h);
        int sum[3] = {0, 0, 0}, n = 0;
        // The source has four bytes a pixel, but alpha is left out of the average.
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
    // The buffer grows with the text, and its size is passed on to bound what the font writes. The
    // copy is there because the font function takes a non-const pointer.
    std::vector<char> buffer(text.size() * 300 + 300);
    std::string copy = text;
    const int quads =
        stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    const float* v = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
      const float* quad = v + q * 16;  // four vertices of x, y, z and a packed colour
      // Vertices 0 and 2 are opposite corners of the quad, four floats a vertex, so they are
      // enough to fill it as a rectangle.
      const int qx0 = static_cast<int>(quad[0]), qy0 = static_cast<int>(quad[1]);
      const int qx1 = static_cast<int>(quad[8]), qy1 = static_cast<int>(quad[9]);
      Fill(x + qx0 * scale, y + qy0 * scale, x + qx1 * scale, y + qy1 * scale, colour);
    }
  }
};

// Zero is refused because the column count is a divisor in the layout, and a tile needs some
// width.
bool Int(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out > 0;
}

int Usage() {
  std::cerr
      << "usage: shelfword-contact-sheet --levels FILE (--count | --shots DIR --out FILE.png [--columns N] "
         "[--tile-width W])\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path levelsFile, shots, out;
  int columns = 10, tileWidth = 180;
  bool count = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that lacks its value because it comes last matches no branch below and ends in the
    // usage text.
    const bool value = i + 1 < args.size();
    if (a == "--levels" && value) {
      levelsFile = args[++i];
    } else if (a == "--shots" && value) {
      shots = args[++i];
    } else if (a == "--out" && value) {
      out = args[++i];
    } else if ((a == "--columns" || a == "--tile-width") && value) {
      // `a` still refers to the option's own argument after `i` moves on, so it picks the target
      // and names the option in the message.
      if (!Int(args[++i], a == "--columns" ? columns : tileWidth)) {
        std::cerr << a << " expects a whole number of 1 or more\n";
        return 2;
      }
    } else if (a == "--count") {
      count = true;
    } else {
      return Usage();
    }
  }
  // Counting needs only the level file; a sheet needs the screenshots and the output path as well.
  if (levelsFile.empty() || (!count && (shots.empty() || out.empty()))) return Usage();

  sw::GameContent content;
  std::vector<sw::ContentError> problems;
  if (!sw::LoadGameContent(levelsFile, content, problems)) {
    for (const auto& p : problems) std::cerr << sw::FormatContentError(p) << "\n";
    return 1;
  }
  const int levels = static_cast<int>(content.LevelCount());
  if (count) {
    std::cout << levels << "\n";
    return 0;
  }

  // Tiles keep the screenshots' shape; the first one sets it.
  int shotW = 0, shotH = 0;
  // One slot per level, level N at index N - 1. A filled slot owns its pixels until the drawing
  // loop frees them; a null one is drawn as missing.
  std::vector<unsigned char*> pictures(static_cast<size_t>(levels), nullptr);
  for (int n = 1; n <= levels; ++n) {
    const fs::path file = shots / ("level-" + std::to_string(n) + ".png");
    int w = 0, h = 0, channels = 0;
    // Asks for four channels whatever the file has, which is the layout Paste reads.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
      std::cerr << file.string() << ": cannot be read as a PNG\n";
      continue;
    }
    // The first picture that loads sets the shape, which need not be level 1's.
    if (shotW == 0) {
      shotW = w;
      shotH = h;
    }
    // A picture of another shape would not fit the common tile height, so it is reported, freed
    // and left as missing.
    if (w != shotW || h != shotH) {
      std::cerr << file.string() << ": " << w << "x" << h << ", the others are " << shotW << "x" << shotH
                << "\n";
      stbi_image_free(data);
      continue;
    }
    pictures[static_cast<size_t>(n - 1)] = data;
  }
  // Also keeps the tile height below from dividing by zero.
  if (shotW == 0) {
    std::cerr << "no screenshot could be read in " << shots.string() << "\n";
    return 1;
  }

  const int gap = 8, label = 30;
  // Screenshots of 720 by 1280 at a tile width of 180 give tiles 320 high.
  const int tileH = shotH * tileWidth / shotW;
  // Rounds up so that a part-filled last row counts: 25 levels in 10 columns need 34 / 10 = 3
  // rows.
  const int rows = (levels + columns - 1) / columns;
  // Ten columns of 180 come to 8 + 10 * 188 = 1888 pixels wide; the leading gap plus one after
  // each tile frames the sheet on all sides.
  Canvas sheet(gap + columns * (tileWidth + gap), gap + rows * (label + tileH + gap), 40);
  const unsigned char white[3] = {235, 235, 235}, missing[3] = {90, 30, 30};
  int failed = 0;
  for (int n = 1; n <= levels; ++n) {
    // Counted from zero, left to right and then down: with 10 columns and 180-pixel tiles, level
    // 12 is in column 1 of row 1, at x = 8 + 188 = 196.
    const int x = gap + (n - 1) % columns * (tileWidth + gap);
    const int y = gap + (n - 1) / columns * (label + tileH + gap);
    sheet.Print(std::to_string(n) + " " + content.LevelEnvironment(static_cast<size_t>(n - 1)), x, y + 4, 2,
                white);
    if (unsigned char* picture = pictures[static_cast<size_t>(n - 1)]) {
      sheet.Paste(picture, shotW, shotH, x, y + label, tileWidth);
      stbi_image_free(picture);
    } else {
      // A red box holds the place, so later levels keep their positions.
      sheet.Fill(x, y + label, x + tileWidth, y + label + tileH, missing);
      ++failed;
    }
  }
  if (!stbi_write_png(out.string().c_str(), sheet.width, sheet.height, 3, sheet.rgb.data(),
                      sheet.width * 3)) {
    std::cerr << out.string() << ": cannot be written\n";
    return 1;
  }
  std::cout << out.string() << ": " << levels << " levels, " << sheet.width << "x" << sheet.height << "\n";
  // The sheet is written even with gaps, but the exit code still tells a calling script that a
  // level is missing.
  return failed ? 1 : 0;
}
