// The shelf units of every shop kind and the keyboard's tray on the
// counter. Every unit keeps the plain cubby's outline (its board, front
// rail, back and sides), so the shelves' places on screen stay the same
// whatever a shop furnishes them with; only what they are made of differs.
#include <algorithm>

#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "assembly/ShopKind.h"
#include "core/Renderer.h"

namespace sw {
namespace {

Rgba Tint(Rgba c, float k) {
  return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

Rgba Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 255) / 255, static_cast<float>((rgb >> 8) & 255) / 255,
          static_cast<float>(rgb & 255) / 255, a};
}

// Where the products stand, below the shelf's origin, and the panels' height:
// a tier stands 1.65 above the one in front of it, so the panels stop short
// of the panels above.
constexpr float kTop = -0.025f;
constexpr float kPanel = 1.6f;
constexpr float kPanelMiddle = kTop + 0.725f;

}  // namespace

void SceneAssembler::ShelfUnit(SceneObject& shelf, const EnvironmentDef& env, size_t index) {
  const ShopKind kind = ShopKindOf(env.name);
  Rgba board = env.shelf, rail = Tint(env.shelf, 0.7f), back = Tint(env.shelf, 0.8f),
       side = Tint(env.shelf, 0.9f);
  bool grain = true;
  switch (kind) {
    case ShopKind::Pharmacy:
      board = side = Hex(0xFFFFFF);
      back = env.wall;
      rail = Hex(0x2E9E6A);
      grain = false;
      break;
    case ShopKind::ToyShop: {
      const Rgba bins[] = {Hex(0xE2543B), Hex(0x3F7CBF), Hex(0x2EAD5B), Hex(0xF2B92E)};
      const Rgba c = bins[index % 4];
      board = Hex(0xFFFFFF);
      back = Tint(c, 0.9f);
      side = c;
      rail = Tint(c, 0.7f);
      grain = false;
      break;
    }
    case ShopKind::FishMarket:
      board = Hex(0xEAF6FB);  // crushed ice
      side = rail = Hex(0x9AA8B1);
      back = Hex(0x4D8FB8);
      grain = false;
      break;
    case ShopKind::Hardware:
      board = Hex(0x5F6B78);
      rail = side = Hex(0xD9822B);
      back = Hex(0xC9A46B);
      grain = false;
      break;
    case ShopKind::Bakery:
      board = Hex(0xE3B778);  // a wicker tray under the glass
      rail = side = Hex(0xFFFFFF);
      grain = false;
      break;
    case ShopKind::Stationer:
      back = Hex(0xB98B5B);  // cork
      break;
    default:
      break;
  }
  SceneObject& b = Slab(shelf, "Board", board, {0, kTop - 0.075f, 0.9f}, {1.9f, 0.15f, 3.2f});
  if (grain) b.GetComponent<Renderer>()->material = Wood(board);
  Slab(shelf, "Rail", rail, {0, kTop - 0.115f, -0.72f}, {1.94f, 0.2f, 0.05f});

  switch (kind) {
    case ShopKind::Grocery:
      // A crate: slats with gaps, on corner posts.
      for (float y : {0.2f, 0.75f, 1.3f}) {
        Slab(shelf, "Back", back, {0, kTop + y, 2.4f}, {1.88f, 0.42f, 0.1f});
        for (float s : {-1.0f, 1.0f})
          Slab(shelf, "Side", side, {s * 0.97f, kTop + y, 1.275f}, {0.06f, 0.42f, 2.55f});
      }
      for (float s : {-1.0f, 1.0f})
        for (float z : {0.06f, 2.51f})
          Slab(shelf, "Post", Tint(side, 0.8f), {s * 0.965f, kPanelMiddle - 0.01f, z},
               {0.08f, kPanel - 0.02f, 0.1f});
      break;
    case ShopKind::Bakery:
      // A glass case on a white frame.
      Mesh(shelf, "box", Hex(0xDDEFF5, 0.28f), {0, kPanelMiddle, 2.4f}, {1.88f, kPanel, 0.1f}).name = "Back";
      for (float s : {-1.0f, 1.0f}) {
        Mesh(shelf, "box", Hex(0xDDEFF5, 0.28f), {s * 0.97f, kPanelMiddle, 1.275f}, {0.06f, kPanel, 2.55f})
            .name = "Side";
        Slab(shelf, "Frame", side, {s * 0.97f, kTop + 1.49f, 1.275f}, {0.065f, 0.07f, 2.56f});
        Slab(shelf, "Frame", side, {s * 0.97f, kPanelMiddle - 0.01f, 0.04f}, {0.07f, kPanel - 0.02f, 0.08f});
      }
      break;
    case ShopKind::Hardware:
      // Orange uprights and a pegboard back.
      Slab(shelf, "Back", back, {0, kPanelMiddle, 2.4f}, {1.88f, kPanel, 0.1f});
      for (float y : {0.45f, 0.85f, 1.25f})
        for (float x : {-0.6f, -0.2f, 0.2f, 0.6f})
          Slab(shelf, "Peg hole", Hex(0x6B5434), {x, kTop + y, 2.345f}, {0.07f, 0.07f, 0.02f});
      for (float s : {-1.0f, 1.0f}) {
        for (float z : {0.06f, 2.49f})
          Slab(shelf, "Side", side, {s * 0.97f, kPanelMiddle, z}, {0.06f, kPanel, 0.12f});
        Slab(shelf, "Brace", Tint(side, 0.85f), {s * 0.97f, kTop + 0.5f, 1.275f}, {0.05f, 0.08f, 2.4f});
      }
      break;
    case ShopKind::Florist:
      // Low sides and a green lattice back.
      Slab(shelf, "Back", Hex(0xE4F1DE), {0, kPanelMiddle, 2.42f}, {1.88f, kPanel, 0.06f});
      for (float x : {-0.6f, 0.0f, 0.6f})
        Slab(shelf, "Lattice", Hex(0x5E8C4A), {x, kPanelMiddle, 2.37f}, {0.08f, kPanel - 0.04f, 0.05f});
      for (float y : {0.45f, 1.05f})
        Slab(shelf, "Lattice", Hex(0x5E8C4A), {0, kTop + y, 2.36f}, {1.86f, 0.08f, 0.05f});
      for (float s : {-1.0f, 1.0f})
        Slab(shelf, "Side", side, {s * 0.97f, kTop + 0.3f, 1.275f}, {0.06f, 0.6f, 2.55f});
      break;
    case ShopKind::Stationer:
      // A cork back with notes pinned to it.
      Slab(shelf, "Back", back, {0, kPanelMiddle, 2.4f}, {1.88f, kPanel, 0.1f});
      for (size_t n = 0; n < 2; ++n) {
        const Rgba notes[] = {Hex(0xF7DC6F), Hex(0xAED6F1), Hex(0xF5B7B1)};
        Slab(shelf, "Note", notes[(index + n) % 3], {n ? 0.45f : -0.5f, kTop + (n ? 1.1f : 1.2f), 2.345f},
             {0.5f, 0.4f, 0.01f});
      }
      for (float s : {-1.0f, 1.0f})
        Slab(shelf, "Side", side, {s * 0.97f, kPanelMiddle, 1.275f}, {0.06f, kPanel, 2.55f});
      break;
    default:
      Slab(shelf, "Back", back, {0, kPanelMiddle, 2.4f}, {1.88f, kPanel, 0.1f});
      for (float s : {-1.0f, 1.0f})
        Slab(shelf, "Side", side, {s * 0.97f, kPanelMiddle, 1.275f}, {0.06f, kPanel, 2.55f});
      break;
  }
}

