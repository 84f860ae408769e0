// No two opaque flat surfaces of the shipped scene lie in one plane facing
// the same way where they overlap: the depth buffer cannot tell them apart
// and draws ragged stripes of both (as the counter and the floor once did).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Renderer.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "support/ShippedLevels.h"

namespace sw {
namespace {

// One flat face of an axis-aligned solid: the axis it faces along, which
// way, where its plane lies, and its extent on the other two axes.
struct Face {
  std::string owner;
  int axis;
  int side;
  float plane;
  float lo[2], hi[2];
};

float Component(Vec3 v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The faces of an opaque box-like mesh whose rotation keeps it axis-aligned;
// others are left out (round products, tilted tags) with `skipped` counted.
void FacesOf(const SceneObject& o, const Renderer& r, std::vector<Face>& faces, int& skipped) {
  const bool box = r.mesh == "box" || r.mesh == "rounded_box";
  const bool flat = r.mesh == "quad" || r.mesh == "plane";
  if (!box && !flat) return;
  if (!r.material || r.material->mainColor.a < 0.999f) return;
  for (const Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
    const Vec3 a = o.rotation() * axis;
    const float big = std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    if (big < 0.9999f) {
      ++skipped;
      return;
    }
  }
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  const Vec3 half = r.mesh == "quad"    ? Vec3{0.5f, 0.5f, 0}
                    : r.mesh == "plane" ? Vec3{0.5f, 0, 0.5f}
                                        : Vec3{0.5f, 0.5f, 0.5f};
  for (int i = 0; i < 8; ++i) {
    const Vec3 p =
        o.TransformPoint({i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const bool thin = Component(hi, axis) - Component(lo, axis) < 1e-6f;
    for (int side : {-1, 1}) {
      if (thin && flat && side < 0) continue;  // a flat mesh is one face, seen from both sides alike
      faces.push_back({o.name,
                       axis,
                       side,
                       side > 0 ? Component(hi, axis) : Component(lo, axis),
                       {Component(lo, u), Component(lo, v)},
                       {Component(hi, u), Component(hi, v)}});
    }
  }
}

void Collect(const SceneObject& o, std::vector<Face>& faces, int& skipped) {
  if (!o.activeSelf() || o.isTemplate()) return;
  if (const Renderer* r = o.GetComponent<Renderer>(); r && r->enabled()) FacesOf(o, *r, faces, skipped);
  for (const SceneObject* child : o.children()) Collect(*child, faces, skipped);
}

TEST(CoplanarSurfaces, NoTwoOpaqueFacesShareAPlaneWhereTheyOverlapInAnyShippedLevel) {
  const std::string stopped = ForEachShippedLevel(150, [](int level, Engine& engine) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::vector<Face> faces;
    int skipped = 0;
    for (const SceneObject* root : engine.scene().roots()) Collect(*root, faces, skipped);
    ASSERT_GT(faces.size(), 20u);
    for (size_t i = 0; i < faces.size(); ++i)
      for (size_t j = i + 1; j < faces.size(); ++j) {
        const Face& a = faces[i];
        const Face& b = faces[j];
        if (a.axis != b.axis || a.side != b.side || std::fabs(a.plane - b.plane) > 1e-3f) continue;
        const float w = std::min(a.hi[0], b.hi[0]) - std::max(a.lo[0], b.lo[0]);
        const float h = std::min(a.hi[1], b.hi[1]) - std::max(a.lo[1], b.lo[1]);
        EXPECT_FALSE(w > 1e-3f && h > 1e-3f) << a.owner << " and " << b.owner << " share the plane "
                                             << "xyz"[a.axis] << " = " << a.plane << " facing "
                                             << (a.side > 0 ? "+" : "-") << " over " << w << " x " << h;
      }
  });
  EXPECT_EQ(stopped, "");
}

}  // namespace
}  // namespace sw
