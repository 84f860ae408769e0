/*
 * Holds the fixed catalogue of product shapes and answers lookups by name. The table is built on
 * the first call to Table and shared from then on; Find scans it, Known asks Find, and All keeps a
 * separate list of the names. A new shape therefore needs only a new row here.
 */
#include "core/ProductShape.h"

namespace sw {

const std::vector<ProductShape>& ProductShape::Table() {
  const Rgba cap{0.95f, 0.95f, 0.93f, 1}, lid{0.82f, 0.68f, 0.3f, 1}, leaf{0.3f, 0.55f, 0.24f, 1},
      ice{0.88f, 0.94f, 0.97f, 1}, steel{0.62f, 0.64f, 0.67f, 1}, rubber{0.85f, 0.2f, 0.16f, 1},
      beech{0.78f, 0.5f, 0.26f, 1}, black{0.17f, 0.18f, 0.19f, 1}, wood{0.93f, 0.8f, 0.6f, 1},
      chrome{0.8f, 0.81f, 0.83f, 1}, pencil{0.96f, 0.83f, 0.37f, 1};
  // A packaged shape: where its label goes (front, width, height, rise).
  const auto packaged = [](const char* id, float faceAt, float w, float h, float rise,
                           const char* partMesh = "", Rgba partColour = {}) {
    // The values are given by position, so their order must match what ProductShape declares.
    return ProductShape{id, true, faceAt, w, h, rise, partMesh, partColour};
  };
  const auto loose = [](const char* id, const char* partMesh = "", Rgba partColour = {}) {
    // Loose shapes carry no label: the flag is false and the label's width, height and rise are 0.
    return ProductShape{id, false, 0.5f, 0, 0, 0, partMesh, partColour};
  };
  // Being static, the table is filled once and outlives every caller, so references and pointers
  // into it stay good. Rows may share a part mesh, as crab and prawn share "fish_tray".
  static const std::vector<ProductShape> table = {
      packaged("box", 0.5f, 0.64f, 0.44f, 0.06f),
      packaged("can", 0.3f, 0.5f, 0.5f, -0.02f),
      packaged("bottle", 0.2f, 0.32f, 0.34f, -0.2f, "bottle_cap", cap),
      packaged("jar", 0.4f, 0.6f, 0.36f, -0.08f, "jar_lid", lid),
      loose("fruit"),
      packaged("carton", 0.3f, 0.52f, 0.4f, -0.12f),
      packaged("bag", 0.17f, 0.54f, 0.4f, -0.04f),
      packaged("tube", 0.12f, 0.26f, 0.34f, 0.06f),
      loose("round"),
      loose("donut"),
      loose("loaf"),
      loose("cupcake"),
      loose("stack"),
      loose("long"),
      loose("onion"),
      loose("banana"),
      loose("bunch"),
      loose("flower", "flower_stems", leaf),
      packaged("fish", 0.42f, 0.4f, 0.1f, -0.44f, "fish_tray", ice),
      loose("leafy"),
      loose("hammer", "hammer_head", steel),
      loose("wrench", "wrench_grip", rubber),
      loose("saw", "saw_handle", beech),
      loose("drill", "drill_chuck", black),
      loose("crab", "fish_tray", ice),
      loose("lobster", "fish_tray", ice),
      loose("octopus", "fish_tray", ice),
      loose("shovel", "shovel_handle", beech),
      loose("rake", "rake_head", steel),
      loose("broom", "broom_handle", rubber),
      loose("brush", "brush_bristles", black),
      loose("pliers", "pliers_jaws", steel),
      loose("chisel", "chisel_blade", steel),
      loose("trowel", "trowel_blade", steel),
      loose("padlock", "padlock_shackle", steel),
      loose("ladder"),
      loose("prawn", "fish_tray", ice),
      loose("pencil", "pencil_tip", wood),
      loose("pen", "pen_clip", chrome),
      loose("pen_cup", "pen_cup_sticks", pencil),
      loose("ball", "ball_band", cap),
  };
  return table;
}

// Compares whole names with case, so "pen" does not match "pencil" and "Box" finds nothing. An
// unknown name gives null, which callers must check.
const ProductShape* ProductShape::Find(std::string_view name) {
  for (const ProductShape& s : Table())
    if (s.name == name) return &s;
  return nullptr;
}

const std::vector<std::string>& ProductShape::All() {
  // The names are copied once, in table order, so entry i here names row i of Table.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const ProductShape& s : Table()) n.push_back(s.name);
    return n;
  }();
  return names;
}

bool ProductShape::Known(std::string_view shape) {
  return Find(shape) != nullptr;
}

}  // namespace sw
