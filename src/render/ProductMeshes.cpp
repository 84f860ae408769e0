#include "render/ProductMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/MeshBuilder.h"

namespace sw::product_meshes {
namespace {

constexpr float kPi = 3.14159265358979f;

// A tube of circles of `radii` swept along `centres`, its ends closed: each
// ring lies across the path's direction there.
void AddSweep(MeshBuilder& b, const std::vector<Vec3>& centres, const std::vector<float>& radii,
              int segments) {
  const size_t n = centres.size();
  std::vector<uint16_t> rings;
  for (size_t i = 0; i < n; ++i) {
    const Vec3 along = (centres[std::min(i + 1, n - 1)] - centres[i > 0 ? i - 1 : 0]).Normalized();
    // Any direction not along the path serves as the rings' reference.
    const Vec3 ref = std::abs(along.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    const Vec3 side = Cross(along, ref).Normalized(), up = Cross(side, along);
    rings.push_back(static_cast<uint16_t>(b.vertexCount()));
    for (int j = 0; j <= segments; ++j) {
      const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 out = side * std::cos(a) + up * std::sin(a);
      b.AddVertex(centres[i] + out * radii[i], out, static_cast<float>(j) / static_cast<float>(segments),
                  static_cast<float>(i) / static_cast<float>(n - 1));
    }
  }
  const auto at = [&](size_t ring, int j) { return static_cast<uint16_t>(rings[ring] + j); };
  for (size_t i = 0; i + 1 < n; ++i)
    for (int j = 0; j < segments; ++j) b.AddQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  for (size_t end : {size_t{0}, n - 1}) {
    const Vec3 dir = (centres[end == 0 ? 0 : n - 1] - centres[end == 0 ? 1 : n - 2]).Normalized();
    const uint16_t tip = b.AddVertex(centres[end] + dir * radii[end] * 0.5f, dir, 0.5f, 0.5f);
    for (int j = 0; j < segments; ++j) b.AddTriangle(tip, at(end, j), at(end, j + 1));
  }
}

void AddBall(MeshBuilder& b, Vec3 centre, float radius, int segments) {
  std::vector<ProfilePoint> arc;
  for (int i = 0; i <= segments / 2; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(segments / 2);
    arc.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  b.AddLathe(centre, {arc}, segments);
}

// Pushes every vertex since `from` so that the mesh's lowest point rests on
// y = -0.5.
void RestOnFloor(MeshBuilder& b, size_t from) {
  float lowest = 1;
  b.ForEachVertex(from, [&](MeshVertex& v) { lowest = std::min(lowest, v.position.y); });
  b.ForEachVertex(from, [&](MeshVertex& v) { v.position.y += -0.5f - lowest; });
}

}  // namespace

// A bulb widest low down, drawn up into a papery neck, with faint ribs and
// a tuft of roots under it.
MeshData Onion() {
  MeshBuilder b;
  std::vector<ProfilePoint> body;
  const int steps = 18;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    const float u = std::pow(t, 0.8f);
    float r = 0.44f * std::sin(kPi * u);
    // The neck: the bulb's top narrows into a short twisted tip.
    if (t > 0.7f) r = std::max(r * (1 - (t - 0.7f) * 1.8f), 0.035f);
    body.push_back({i == steps ? 0.0f : r, -0.44f + 0.94f * t});
  }
  b.AddLathe({}, {body}, 24);
  b.ForEachVertex(0, [](MeshVertex& v) {
    const float a = std::atan2(v.position.z, v.position.x);
    const float k = 1 + 0.03f * std::cos(a * 7);
    v.position.x *= k;
    v.position.z *= k;
  });
  // Roots: a few short strands fanning out under the bulb.
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 5;
    const Vec3 out{0.05f * std::cos(a), 0, 0.05f * std::sin(a)};
    AddSweep(b, {Vec3{0, -0.42f, 0}, Vec3{0, -0.46f, 0} + out, Vec3{0, -0.49f, 0} + out * 2.2f},
             {0.018f, 0.014f, 0.008f}, 5);
  }
  return b.Take();
}

// A hand of three bananas curving up at both ends, joined at a stalk.
MeshData Banana() {
  MeshBuilder b;
  const int steps = 14;
  const float fans[3] = {-0.09f, 0.0f, 0.1f}, depths[3] = {-0.2f, 0.0f, 0.2f};
  for (int k = 0; k < 3; ++k) {
    std::vector<Vec3> path;
    std::vector<float> radii;
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      const float a = -0.95f + 1.9f * t;
      // An arc, fanned about the stalk end by a little for each banana.
      const float x = 0.5f * std::sin(a) / std::sin(0.95f) * 0.86f, y = 0.7f * (1 - std::cos(a));
      const float fan = fans[k] * (1 - t);
      path.push_back({x * std::cos(fan) - y * std::sin(fan),
                      x * std::sin(fan) + y * std::cos(fan) + 0.16f * static_cast<float>(k), depths[k]});
      radii.push_back(0.04f +
                      0.11f * std::pow(std::max(0.0f, std::sin(kPi * std::min(1.0f, t * 1.1f))), 0.6f));
    }
    AddSweep(b, path, radii, 12);
  }
  // The stalk where the three meet.
  AddSweep(b, {Vec3{-0.38f, 0.3f, 0}, Vec3{-0.42f, 0.4f, 0}}, {0.05f, 0.04f}, 8);
  RestOnFloor(b, 0);
  return b.Take();
}

