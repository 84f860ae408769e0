// The shops' rooms: floor, wall, the backdrop over the wainscot, the sign
// and the counter, one room per shop kind (see ShopKind.h). Neighbouring
// boards meet edge to edge or one inside the other, never face on face in
// one plane. The wall's front lies at z = 9; its fixtures stand in front of
// it up to z = 8.45, and the sign hangs in front of them.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "assembly/ShopKind.h"
#include "core/MusicSource.h"
#include "core/Renderer.h"
#include "core/Widgets.h"

namespace sw {
namespace {

constexpr float kWall = 9.0f;     // the wall's front face
constexpr float kRail = 1.4f;     // the wainscot's top
constexpr float kLowRail = 0.0f;  // a low one, with the shop's stock over it where a shelf of one tier looks
constexpr float kBackdropHalf = 15.0f;  // how far either way the backdrop goes: a landscape screen's view
constexpr float kSignZ = 8.2f;          // the sign's middle, in front of the stock on the wall

Rgba Tint(Rgba c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

Rgba Hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
          static_cast<float>(rgb & 255) / 255, 1};
}

// Places `step` apart across the backdrop, the middle one at x = 0.
std::vector<float> Across(float step, float half = kBackdropHalf) {
  std::vector<float> xs;
  const int n = static_cast<int>(half / step);
  for (int i = -n; i <= n; ++i) xs.push_back(step * static_cast<float>(i));
  return xs;
}

// A colour of `palette` picked by place, so neighbours differ.
Rgba Pick(const std::vector<Rgba>& palette, int i) {
  const int n = static_cast<int>(palette.size());
  return palette[static_cast<size_t>(((i % n) + n) % n)];
}

int Index(float x, float step) {
  return static_cast<int>(std::lround(x / step));
}

}  // namespace

SceneObject& SceneAssembler::Slab(SceneObject& parent, const char* name, Rgba color, Vec3 at, Vec3 size) {
  SceneObject& o = StaticMesh(parent, "box", color, at, size);
  o.name = name;
  return o;
}

// Boards along the wall at the heights given, for the shop's stock.
void SceneAssembler::WallShelves(SceneObject& root, Rgba wood, std::initializer_list<float> heights) {
  for (float y : heights) {
    Slab(root, "WallShelf", wood, {0, y - 0.05f, kWall - 0.26f}, {2 * kBackdropHalf + 2, 0.1f, 0.5f});
    Slab(root, "WallShelfLip", Tint(wood, 0.75f), {0, y - 0.07f, kWall - 0.53f},
         {2 * kBackdropHalf + 1.9f, 0.16f, 0.04f});
  }
}

// The wainscot: upright boards with dark joints between them, the wood
// grain at the size of a board rather than stretched over the room, and a
// rail on top.
void SceneAssembler::Wainscot(SceneObject& root, Rgba wood, float top) {
  const float height = top - layout::kFloorTop;
  Slab(root, "WainscotBacking", Tint(wood, 0.45f), {0, layout::kFloorTop + height / 2, kWall - 0.05f},
       {60, height, 0.1f});
  for (float x : Across(0.9f, 30)) {
    SceneObject& board = Slab(root, "Wainscot", Tint(wood, Index(x, 0.9f) % 2 ? 0.82f : 0.9f),
                              {x, layout::kFloorTop + height / 2, kWall - 0.13f}, {0.86f, height, 0.06f});
    board.GetComponent<Renderer>()->material = Wood(Tint(wood, Index(x, 0.9f) % 2 ? 0.82f : 0.9f));
  }
  Slab(root, "Rail", Tint(wood, 0.6f), {0, top + 0.08f, kWall - 0.11f}, {60, 0.16f, 0.22f});
}

