// The fish market's shellfish and octopus, each lying on the fish's tray of
// ice (its part) and so kept above the tray's top, y = -0.38.
#include <cmath>
#include <vector>

#include "render/MeshBuilder.h"
#include "render/ProductMeshes.h"

namespace sw::product_meshes {
namespace {

constexpr float kPi = 3.14159265358979f;

// A ball stretched to the radii `size` about `centre`.
void AddEgg(MeshBuilder& b, Vec3 centre, Vec3 size, int segments) {
  const size_t from = b.vertexCount();
  b.AddBall({}, 1, segments);
  b.ForEachVertex(from, [centre, size](MeshVertex& v) {
    v.position = centre + Vec3{v.position.x * size.x, v.position.y * size.y, v.position.z * size.z};
    v.normal = Vec3{v.normal.x / size.x, v.normal.y / size.y, v.normal.z / size.z}.Normalized();
  });
}

// A claw at the end of an arm: a swollen pincer with a finger beside it.
void AddClaw(MeshBuilder& b, const std::vector<Vec3>& arm, Vec3 pincer, Vec3 size, float side) {
  b.AddSweep(arm, {0.05f, 0.045f, 0.055f}, 8);
  AddEgg(b, pincer, size, 12);
  b.AddSweep({pincer + Vec3{side * size.x * 0.3f, size.y * 0.6f, 0},
              pincer + Vec3{side * size.x * 1.3f, size.y * 1.5f, 0}},
             {0.035f, 0.012f}, 6);
}

}  // namespace

// A crab facing the camera: a wide shell, four legs a side and two claws
// raised in front.
MeshData Crab() {
  MeshBuilder b;
  AddEgg(b, {0, -0.21f, 0.02f}, {0.34f, 0.15f, 0.26f}, 16);
  for (float side : {-1.0f, 1.0f}) {
    for (float z : {-0.1f, -0.03f, 0.04f, 0.11f})
      b.AddSweep({Vec3{side * 0.2f, -0.22f, z}, Vec3{side * 0.36f, -0.14f, z * 1.3f},
                  Vec3{side * 0.45f, -0.35f, z * 1.6f}},
                 {0.035f, 0.03f, 0.016f}, 6);
    AddClaw(b,
            {Vec3{side * 0.14f, -0.18f, -0.14f}, Vec3{side * 0.28f, -0.06f, -0.24f},
             Vec3{side * 0.27f, 0.06f, -0.28f}},
            {side * 0.27f, 0.15f, -0.28f}, {0.11f, 0.13f, 0.09f}, -side);
    b.AddSweep({Vec3{side * 0.06f, -0.14f, -0.16f}, Vec3{side * 0.07f, -0.06f, -0.19f}}, {0.015f, 0.03f}, 6);
  }
  return b.Take();
}

// A lobster side on, head to the right: a segmented tail ending in a fan,
// two big claws held up ahead of it and long feelers swept back.
MeshData Lobster() {
  MeshBuilder b;
  AddEgg(b, {0.12f, -0.25f, 0}, {0.17f, 0.1f, 0.11f}, 14);
  const float segments[][2] = {{-0.04f, 0.085f}, {-0.14f, 0.08f}, {-0.23f, 0.07f}, {-0.31f, 0.06f}};
  for (const auto& s : segments) AddEgg(b, {s[0], -0.27f, 0}, {0.06f, s[1], s[1] * 1.2f}, 12);
  for (float z : {-0.07f, 0.0f, 0.07f}) AddEgg(b, {-0.41f, -0.28f, z}, {0.07f, 0.03f, 0.04f}, 10);
  for (float z : {-0.1f, 0.1f}) {
    AddClaw(b, {Vec3{0.24f, -0.24f, z}, Vec3{0.36f, -0.12f, z * 1.4f}, Vec3{0.34f, 0.02f, z * 1.8f}},
            {0.33f, 0.16f, z * 1.8f}, {0.075f, 0.14f, 0.06f}, -1);
    b.AddSweep({Vec3{0.27f, -0.2f, z * 0.3f}, Vec3{0.4f, 0.02f, z * 0.6f}, Vec3{0.32f, 0.32f, z},
                Vec3{0.08f, 0.46f, z * 1.2f}},
               {0.014f, 0.012f, 0.01f, 0.006f}, 5);
  }
  for (int i = 0; i < 3; ++i)
    for (float z : {-1.0f, 1.0f}) {
      const float x = 0.18f - 0.06f * static_cast<float>(i);
      b.AddSweep({Vec3{x, -0.3f, z * 0.06f}, Vec3{x + 0.02f, -0.35f, z * 0.14f}}, {0.018f, 0.012f}, 5);
    }
  return b.Take();
}

// An octopus: a rounded head over eight arms that spread across the ice and
// curl up at their tips.
MeshData Octopus() {
  MeshBuilder b;
  std::vector<ProfilePoint> head;
  const int steps = 12;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float r = 0.21f * std::pow(std::sin(kPi * (0.15f + 0.85f * t)), 0.8f) * (1.0f + 0.15f * t);
    head.push_back({i == steps ? 0.0f : r, -0.3f + 0.72f * t});
  }
  b.AddLathe({}, {head}, 18);
  for (float side : {-1.0f, 1.0f}) AddEgg(b, {side * 0.09f, -0.12f, -0.17f}, {0.04f, 0.05f, 0.03f}, 8);
  for (int k = 0; k < 8; ++k) {
    const float a = 2 * kPi * (static_cast<float>(k) + 0.5f) / 8;
    const Vec3 d{std::cos(a), 0, std::sin(a) * 0.75f};
    b.AddSweep({d * 0.1f + Vec3{0, -0.28f, 0}, d * 0.24f + Vec3{0, -0.33f, 0}, d * 0.36f + Vec3{0, -0.32f, 0},
                d * 0.43f + Vec3{0, -0.25f, 0}, d * 0.38f + Vec3{0, -0.18f, 0}},
               {0.06f, 0.048f, 0.036f, 0.026f, 0.014f}, 8);
  }
  return b.Take();
}