// A bunch of berries hanging from a stalk: rows of balls, widest at the top.
MeshData Bunch() {
  MeshBuilder b;
  const float r = 0.09f;
  const int rows[] = {4, 4, 3, 3, 2, 1};
  const float top = 0.22f;
  float y = top;
  for (int row = 0; row < 6; ++row) {
    const int count = rows[row];
    for (int i = 0; i < count; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 2 * r * 0.95f;
      const float z = (row + i) % 2 != 0 && count > 1 ? 0.09f : (count > 1 ? -0.09f : 0.0f);
      AddBall(b, {x, y, z}, r, 10);
    }
    y -= 0.135f;
  }
  AddSweep(b, {Vec3{0, top + 0.07f, 0}, Vec3{0.03f, top + 0.15f, 0}, Vec3{0.08f, top + 0.19f, 0}},
           {0.03f, 0.025f, 0.02f}, 6);
  RestOnFloor(b, 0);
  return b.Take();
}

// A flower's head above its stems: a cup of petals round a heart.
MeshData Flower() {
  MeshBuilder b;
  std::vector<ProfilePoint> cup;
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8;
    cup.push_back({0.05f + 0.3f * std::sin(t * kPi * 0.55f), 0.06f + 0.26f * t});
  }
  cup.push_back({0.0f, 0.28f});
  b.AddLathe({}, {{{0, 0.0f}, {0.05f, 0.06f}}, cup}, 20);
  b.ForEachVertex(0, [](MeshVertex& v) {
    // Five petals: the rim waves.
    const float a = std::atan2(v.position.z, v.position.x);
    const float k = 1 + 0.14f * std::cos(a * 5) * std::max(0.0f, v.position.y - 0.1f) * 4;
    v.position.x *= k;
    v.position.z *= k;
  });
  b.ForEachVertex(0, [](MeshVertex& v) { v.position.y += 0.18f; });
  return b.Take();
}

// The stems and two leaves under a flower's head, in a little wrapped bundle.
MeshData FlowerStems() {
  MeshBuilder b;
  for (float x : {-0.05f, 0.0f, 0.05f})
    AddSweep(b, {Vec3{x, -0.485f, 0}, Vec3{x * 0.5f, -0.1f, 0}, Vec3{0, 0.2f, 0}}, {0.025f, 0.022f, 0.02f},
             6);
  for (float side : {-1.0f, 1.0f})
    AddSweep(b, {Vec3{0, -0.25f, 0}, Vec3{side * 0.14f, -0.1f, -0.02f}, Vec3{side * 0.26f, 0.02f, -0.04f}},
             {0.02f, 0.06f, 0.015f}, 6);
  return b.Take();
}

// A whole fish seen side on, resting on its tray: a flattened spindle with a
// forked tail and a dorsal fin.
MeshData Fish() {
  MeshBuilder b;
  std::vector<ProfilePoint> spindle;
  const int steps = 16;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    // Blunt at the head, slender towards the tail.
    const float r = 0.25f * std::pow(std::sin(kPi * (0.08f + 0.92f * t)), 0.7f) * (1.15f - 0.55f * t);
    spindle.push_back({i == 0 || i == steps ? 0.0f : r, -0.46f + 0.8f * t});
  }
  b.AddLathe({}, {spindle}, 16);
  // Laid along x, head to the left, pressed flat front to back.
  b.ForEachVertex(0, [](MeshVertex& v) {
    v.position = {v.position.y, -v.position.x, v.position.z * 0.42f};
    v.normal = Vec3{v.normal.y, -v.normal.x, v.normal.z / 0.42f}.Normalized();
  });
  for (float side : {-1.0f, 1.0f})
    AddSweep(b, {Vec3{0.3f, 0, 0}, Vec3{0.38f, side * 0.1f, 0}, Vec3{0.44f, side * 0.22f, 0}},
             {0.035f, 0.06f, 0.035f}, 6);
  AddSweep(b, {Vec3{-0.12f, 0.18f, 0}, Vec3{0.0f, 0.28f, 0}, Vec3{0.12f, 0.2f, 0}}, {0.02f, 0.035f, 0.01f},
           6);
  b.ForEachVertex(0, [](MeshVertex& v) { v.position.y += -0.06f; });
  return b.Take();
}

// The fish's tray: a shallow rounded dish of crushed ice under it.
MeshData FishTray() {
  MeshBuilder b;
  b.AddRoundedBox({0, -0.44f, 0}, {1.0f, 0.12f, 0.84f}, 0.05f, 2);
  return b.Take();
}

// A bottle's screw cap over its neck.
MeshData BottleCap() {
  MeshBuilder b;
  b.AddLathe({},
             {{{0, 0.37f}, {0.095f, 0.37f}},
              {{0.095f, 0.37f}, {0.095f, 0.48f}, {0.085f, 0.5f}},
              {{0.085f, 0.5f}, {0, 0.5f}}},
             20);
  return b.Take();
}

// A jar's lid, a little wider than the jar's mouth.
MeshData JarLid() {
  MeshBuilder b;
  b.AddLathe({},
             {{{0, 0.28f}, {0.37f, 0.28f}},
              {{0.37f, 0.28f}, {0.37f, 0.47f}, {0.35f, 0.5f}},
              {{0.35f, 0.5f}, {0, 0.5f}}},
             20);
  return b.Take();
}

}  // namespace sw::product_meshes