void SceneAssembler::Backdrop(SceneObject& root, const EnvironmentDef& env) {
  const float front = kWall - 0.3f;  // the front of stock standing on a wall shelf's middle
  switch (ShopKindOf(env.name)) {
    case ShopKind::Grocery:
      GroceryBackdrop(root, env, front);
      break;
    case ShopKind::Bakery:
      BakeryBackdrop(root, front);
      break;
    case ShopKind::Pharmacy:
      PharmacyBackdrop(root, env);
      break;
    case ShopKind::Hardware:
      HardwareBackdrop(root);
      break;
    case ShopKind::Florist:
      FloristBackdrop(root, env, front);
      break;
    case ShopKind::ToyShop:
      ToyShopBackdrop(root, front);
      break;
    case ShopKind::FishMarket:
      FishMarketBackdrop(root, front);
      break;
    case ShopKind::Stationer:
      StationerBackdrop(root, env, front);
      break;
    case ShopKind::Cubbies:
      Wainscot(root, env.shelf, kRail);
      for (float x : Across(3.0f, 18))
        Slab(root, "Pilaster", Tint(env.wall, 1.06f), {x, 7.8f, kWall - 0.05f}, {0.3f, 12.48f, 0.1f});
      break;
  }
}

// Crates of produce on two wall shelves under a striped awning.
void SceneAssembler::GroceryBackdrop(SceneObject& root, const EnvironmentDef& env, float front) {
  Wainscot(root, env.shelf, kLowRail);
  WallShelves(root, Tint(env.shelf, 0.8f), {0.3f, 2.4f, 4.5f});
  const std::vector<Rgba> produce = {Hex(0xD8452B), Hex(0xF29A2E), Hex(0x7DB343), Hex(0xF4D03F),
                                     Hex(0x8E44AD)};
  for (float y : {0.3f, 2.4f, 4.5f})
    for (float x : Across(1.5f)) {
      const int i = Index(x, 1.5f) + Index(y, 2.1f) * 2;
      Slab(root, "Crate", Tint(env.shelf, 1.1f), {x, y + 0.25f, front}, {1.2f, 0.5f, 0.42f});
      Slab(root, "CrateSlat", Tint(env.shelf, 0.7f), {x, y + 0.3f, front - 0.215f}, {1.24f, 0.07f, 0.02f});
      for (float dx : {-0.36f, 0.0f, 0.36f})
        StaticMesh(root, "sphere", Pick(produce, i), {x + dx, y + 0.55f, front + 0.02f},
                   {0.36f, 0.34f, 0.34f})
            .name = "Produce";
    }
  for (float x : Across(1.0f))
    Slab(root, "Awning", Index(x, 1.0f) % 2 ? Hex(0xFFFFFF) : Hex(0x3E8E4F), {x, 6.7f, kWall - 0.35f},
         {1.0f, 0.7f, 0.1f});
}

// Wicker baskets of loaves on wall shelves, a scalloped pink band over them.
void SceneAssembler::BakeryBackdrop(SceneObject& root, float front) {
  Wainscot(root, Hex(0xE9D7BF), kLowRail);
  WallShelves(root, Hex(0xFFFFFF), {0.3f, 2.4f, 4.5f});
  const std::vector<Rgba> crusts = {Hex(0xC8843C), Hex(0xE0A95B), Hex(0x9A5B2E)};
  for (float y : {0.3f, 2.4f, 4.5f})
    for (float x : Across(1.6f)) {
      const int i = Index(x, 1.6f) + Index(y, 2.1f);
      StaticMesh(root, "cylinder", Hex(0xB9895A), {x, y + 0.14f, front}, {1.3f, 0.28f, 0.42f}).name =
          "Basket";
      StaticMesh(root, "sphere", Pick(crusts, i), {x - 0.2f, y + 0.36f, front}, {0.75f, 0.34f, 0.36f}).name =
          "Loaf";
      StaticMesh(root, "sphere", Pick(crusts, i + 1), {x + 0.3f, y + 0.34f, front - 0.03f},
                 {0.5f, 0.3f, 0.3f})
          .name = "Roll";
    }
  for (float x : Across(0.8f))
    StaticMesh(root, "sphere", Index(x, 0.8f) % 2 ? Hex(0xF6B6C1) : Hex(0xFFFFFF), {x, 6.5f, kWall - 0.1f},
               {0.8f, 0.8f, 0.1f})
        .name = "Scallop";
  Slab(root, "Band", Hex(0xF6B6C1), {0, 6.8f, kWall - 0.08f}, {59.4f, 0.6f, 0.1f});
}