// A prawn lying curled on its side: a head under a pointed shell, a tail of
// shrinking segments bent round into a C and ending in a fan, with legs
// under its belly and feelers swept forward.
MeshData Prawn() {
  MeshBuilder b;
  const Vec3 centre{0.02f, -0.1f, 0};
  const auto along = [centre](float deg, float r) {
    const float a = deg * kPi / 180;
    return centre + Vec3{r * std::cos(a), r * std::sin(a), 0};
  };
  AddEgg(b, along(200, 0.2f) + Vec3{-0.04f, 0.02f, 0}, {0.15f, 0.11f, 0.11f}, 14);
  b.AddSweep({along(200, 0.2f) + Vec3{-0.16f, 0.04f, 0}, along(200, 0.2f) + Vec3{-0.3f, 0.08f, 0}},
             {0.04f, 0.008f}, 6);
  const int segments = 6;
  for (int i = 0; i < segments; ++i) {
    const float t = static_cast<float>(i) / (segments - 1);
    const float deg = 160 - 190 * t, r = 0.105f - 0.05f * t;
    AddEgg(b, along(deg, 0.2f), {r * 0.95f, r, r * 1.1f}, 12);
  }
  for (float spread : {-30.0f, 0.0f, 30.0f}) {
    const float a = (-70 + spread) * kPi / 180;
    AddEgg(b, along(-30, 0.2f) + Vec3{0.09f * std::cos(a), 0.09f * std::sin(a), 0}, {0.07f, 0.035f, 0.03f},
           10);
  }
  for (float z : {-0.06f, 0.06f}) {
    b.AddSweep({along(200, 0.2f) + Vec3{-0.1f, 0.06f, z}, along(200, 0.2f) + Vec3{-0.22f, 0.2f, z * 2},
                along(200, 0.2f) + Vec3{-0.28f, 0.45f, z * 3}},
               {0.012f, 0.008f, 0.004f}, 5);
    for (float deg : {190.0f, 160.0f, 130.0f})
      b.AddSweep({along(deg, 0.13f) + Vec3{0, 0, z}, along(deg, 0.07f) + Vec3{0, 0, z * 1.4f}},
                 {0.014f, 0.008f}, 5);
  }
  return b.Take();
}

}  // namespace sw::product_meshes
