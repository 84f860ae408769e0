// shelfword-product-sheet: every product of a level file's catalogue as the
// game shows it, grouped by shop, once with its name tag and once without.
//   shelfword-product-sheet --levels FILE --make-levels OUT.json
//       writes a level file of sheet levels (up to four products each, in the
//       shop of the first level that shows them) and prints how many it holds
//   shelfword-product-sheet --levels FILE --shots DIR --out FILE.png [--tile-width W]
//       reads DIR/sheet-N-tags.png and DIR/sheet-N-bare.png of every sheet
//       level N (tools/product-sheet makes them) and lays them out
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "content/ContentLoader.h"
#include "core/TextFile.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sw::sheet::Canvas;

// Products a sheet level shows at most: four shelves of one product each.
constexpr size_t kPerLevel = 4;

struct SheetLevel {
  std::string shop;
  std::vector<std::string> products;
};

// The catalogue's products by shop, one group a shop: each under the shop of
// the first level that shows it, those no level shows in a group of their
// own, in the first shop.
std::vector<SheetLevel> Group(const sw::GameContent& content, const json& catalogue,
                              const std::string& firstShop) {
  std::vector<std::string> shops;
  std::map<std::string, std::vector<std::string>> byShop;
  std::set<std::string> placed;
  for (size_t l = 0; l < content.LevelCount(); ++l) {
    const sw::LevelDef* level = content.Level(l);
    if (!level) continue;
    for (const sw::ShelfDef& shelf : level->shelves)
      for (const sw::ItemDef& item : shelf.items) {
        if (!catalogue.contains(item.name) || !placed.insert(item.name).second) continue;
        if (!byShop.count(level->environment)) shops.push_back(level->environment);
        byShop[level->environment].push_back(item.name);
      }
  }
  const std::string unused = firstShop + " (in no level)";
  for (const auto& [name, look] : catalogue.items())
    if (!placed.count(name)) {
      if (!byShop.count(unused)) shops.push_back(unused);
      byShop[unused].push_back(name);
    }
  std::vector<SheetLevel> groups;
  for (const std::string& shop : shops) groups.push_back({shop, byShop[shop]});
  return groups;
}

json SheetLevelJson(const std::string& shop, const std::vector<std::string>& products, int keyWordCount) {
  json shelves = json::array();
  for (const std::string& p : products) shelves.push_back({p, p});
  return {{"environment", shop},
          {"totalMoveCount", 20},
          {"keyWordCount", keyWordCount},
          {"slotRows", 3},
          {"shelves", shelves}};
}

// Whether the loader takes a file of `source`'s catalogue with `level` alone.
bool Playable(json file, const json& level) {
  // With only the level's products in it, the check is quick.
  json products = json::object();
  for (const json& shelf : level["shelves"])
    products[shelf[0].get<std::string>()] = file["products"][shelf[0].get<std::string>()];
  file["products"] = products;
  file["levels"] = json::array({level});
  file["loopStartingLevel"] = 0;
  sw::GameContent content;
  std::vector<sw::ContentError> errors;
  return sw::ParseGameContent(file.dump(), "sheet", content, errors) && content.Level(0);
}

// The sheet levels' file: each group's products in order, as many to a
// level as its keyboard takes (names cut at spaces need a key count of
// their own), in the first shop for the products no level shows.
json LevelFile(const json& source, std::vector<SheetLevel>& levels, const std::string& firstShop) {
  json out = source;
  out["loopStartingLevel"] = 0;
  out["levels"] = json::array();
  std::vector<SheetLevel> placed;
  for (const SheetLevel& group : levels) {
    const std::string shop = group.shop.rfind(firstShop + " (", 0) == 0 ? firstShop : group.shop;
    SheetLevel current{group.shop, {}};
    json currentJson;
    const auto flush = [&] {
      if (current.products.empty()) return;
      out["levels"].push_back(currentJson);
      placed.push_back(current);
      current.products.clear();
    };
    for (const std::string& product : group.products) {
      std::vector<std::string> tried = current.products;
      tried.push_back(product);
      json level;
      bool fits = false;
      for (int k : {3, 2, 4, 5, 6, 1})
        if (tried.size() <= kPerLevel && Playable(source, level = SheetLevelJson(shop, tried, k))) {
          fits = true;
          break;
        }
      if (!fits) {
        flush();
        tried = {product};
        for (int k : {3, 2, 4, 5, 6, 1})
          if ((fits = Playable(source, level = SheetLevelJson(shop, tried, k)))) break;
      }
      if (!fits) {
        std::cerr << product << ": no sheet level takes it\n";
        continue;
      }
      current.products = tried;
      currentJson = level;
    }
    flush();
  }
  levels = placed;
  return out;
}

bool Int(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out > 0;
}