// White tiles with a green band, white cabinets with glass doors.
// Few colours, each shared with the shelves or the room: the busiest
// levels are pharmacies, and every colour is a draw of its own.
void SceneAssembler::PharmacyBackdrop(SceneObject& root, const EnvironmentDef& env) {
  Slab(root, "Tiles", Hex(0xFFFFFF), {0, 3.5f, kWall - 0.045f}, {59.6f, 9.6f, 0.08f});
  for (float y = -0.7f; y < 8.2f; y += 1.0f)
    Slab(root, "Grout", env.floor, {0, y, kWall - 0.09f}, {59.4f, 0.03f, 0.02f});
  Slab(root, "Band", Hex(0x2E9E6A), {0, 1.55f, kWall - 0.12f}, {59.4f, 0.3f, 0.04f});
  for (float x : Across(2.4f, 12)) {
    Slab(root, "Cabinet", Hex(0xFFFFFF), {x, 4.0f, kWall - 0.3f}, {2.2f, 3.4f, 0.4f});
    for (float y : {3.3f, 4.6f})
      Slab(root, "CabinetStock", Index(y + x, 1.0f) % 2 ? Hex(0x66B2D6) : Hex(0xE9A0A0),
           {x, y + 0.2f, kWall - 0.55f}, {1.8f, 0.4f, 0.1f});
  }
}

// A wall of drawers below, pegboard with hanging tools above.
void SceneAssembler::HardwareBackdrop(SceneObject& root) {
  Slab(root, "Cabinet", Hex(0x4A5561), {0, (layout::kFloorTop + 1.6f) / 2, kWall - 0.2f},
       {59.2f, 1.6f - layout::kFloorTop, 0.4f});
  for (float y : {-0.6f, 0.1f, 0.8f})
    for (float x : Across(1.0f)) {
      Slab(root, "Drawer", Index(x, 1.0f) % 3 ? Hex(0x8C97A3) : Hex(0xD9822B), {x, y + 0.1f, kWall - 0.42f},
           {0.9f, 0.58f, 0.06f});
      Slab(root, "Handle", Hex(0x2B2F36), {x, y + 0.18f, kWall - 0.47f}, {0.36f, 0.07f, 0.05f});
    }
  Slab(root, "Pegboard", Hex(0xC9A46B), {0, 4.6f, kWall - 0.06f}, {59.4f, 6.0f, 0.08f});
  for (float y = 1.9f; y < 7.5f; y += 0.5f)
    for (float x : Across(0.5f, 6.5f))
      Slab(root, "Peg hole", Hex(0x6B5434), {x + 0.25f, y, kWall - 0.1f}, {0.07f, 0.07f, 0.02f});
  for (float y : {3.2f, 5.6f})
    for (float x : Across(1.5f, 13.5f)) {
      const int i = Index(x, 1.5f) + (y > 4 ? 1 : 0);
      const Rgba grip = i % 2 ? Hex(0xD9822B) : Hex(0xC0392B);
      if (i % 3 == 0) {  // a hammer
        Slab(root, "Tool", grip, {x, y - 0.3f, kWall - 0.2f}, {0.14f, 0.9f, 0.08f});
        Slab(root, "Tool", Hex(0x7F8C8D), {x, y + 0.2f, kWall - 0.2f}, {0.55f, 0.18f, 0.12f});
      } else if (i % 3 == 1) {  // a wrench
        Slab(root, "Tool", Hex(0xA6AEB5), {x, y - 0.2f, kWall - 0.19f}, {0.1f, 1.0f, 0.05f});
        Slab(root, "Tool", Hex(0xA6AEB5), {x, y + 0.33f, kWall - 0.19f}, {0.28f, 0.16f, 0.08f});
      } else {  // a saw
        Slab(root, "Tool", Hex(0xBFC5CA), {x, y - 0.15f, kWall - 0.18f}, {0.5f, 0.8f, 0.03f});
        Slab(root, "Tool", grip, {x, y + 0.35f, kWall - 0.2f}, {0.56f, 0.22f, 0.08f});
      }
    }
}