void SceneAssembler::KeyboardTray(SceneObject& root, const LevelDef& def, const EnvironmentDef& env) {
  const float top = layout::kCounterTop;
  const float half = 1.5f * layout::kSlotColumnStep + 0.75f;
  const float front = layout::kFirstRowZ + 0.62f;
  const float specialZ =
      layout::kFirstRowZ - static_cast<float>(def.slotRows) * layout::kSlotRowStep - layout::kSpecialKeyGap;
  const float back = specialZ - 0.7f;
  const Rgba mat = Tint(env.floor, 0.3f), line = Tint(env.floor, 0.5f), rim = Tint(env.shelf, 0.62f);
  Slab(root, "Tray", mat, {0, top - 0.009f, (front + back) / 2}, {2 * half, 0.022f, front - back});
  // Thin ribs between the slots, the slots themselves left dark: little
  // drawn over the tray, which takes much of the screen.
  const float lastRowZ = layout::kFirstRowZ - static_cast<float>(def.slotRows - 1) * layout::kSlotRowStep;
  const float gridBack = lastRowZ - 0.5f * layout::kSlotRowStep;
  for (int c = -1; c <= 1; ++c)
    Slab(root, "TrayRib", line,
         {static_cast<float>(c) * layout::kSlotColumnStep, top - 0.006f, (front - 0.02f + gridBack) / 2},
         {0.1f, 0.02f, front - 0.02f - gridBack});
  for (int r = 0; r < def.slotRows; ++r) {
    const float z = layout::kFirstRowZ - (static_cast<float>(r) + 0.5f) * layout::kSlotRowStep;
    Slab(root, "TrayRib", line, {0, top - 0.003f, z}, {2 * half - 0.02f, 0.02f, 0.1f});
  }
  Slab(root, "TrayRib", line, {0, top - 0.006f, (gridBack + back + 0.02f) / 2},
       {0.1f, 0.02f, gridBack - back - 0.02f});
  // A raised frame round it, its boards overlapping at the corners.
  const float h = 0.1f, w = 0.14f;
  for (float s : {-1.0f, 1.0f}) {
    Slab(root, "TrayRim", rim, {s * (half + w / 2 - 0.02f), top + h / 2 - 0.05f, (front + back) / 2},
         {w, h, front - back + 2 * w - 0.06f});
    Slab(root, "TrayRim", rim, {0, top - 0.006f, s > 0 ? front + w / 2 - 0.02f : back - w / 2 + 0.02f},
         {2 * half + 0.02f, 0.094f, w});
  }
}

}  // namespace sw
