// The hardware shop's hand tools, each in two meshes: the body in the
// product's colour and its part (a hammer's head, a wrench's grip, a saw's
// handle, a drill's chuck and battery) in the second colour. Both halves of a
// tool are built in one frame, so they meet wherever the tool is turned.
#include <cmath>
#include <utility>
#include <vector>

#include "render/MeshBuilder.h"
#include "render/ProductMeshes.h"

namespace sw::product_meshes {
namespace {

// A wrench drawn along y: an open jaw at the top, a shank and a closed ring
// at the foot; or, for `grip`, the rubber sleeve over its shank. Turned
// about z so it leans, and set on the floor by the body's lowest point.
MeshData WrenchPart(bool grip) {
  MeshBuilder body;
  body.AddSweep(EllipseArc({0, 0.32f, 0}, 0.15f, 0.15f, 125, 415, 14), std::vector<float>(15, 0.075f), 8);
  body.AddSweep({Vec3{0, 0.2f, 0}, Vec3{0, -0.3f, 0}}, {0.075f, 0.065f}, 8);
  body.AddSweep(EllipseArc({0, -0.39f, 0}, 0.1f, 0.1f, 0, 360, 14), std::vector<float>(15, 0.05f), 8);
  body.Flatten(0, 0.5f);
  MeshBuilder sleeve;
  sleeve.AddSweep({Vec3{0, 0.08f, 0}, Vec3{0, -0.08f, 0}, Vec3{0, -0.26f, 0}}, {0.09f, 0.095f, 0.09f}, 10);
  sleeve.Flatten(0, 0.6f);
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  const auto turn = [c, s](MeshVertex& v) {
    v.position = {v.position.x * c - v.position.y * s, v.position.x * s + v.position.y * c, v.position.z};
    v.normal = {v.normal.x * c - v.normal.y * s, v.normal.x * s + v.normal.y * c, v.normal.z};
  };
  body.ForEachVertex(0, turn);
  sleeve.ForEachVertex(0, turn);
  float lowest = 1;
  body.ForEachVertex(0, [&](MeshVertex& v) { lowest = std::min(lowest, v.position.y); });
  MeshBuilder& out = grip ? sleeve : body;
  out.ForEachVertex(0, [lowest](MeshVertex& v) { v.position.y += -0.5f - lowest; });
  return out.Take();
}

// Stretches every vertex up from the floor by `k`: the drill's two meshes
// share it, so they still meet.
void Stretch(MeshBuilder& b, float k) {
  b.ForEachVertex(0, [k](MeshVertex& v) {
    v.position.y = -0.5f + (v.position.y + 0.5f) * k;
    v.normal = Vec3{v.normal.x, v.normal.y / k, v.normal.z}.Normalized();
  });
}

// Stands the drill as tall as the shelf's place: its barrel's top at y = 0.5.
constexpr float kDrillStretch = 1.0f / 0.86f;

}  // namespace

// A hammer standing on its handle's end.
MeshData Hammer() {
  MeshBuilder b;
  b.AddSweep({Vec3{0, -0.46f, 0}, Vec3{0, -0.1f, 0}, Vec3{0, 0.3f, 0}}, {0.08f, 0.07f, 0.06f}, 12);
  return b.Take();
}

// Its steel head across the handle's top: a round striking face on the left,
// a split claw curling down on the right.
MeshData HammerHead() {
  MeshBuilder b;
  b.AddRoundedBox({-0.08f, 0.36f, 0}, {0.5f, 0.16f, 0.16f}, 0.04f, 2);
  b.AddSweep({Vec3{-0.42f, 0.36f, 0}, Vec3{-0.3f, 0.36f, 0}}, {0.1f, 0.1f}, 16);
  for (float z : {-0.035f, 0.035f})
    b.AddSweep({Vec3{0.14f, 0.38f, z}, Vec3{0.3f, 0.36f, z}, Vec3{0.41f, 0.27f, z}, Vec3{0.45f, 0.17f, z}},
               {0.07f, 0.055f, 0.035f, 0.015f}, 8);
  return b.Take();
}

MeshData Wrench() {
  return WrenchPart(false);
}

MeshData WrenchGrip() {
  return WrenchPart(true);
}

// A hand saw standing on its teeth: a blade tapering to the left, thin front
// to back.
MeshData Saw() {
  MeshBuilder b;
  const float z = 0.02f, left = -0.48f, right = 0.24f, foot = -0.44f;
  const Vec3 middle{(left + right) / 2, -0.25f, 0};
  // Faces wound so their normals point away from the blade's middle.
  const auto face = [&](Vec3 p, Vec3 q, Vec3 r, Vec3 s) {
    if (Dot(Cross(q - p, r - p), (p + r) * 0.5f - middle) < 0) std::swap(q, s);
    b.AddFlatQuad(p, q, r, s);
  };
  const Vec3 a{left, foot, 0}, bb{right, foot, 0}, c{right, 0.08f, 0}, d{left, -0.26f, 0};
  const Vec3 front{0, 0, -z}, back{0, 0, z};
  face(a + front, bb + front, c + front, d + front);
  face(a + back, bb + back, c + back, d + back);
  face(d + front, c + front, c + back, d + back);
  face(a + back, a + front, d + front, d + back);
  face(a + front, a + back, bb + back, bb + front);
  // The teeth along the foot, on both faces.
  const int teeth = 14;
  for (int i = 0; i < teeth; ++i) {
    const float x0 = left + (right - left) * static_cast<float>(i) / teeth;
    const float x1 = left + (right - left) * static_cast<float>(i + 1) / teeth;
    for (float side : {-z, z}) {
      Vec3 p{x0, foot, side}, q{x1, foot, side};
      const Vec3 tip{x0 + (x1 - x0) * 0.3f, -0.5f, side};
      if (Cross(q - p, tip - p).z * side < 0) std::swap(p, q);
      b.AddFlatTriangle(p, q, tip);
    }
  }
  return b.Take();
}

// The saw's closed handle on the blade's wide end.
MeshData SawHandle() {
  MeshBuilder b;
  b.AddSweep(EllipseArc({0.33f, -0.14f, 0}, 0.11f, 0.22f, -90, 270, 20), std::vector<float>(21, 0.055f), 10);
  b.Flatten(0, 0.7f);
  return b.Take();
}

// A cordless drill side on, pointing left: its barrel and pistol grip.
MeshData Drill() {
  MeshBuilder b;
  b.AddSweep({Vec3{0.38f, 0.2f, 0}, Vec3{0.1f, 0.2f, 0}, Vec3{-0.12f, 0.2f, 0}}, {0.14f, 0.16f, 0.13f}, 16);
  const size_t grip = b.vertexCount();
  b.AddSweep({Vec3{0.22f, 0.1f, 0}, Vec3{0.17f, -0.1f, 0}, Vec3{0.13f, -0.32f, 0}}, {0.085f, 0.08f, 0.085f},
             12);
  b.Flatten(grip, 0.8f);
  Stretch(b, kDrillStretch);
  return b.Take();
}

// The drill's chuck and bit in front of its barrel and the battery under its grip.
MeshData DrillChuck() {
  MeshBuilder b;
  b.AddSweep({Vec3{-0.13f, 0.2f, 0}, Vec3{-0.2f, 0.2f, 0}, Vec3{-0.28f, 0.2f, 0}}, {0.1f, 0.09f, 0.065f}, 14);
  b.AddSweep({Vec3{-0.28f, 0.2f, 0}, Vec3{-0.465f, 0.2f, 0}}, {0.022f, 0.016f}, 8);
  b.AddRoundedBox({0.14f, -0.4f, 0}, {0.38f, 0.2f, 0.3f}, 0.05f, 2);
  Stretch(b, kDrillStretch);
  return b.Take();
}

}  // namespace sw::product_meshes