// A green trellis, zinc buckets of flowers on wall shelves.
void SceneAssembler::FloristBackdrop(SceneObject& root, const EnvironmentDef& env, float front) {
  Wainscot(root, env.shelf, kLowRail);
  for (float x : Across(0.9f))
    Slab(root, "Trellis", Hex(0x5E8C4A), {x, 3.95f, kWall - 0.05f}, {0.08f, 7.7f, 0.06f});
  for (float y = 0.7f; y < 7.8f; y += 0.9f)
    Slab(root, "Trellis", Hex(0x5E8C4A), {0, y, kWall - 0.11f}, {59.4f, 0.08f, 0.06f});
  WallShelves(root, Tint(env.shelf, 0.9f), {0.3f, 2.4f, 4.6f});
  const std::vector<Rgba> petals = {Hex(0xE84A7F), Hex(0xF5D142), Hex(0xFFFFFF), Hex(0xE8663D),
                                    Hex(0xA569BD)};
  for (float y : {0.3f, 2.4f, 4.6f})
    for (float x : Across(1.3f)) {
      const int i = Index(x, 1.3f) + Index(y, 2.1f) * 2;
      StaticMesh(root, "cylinder", Hex(0xA9B4BC), {x, y + 0.3f, front}, {0.6f, 0.6f, 0.4f}).name = "Bucket";
      Slab(root, "Stems", Hex(0x4F8A3A), {x, y + 0.75f, front}, {0.4f, 0.4f, 0.2f});
      for (float dx : {-0.22f, 0.0f, 0.22f})
        StaticMesh(root, "sphere", Pick(petals, i), {x + dx, y + 1.0f + std::fabs(dx) * -0.4f, front - 0.05f},
                   {0.3f, 0.3f, 0.3f})
            .name = "Flower";
    }
}

// Broad bright stripes, open bins of balls and blocks.
void SceneAssembler::ToyShopBackdrop(SceneObject& root, float front) {
  const std::vector<Rgba> stripes = {Hex(0xFFD23F), Hex(0xFF9F43), Hex(0xFF8FB1), Hex(0x9BE564)};
  for (float x : Across(1.5f, 30))
    Slab(root, "Stripe", Pick(stripes, Index(x, 1.5f)), {x, 3.3f, kWall - 0.055f}, {1.5f, 9.0f, 0.1f});
  const std::vector<Rgba> bins = {Hex(0xE2543B), Hex(0x3F7CBF), Hex(0x2EAD5B), Hex(0xF29A2E)};
  WallShelves(root, Hex(0xFFFFFF), {2.2f, 4.5f});
  for (float y : {2.2f, 4.5f})
    for (float x : Across(1.5f)) {
      const int i = Index(x, 1.5f) + (y > 3 ? 1 : 0);
      StaticMesh(root, "sphere", Pick(bins, i + 2), {x - 0.25f, y + 0.7f, front + 0.02f},
                 {0.45f, 0.45f, 0.45f})
          .name = "Ball";
      Slab(root, "Block", Pick(bins, i + 1), {x + 0.3f, y + 0.75f, front + 0.03f}, {0.35f, 0.35f, 0.3f});
      Slab(root, "Bin", Pick(bins, i), {x, y + 0.33f, front}, {1.3f, 0.66f, 0.44f});
    }
}

// Blue and white tiles, trays of ice with fish on the wall shelves.
void SceneAssembler::FishMarketBackdrop(SceneObject& root, float front) {
  Slab(root, "Tiles", Hex(0xFFFFFF), {0, 3.5f, kWall - 0.045f}, {59.6f, 9.6f, 0.08f});
  for (float y = -0.85f; y < 8.2f; y += 0.8f)
    for (float x : Across(0.8f, 9.6f))
      if ((Index(x, 0.8f) + Index(y + 0.85f, 0.8f)) % 2)
        Slab(root, "Tile", Hex(0x4D8FB8), {x, y, kWall - 0.09f}, {0.8f, 0.8f, 0.02f});
  WallShelves(root, Hex(0xB4C3CB), {2.5f, 4.7f});
  const std::vector<Rgba> fish = {Hex(0x9FB3C0), Hex(0xE57F5A), Hex(0x6F8593)};
  for (float y : {2.5f, 4.7f})
    for (float x : Across(2.0f)) {
      const int i = Index(x, 2.0f) + (y > 3 ? 1 : 0);
      Slab(root, "IceTray", Hex(0x8A99A3), {x, y + 0.08f, front}, {1.8f, 0.16f, 0.4f});
      Slab(root, "Ice", Hex(0xEAF6FB), {x, y + 0.17f, front}, {1.7f, 0.06f, 0.38f});
      for (float dx : {-0.42f, 0.42f})
        StaticMesh(root, "sphere", Pick(fish, i), {x + dx, y + 0.3f, front - 0.02f}, {0.75f, 0.22f, 0.26f})
            .name = "Fish";
    }
}

