// The stationer's pencils and pens, leaning across their place so they read
// long and slim. Body and part are built along one axis and turned together.
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/MeshBuilder.h"
#include "render/ProductMeshes.h"

namespace sw::product_meshes {
namespace {

// Turns a mesh built along y about z by `angle`.
void Lean(MeshBuilder& b, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  b.ForEachVertex(0, [c, s](MeshVertex& v) {
    v.position = {v.position.x * c - v.position.y * s, v.position.x * s + v.position.y * c, v.position.z};
    v.normal = {v.normal.x * c - v.normal.y * s, v.normal.x * s + v.normal.y * c, v.normal.z};
  });
}

// Leans a body built along y (from about -0.56 to 0.56) and its part
// together, as upright as keeps them inside their place, and rests the
// lower of them on its floor.
MeshData Leaning(MeshBuilder& body, MeshBuilder& part, bool wantPart) {
  constexpr float kLean = 0.55f;
  Lean(body, kLean);
  Lean(part, kLean);
  float lowest = 1;
  const auto low = [&lowest](MeshVertex& v) { lowest = std::min(lowest, v.position.y); };
  body.ForEachVertex(0, low);
  part.ForEachVertex(0, low);
  MeshBuilder& out = wantPart ? part : body;
  out.ForEachVertex(0, [lowest](MeshVertex& v) { v.position.y += -0.5f - lowest; });
  return out.Take();
}

// A pencil: a six-sided painted shaft with an eraser in a ferrule at its
// foot, or its part, the sharpened tip of bare wood.
MeshData PencilPart(bool tip) {
  MeshBuilder shaft, wood;
  shaft.AddSweep({Vec3{0, -0.56f, 0}, Vec3{0, -0.52f, 0}}, {0.07f, 0.075f}, 12);
  shaft.AddSweep({Vec3{0, -0.52f, 0}, Vec3{0, -0.44f, 0}}, {0.08f, 0.08f}, 12);
  shaft.AddSweep({Vec3{0, -0.44f, 0}, Vec3{0, 0.36f, 0}}, {0.075f, 0.075f}, 6);
  wood.AddSweep({Vec3{0, 0.36f, 0}, Vec3{0, 0.52f, 0}, Vec3{0, 0.555f, 0}}, {0.075f, 0.022f, 0.004f}, 12);
  return Leaning(shaft, wood, tip);
}

// A pen: a slim barrel under a cap, or its part, the cap's clip, the ring
// between them and the point.
MeshData PenPart(bool clip) {
  MeshBuilder pen, metal;
  pen.AddSweep({Vec3{0, -0.6f, 0}, Vec3{0, -0.56f, 0}, Vec3{0, -0.2f, 0}}, {0.05f, 0.07f, 0.07f}, 14);
  pen.AddSweep({Vec3{0, -0.2f, 0}, Vec3{0, 0.3f, 0}, Vec3{0, 0.42f, 0}}, {0.065f, 0.062f, 0.045f}, 14);
  metal.AddSweep({Vec3{0, -0.58f, 0}, Vec3{0, -0.56f, -0.08f}, Vec3{0, -0.36f, -0.085f}},
                 {0.018f, 0.018f, 0.016f}, 6);
  metal.AddSweep({Vec3{0, -0.23f, 0}, Vec3{0, -0.19f, 0}}, {0.075f, 0.075f}, 14);
  metal.AddSweep({Vec3{0, 0.41f, 0}, Vec3{0, 0.5f, 0}}, {0.03f, 0.008f}, 10);
  return Leaning(pen, metal, clip);
}

}  // namespace

MeshData Pencil() {
  return PencilPart(false);
}

MeshData PencilTip() {
  return PencilPart(true);
}

MeshData Pen() {
  return PenPart(false);
}

MeshData PenClip() {
  return PenPart(true);
}

// A desk cup: a short open-topped cylinder with a lip.
MeshData PenCup() {
  MeshBuilder b;
  b.AddLathe({},
             {{{0, -0.5f}, {0.24f, -0.5f}},
              {{0.24f, -0.5f}, {0.25f, -0.1f}, {0.26f, -0.05f}, {0.24f, -0.05f}, {0.23f, -0.1f}},
              {{0.23f, -0.1f}, {0.22f, -0.45f}, {0, -0.45f}}},
             24);
  return b.Take();
}

// The cup's handful of pens or pencils, fanning out of its mouth with
// pointed tops.
MeshData PenCupSticks() {
  MeshBuilder b;
  const float tips[][3] = {
      {-0.3f, 0.4f, 0.04f}, {-0.08f, 0.47f, -0.06f}, {0.12f, 0.44f, 0.07f}, {0.32f, 0.36f, -0.03f}};
  for (const auto& t : tips) {
    const Vec3 foot{t[0] * 0.25f, -0.4f, t[2]}, top{t[0], t[1] - 0.08f, t[2]};
    b.AddSweep({foot, top}, {0.045f, 0.045f}, 6);
    b.AddSweep({top, top + (top - foot).Normalized() * 0.08f}, {0.045f, 0.005f}, 6);
  }
  return b.Take();
}

// A ball: a plain sphere resting on its place's floor.
MeshData Ball() {
  MeshBuilder b;
  b.AddBall({0, -0.02f, 0}, 0.48f, 24);
  return b.Take();
}

// The ball's band: a broad stripe round its middle, tilted so it shows.
MeshData BallBand() {
  MeshBuilder b;
  std::vector<ProfilePoint> zone;
  const int steps = 4;
  for (int i = 0; i <= steps; ++i) {
    const float y = -0.12f + 0.24f * static_cast<float>(i) / steps;
    zone.push_back({std::sqrt(0.485f * 0.485f - y * y), y});
  }
  b.AddLathe({}, {zone}, 32);
  Lean(b, 0.45f);
  b.ForEachVertex(0, [](MeshVertex& v) { v.position.y -= 0.02f; });
  return b.Take();
}

}  // namespace sw::product_meshes
