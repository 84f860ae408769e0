// shelfword-contact-sheet: lays the opening screenshots of every level of a
// level file out on one PNG, each under a label with its number and shop.
//   shelfword-contact-sheet --levels FILE --count
//       prints the number of levels of the file
//   shelfword-contact-sheet --levels FILE --shots DIR --out FILE.png [--columns N] [--tile-width W]
//       reads DIR/level-N.png for every level N (tools/contact-sheet makes them)
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "content/ContentLoader.h"

namespace {

namespace fs = std::filesystem;
using sw::sheet::Canvas;

// Accepts only a whole string that is a number above 0, so both layout sizes can later be used as
// divisors.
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
    // An option given last without its value matches no branch that needs one and ends in the
    // usage text.
    const bool value = i + 1 < args.size();
    if (a == "--levels" && value) {
      levelsFile = args[++i];
    } else if (a == "--shots" && value) {
      shots = args[++i];
    } else if (a == "--out" && value) {
      out = args[++i];
    } else if ((a == "--columns" || a == "--tile-width") && value) {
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
  // Counting needs only the level file; a sheet also needs the shots' directory and the output
  // file.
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
  // Slot n - 1 holds level n's pixels, or null when its shot was unreadable or of another size.
  // Each picture is held until it has been pasted.
  std::vector<unsigned char*> pictures(static_cast<size_t>(levels), nullptr);
  for (int n = 1; n <= levels; ++n) {
    const fs::path file = shots / ("level-" + std::to_string(n) + ".png");
    int w = 0, h = 0, channels = 0;
    // Four channels are asked for whatever the file holds, because Canvas::Paste steps through its
    // source four bytes a pixel.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
      std::cerr << file.string() << ": cannot be read as a PNG\n";
      continue;
    }
    // The first readable shot sets the shape, even if it is not level 1's; later ones that differ
    // are reported and left out.
    if (shotW == 0) {
      shotW = w;
      shotH = h;
    }
    if (w != shotW || h != shotH) {
      std::cerr << file.string() << ": " << w << "x" << h << ", the others are " << shotW << "x" << shotH
                << "\n";
      stbi_image_free(data);
      continue;
    }
    pictures[static_cast<size_t>(n - 1)] = data;
  }
  // No slot is filled in this case, so there is nothing to free.
  if (shotW == 0) {
    std::cerr << "no screenshot could be read in " << shots.string() << "\n";
    return 1;
  }

  const int gap = 8, label = 30;
  // The same rounding as in Canvas::Paste, so a pasted shot and a missing level's box are equally
  // high: 720x1280 shots at 180 wide give 320.
  const int tileH = shotH * tileWidth / shotW;
  // Rounds up so a part-filled last row counts: 23 levels in 10 columns take 3 rows.
  const int rows = (levels + columns - 1) / columns;
  Canvas sheet(gap + columns * (tileWidth + gap), gap + rows * (label + tileH + gap), 40);
  const unsigned char white[3] = {235, 235, 235}, missing[3] = {90, 30, 30};
  int failed = 0;
  for (int n = 1; n <= levels; ++n) {
    // Levels count from 1, cells from 0. With the default sizes and tiles 320 high, level 12 is in
    // column 1 of row 1, at x = 8 + 188 = 196 and y = 8 + 358 = 366.
    const int x = gap + (n - 1) % columns * (tileWidth + gap);
    const int y = gap + (n - 1) / columns * (label + tileH + gap);
    sheet.Print(std::to_string(n) + " " + content.LevelEnvironment(static_cast<size_t>(n - 1)), x, y + 4, 2,
                white);
    if (unsigned char* picture = pictures[static_cast<size_t>(n - 1)]) {
      sheet.Paste(picture, shotW, shotH, x, y + label, tileWidth);
      stbi_image_free(picture);
    } else {
      // A level without a picture keeps its cell, so the levels after it stay in place.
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
  // The sheet is written even with gaps, but the exit code then tells a calling script that it is
  // incomplete.
  return failed ? 1 : 0;
}