// Racks of pen cups and stacks of coloured paper.
void SceneAssembler::StationerBackdrop(SceneObject& root, const EnvironmentDef& env, float front) {
  Wainscot(root, env.shelf, kLowRail);
  Slab(root, "Paper", Hex(0xFBF7EE), {0, 3.95f, kWall - 0.045f}, {59.6f, 7.7f, 0.08f});
  WallShelves(root, Tint(env.shelf, 1.2f), {0.3f, 2.2f, 4.1f, 6.0f});
  const std::vector<Rgba> inks = {Hex(0x2E5EAA), Hex(0xC0392B), Hex(0x27AE60), Hex(0x222222), Hex(0xF39C12)};
  const std::vector<Rgba> papers = {Hex(0xF7DC6F), Hex(0xAED6F1), Hex(0xF5B7B1), Hex(0xA9DFBF)};
  for (float y : {0.3f, 2.2f, 4.1f, 6.0f})
    for (float x : Across(1.2f)) {
      const int i = Index(x, 1.2f) + Index(y, 1.9f);
      if (i % 2) {
        StaticMesh(root, "cylinder", Hex(0x5D6D7E), {x, y + 0.22f, front}, {0.45f, 0.44f, 0.34f}).name =
            "PenCup";
        for (int k = 0; k < 4; ++k)
          StaticMesh(root, "cylinder", Pick(inks, i + k),
                     {x - 0.15f + 0.1f * static_cast<float>(k), y + 0.62f + 0.04f * static_cast<float>(k % 2),
                      front - 0.02f},
                     {0.05f, 0.6f, 0.05f})
              .name = "Pen";
      } else {
        for (int k = 0; k < 3; ++k)
          Slab(root, "PaperStack", Pick(papers, i + k),
               {x + 0.03f * static_cast<float>(k), y + 0.09f + 0.16f * static_cast<float>(k), front},
               {0.9f, 0.15f, 0.38f});
      }
    }
}

// The shop's name on a board hanging on chains, with a badge at both ends for a shop that has
// one (the pharmacy's green cross); answers the board. Its meshes are
// static: the renderer merges them with the room's once the sign hangs. Built at scale 1;
// the level's ShopSign hangs and sizes it for the screen.
SceneObject& SceneAssembler::Sign(SceneObject& root, const EnvironmentDef& env, float& width) {
  SceneObject& holder = scene_.CreateObject("Sign", &root);
  SceneObject& sign = scene_.CreateObject("SignFace", &holder);
  const ShopKind kind = ShopKindOf(env.name);
  std::string title = env.name;
  for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Long enough for the name on one line at the letters' full size.
  const float board = std::max(5.2f, 0.62f * static_cast<float>(title.size()) + 1.0f);
  const Rgba face = kind == ShopKind::Pharmacy ? Hex(0xFFFFFF) : Tint(env.floor, 0.55f);
  StaticMesh(sign, "rounded_box", face, {0, 0, 0}, {board, 1.2f, 0.2f}).name = "SignBoard";
  width = board;
  if (kind == ShopKind::Pharmacy) {
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * (board / 2 + 0.75f);
      StaticMesh(sign, "rounded_box", Hex(0x2E9E6A), {x, 0, 0}, {1.2f, 1.2f, 0.2f}).name = "Badge";
      StaticMesh(sign, "box", Hex(0xFFFFFF), {x, 0, -0.11f}, {0.8f, 0.26f, 0.04f}).name = "Cross";
      StaticMesh(sign, "box", Hex(0xFFFFFF), {x, 0, -0.12f}, {0.26f, 0.8f, 0.04f}).name = "Cross";
    }
    width = board + 2.7f;
  }
  const Rgba ink = kind == ShopKind::Pharmacy ? Hex(0x1F7A50) : Rgba{1.0f, 0.86f, 0.45f, 1};
  Text& name = WorldText(sign, "SignText", title, {0, 0, -0.13f}, Quat::Identity(), {board - 0.4f, 1.0f, 0},
                         0.8f, ink);
  name.fitHeight = true;
  name.outline = kind == ShopKind::Pharmacy ? Hex(0xFFFFFF) : Tint(env.floor, 0.3f);
  name.outlineWidth = 0.06f;
  // Chains from the ceiling, out of sight above the screen.
  for (float side : {-1.0f, 1.0f})
    StaticMesh(holder, "box", Hex(0x3A3A3A), {side * (board / 2 - 0.6f), 30.55f, 0.02f}, {0.05f, 60, 0.05f})
        .name = "Chain";
  return sign;
}