int Usage(std::ostream& to, int code) {
  to << "usage: shelfword-product-sheet --levels FILE (--make-levels OUT.json | --shots DIR --out FILE.png "
        "[--tile-width W])\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path levelsFile, makeLevels, shots, out;
  int tileWidth = 360;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool value = i + 1 < args.size();
    if (a == "--help") return Usage(std::cout, 0);
    if (a == "--levels" && value) {
      levelsFile = args[++i];
    } else if (a == "--make-levels" && value) {
      makeLevels = args[++i];
    } else if (a == "--shots" && value) {
      shots = args[++i];
    } else if (a == "--out" && value) {
      out = args[++i];
    } else if (a == "--tile-width" && value) {
      if (!Int(args[++i], tileWidth)) {
        std::cerr << a << " expects a whole number of 1 or more\n";
        return 2;
      }
    } else {
      return Usage(std::cerr, 2);
    }
  }
  if (levelsFile.empty() || (makeLevels.empty() && (shots.empty() || out.empty())))
    return Usage(std::cerr, 2);

  sw::GameContent content;
  std::vector<sw::ContentError> problems;
  if (!sw::LoadGameContent(levelsFile, content, problems)) {
    for (const auto& p : problems) std::cerr << sw::FormatContentError(p) << "\n";
    return 1;
  }
  std::string text;
  sw::ReadTextFile(levelsFile, text, 64u << 20);
  const json source = json::parse(text, nullptr, false, true);
  if (source.is_discarded() || !source.contains("products")) {
    std::cerr << levelsFile.string() << ": cannot be read as a level file\n";
    return 1;
  }
  const std::string firstShop = content.environments.empty() ? "" : content.environments.front().name;
  // The same file always gives the same sheet levels, so the layout finds
  // the shots of the levels made before.
  std::vector<SheetLevel> levels = Group(content, source["products"], firstShop);
  const json sheetFile = LevelFile(source, levels, firstShop);

  if (!makeLevels.empty()) {
    std::ofstream file(makeLevels);
    file << sheetFile.dump(1) << "\n";
    if (!file) {
      std::cerr << makeLevels.string() << ": cannot be written\n";
      return 1;
    }
    std::cout << levels.size() << "\n";
    return 0;
  }

  // One row a sheet level: its shop and products, then the shot with tags
  // beside the one without; a shop's first row carries its name.
  int shotW = 0, shotH = 0;
  std::vector<std::array<unsigned char*, 2>> pictures(levels.size(), {nullptr, nullptr});
  for (size_t n = 0; n < levels.size(); ++n)
    for (int k = 0; k < 2; ++k) {
      const fs::path file = shots / ("sheet-" + std::to_string(n + 1) + (k ? "-bare.png" : "-tags.png"));
      int w = 0, h = 0, channels = 0;
      unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
      if (!data) {
        std::cerr << file.string() << ": cannot be read as a PNG\n";
        continue;
      }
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
      pictures[n][static_cast<size_t>(k)] = data;
    }
  if (shotW == 0) {
    std::cerr << "no screenshot could be read in " << shots.string() << "\n";
    return 1;
  }
  // Of each shot only the band of shelves under the top bar, where a sheet
  // level's four shelves stand; pairs side by side, three pairs a row.
  const int cropTop = shotH * 20 / 100, cropH = shotH * 26 / 100;
  const int gap = 8, label = 40, pairs = 3;
  const int tileH = cropH * tileWidth / shotW, pairW = 2 * tileWidth + gap;
  int rows = 0;
  std::vector<int> rowOf(levels.size());
  std::vector<int> colOf(levels.size());
  std::vector<bool> headed(levels.size(), false);
  for (size_t n = 0, col = pairs; n < levels.size(); ++n) {
    const bool newShop = n == 0 || levels[n].shop != levels[n - 1].shop;
    if (newShop || col == pairs) {
      ++rows;
      col = 0;
      headed[n] = newShop;
    }
    rowOf[n] = rows - 1;
    colOf[n] = static_cast<int>(col++);
  }
  const int rowH = label + tileH + gap + 20;
  Canvas sheet(gap + pairs * (pairW + 3 * gap), gap + rows * rowH, 40);
  const unsigned char white[3] = {235, 235, 235}, yellow[3] = {250, 210, 90}, missing[3] = {90, 30, 30};
  int failed = 0;
  for (size_t n = 0; n < levels.size(); ++n) {
    const int x = gap + colOf[n] * (pairW + 3 * gap), y = gap + rowOf[n] * rowH;
    if (headed[n]) sheet.Print(levels[n].shop, gap, y + 2, 3, yellow);
    std::string names;
    for (const std::string& p : levels[n].products) names += (names.empty() ? "" : " ") + p;
    sheet.Print(names, x, y + label - 14, 2, white);
    for (int k = 0; k < 2; ++k) {
      const int tx = x + k * (tileWidth + gap);
      if (unsigned char* picture = pictures[n][static_cast<size_t>(k)]) {
        sheet.Paste(picture + sw::sheet::At(0, cropTop, shotW, 4), shotW, cropH, tx, y + label, tileWidth);
        stbi_image_free(picture);
      } else {
        sheet.Fill(tx, y + label, tx + tileWidth, y + label + tileH, missing);
        ++failed;
      }
    }
  }
  if (!stbi_write_png(out.string().c_str(), sheet.width, sheet.height, 3, sheet.rgb.data(),
                      sheet.width * 3)) {
    std::cerr << out.string() << ": cannot be written\n";
    return 1;
  }
  std::cout << out.string() << ": " << levels.size() << " sheet levels, " << sheet.width << "x"
            << sheet.height << "\n";
  return failed ? 1 : 0;
}
