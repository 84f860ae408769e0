// Products stand clear of one another and of their shelf unit in every
// shipped level: the boxes around their models (with their parts and labels)
// overlap neither another product's of the same shelf nor the shelf's board,
// back, sides or rail.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "render/MeshLibrary.h"
#include "shelves/ItemScript.h"
#include "shelves/ShelfScript.h"
#include "support/ShippedLevels.h"

namespace sw {
namespace {

// Starts inside out, with `lo` far above `hi`, so the first point added sets both corners and
// needs no special case. Until then `empty()` is true, and such a box overlaps nothing.
struct Box {
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  void Add(Vec3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  bool empty() const { return lo.x > hi.x; }
  // Overlapping by more than `slack` on every axis: touching is fine.
  bool Overlaps(const Box& o, float slack) const {
    // The smaller upper end minus the larger lower end is the shared length on an axis, negative
    // when the boxes are apart. All three must exceed `slack`: x ranges 0 to 1 and 0.9995 to 2
    // share 0.0005, which a slack of 0.001 lets pass.
    return std::min(hi.x, o.hi.x) - std::max(lo.x, o.lo.x) > slack &&
           std::min(hi.y, o.hi.y) - std::max(lo.y, o.lo.y) > slack &&
           std::min(hi.z, o.hi.z) - std::max(lo.z, o.lo.z) > slack;
  }
};

// The world box around every active mesh of `o` and its children.
void AddMeshes(const SceneObject& o, Box& box) {
  // Kept between calls, so a mesh used by many products in many levels is built once for the whole
  // run.
  static std::map<std::string, MeshData> meshes;
  // An inactive object hides its whole subtree, while a disabled renderer below leaves out just
  // its own mesh and the children are still walked.
  if (!o.activeSelf()) return;
  if (const Renderer* r = o.GetComponent<Renderer>(); r && r->enabled()) {
    auto [at, fresh] = meshes.try_emplace(r->mesh);
    if (fresh) at->second = MeshLibrary::Build(r->mesh);
    // Each vertex is put into the world, not just the corners of a local box, so a tilted or round
    // model gets no larger a box than its vertices fill.
    for (const MeshVertex& v : at->second.vertices) box.Add(o.TransformPoint(v.position));
  }
  for (const SceneObject* child : o.children()) AddMeshes(*child, box);
}

const SceneObject* Child(const SceneObject& o, const std::string& name) {
  for (const SceneObject* c : o.children())
    if (c->name == name) return c;
  return nullptr;
}

TEST(ProductPlacement, NoProductMeetsAnotherOfItsShelfOrTheShelfInAnyShippedLevel) {
  const std::string stopped = ForEachShippedLevel(150, [](int level, Engine& engine) {
    SCOPED_TRACE("level " + std::to_string(level));
    int shelves = 0;
    for (size_t c = 0; c < engine.scene().componentCount(); ++c) {
      const auto* shelf = dynamic_cast<const ShelfScript*>(engine.scene().componentAt(c));
      if (!shelf || !shelf->object().activeInHierarchy()) continue;
      ++shelves;
      std::vector<std::pair<std::string, Box>> products, unit;
      for (const SceneObject* child : shelf->object().children()) {
        Box box;
        if (child->GetComponent<ItemScript>()) {
          // A product with no "Model" child, or with nothing shown in it, leaves the box empty and
          // is not compared.
          if (const SceneObject* model = Child(*child, "Model")) AddMeshes(*model, box);
          if (!box.empty()) products.emplace_back(child->name, box);
        } else if (child->name == "Board" || child->name == "Back" || child->name == "Side" ||
                   child->name == "Rail") {
          AddMeshes(*child, box);
          unit.emplace_back(child->name, box);
        }
      }
      // Parts are found by name, so renaming them would leave nothing to compare and the test
      // would pass for no reason. This count stops that.
      ASSERT_GE(unit.size(), 4u) << shelf->object().name;
      for (size_t i = 0; i < products.size(); ++i) {
        for (size_t j = i + 1; j < products.size(); ++j)
          EXPECT_FALSE(products[i].second.Overlaps(products[j].second, 1e-3f))
              << shelf->object().name << ": " << products[i].first << " meets " << products[j].first;
        // Products rest on the board, so this check allows twice the slack used between products.
        for (const auto& [part, box] : unit)
          EXPECT_FALSE(products[i].second.Overlaps(box, 2e-3f))
              << shelf->object().name << ": " << products[i].first << " meets the shelf's " << part << " ("
              << products[i].second.lo.x << " " << products[i].second.lo.y << " " << products[i].second.lo.z
              << " / " << products[i].second.hi.x << " " << products[i].second.hi.y << " "
              << products[i].second.hi.z << " against " << box.lo.x << " " << box.lo.y << " " << box.lo.z
              << " / " << box.hi.x << " " << box.hi.y << " " << box.hi.z << ")";
      }
    }
    EXPECT_GT(shelves, 0);
  });
  EXPECT_EQ(stopped, "");
}

}  // namespace
}  // namespace sw