// The counter under the keys sinks into the floor: its sides show, its
// bottom never meets the floor's top. A band of the shop's colour runs
// along its front.
void SceneAssembler::Counter(SceneObject& root, const EnvironmentDef& env) {
  const float bottom = layout::kFloorTop - 0.1f;
  const float depth = layout::kCounterBack - layout::kCounterFront;
  const ShopKind kind = ShopKindOf(env.name);
  const bool stone = kind == ShopKind::Pharmacy || kind == ShopKind::FishMarket || kind == ShopKind::Bakery ||
                     kind == ShopKind::Hardware;
  const Rgba top = kind == ShopKind::FishMarket ? Hex(0xC4CED4)
                   : kind == ShopKind::Hardware ? Hex(0x8C97A3)
                   : kind == ShopKind::Pharmacy ? Hex(0xFFFFFF)
                   : kind == ShopKind::Bakery   ? Hex(0xF3E6D8)
                                                : env.shelf;
  SceneObject& counter =
      StaticMesh(root, "box", top, {0, (layout::kCounterTop + bottom) / 2, layout::kCounterFront + depth / 2},
                 {2 * layout::kCounterHalfWidth, layout::kCounterTop - bottom, depth});
  counter.name = "Counter";
  if (!stone) counter.GetComponent<Renderer>()->material = Wood(env.shelf);
  Slab(root, "CounterBand", Tint(env.floor, 0.8f),
       {0, layout::kCounterTop - 0.35f, layout::kCounterFront - 0.02f},
       {2 * layout::kCounterHalfWidth + 0.04f, 0.3f, 0.06f});
}

// Boards or tiles over the floor: a landscape screen and a tablet show a
// lot of it. Two tints of the floor's colour, laid from wall to the front.
void SceneAssembler::FloorCover(SceneObject& root, const EnvironmentDef& env) {
  const ShopKind kind = ShopKindOf(env.name);
  const float top = layout::kFloorTop + 0.01f, depth = 0.05f;
  const Rgba light = Tint(env.floor, 1.12f), dark = Tint(env.floor, 0.9f);
  // Only behind the counter's front edge: the camera never sees nearer.
  if (kind == ShopKind::Pharmacy) return;  // plain linoleum: the busiest levels are pharmacies
  if (kind == ShopKind::FishMarket || kind == ShopKind::ToyShop) {
    constexpr float kTile = 2.0f;
    for (float z = -8.9f; z < 8.2f; z += kTile)
      for (float x : Across(kTile, 16))
        if ((Index(x, kTile) + Index(z + 8.9f, kTile)) % 2)
          Slab(root, "FloorTile", light, {x, top - depth / 2, z}, {kTile, depth, kTile});
    return;
  }
  for (float x : Across(1.0f, 18))
    Slab(root, "FloorBoard", Index(x, 1.0f) % 2 ? light : dark, {x, top - depth / 2, -0.05f},
         {0.98f, depth, 17.7f});
}

void SceneAssembler::BuildEnvironments() {
  for (const EnvironmentDef& env : content_.environments) {
    SceneObject& root = scene_.CreateObject("Environment " + env.name);
    StaticMesh(root, "box", env.floor, {0, layout::kFloorTop - 0.5f, -4.5f}, {60, 1, 27}).name = "Floor";
    StaticMesh(root, "box", env.wall, {0, 8, kWall + 0.5f}, {60, 24, 1}).name = "Wall";
    FloorCover(root, env);
    Backdrop(root, env);
    float width = 0;
    SceneObject& sign = Sign(root, env, width);
    signs_[env.name] = {sign.parent(), &sign, width, kSignZ};
    Counter(root, env);
    root.AddComponent<MusicSource>().tune = env.name;
    root.SetActive(false);
    environments_[env.name] = &root;
  }
}

}  // namespace sw
