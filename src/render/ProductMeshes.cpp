#include "render/ProductMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/MeshBuilder.h"

namespace sw::product_meshes {
namespace {

constexpr float kPi = 3.14159265358979f;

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
    b.AddSweep({Vec3{0, -0.42f, 0}, Vec3{0, -0.46f, 0} + out, Vec3{0, -0.49f, 0} + out * 2.2f},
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
    b.AddSweep(path, radii, 12);
  }
  // The stalk where the three meet.
  b.AddSweep({Vec3{-0.38f, 0.3f, 0}, Vec3{-0.42f, 0.4f, 0}}, {0.05f, 0.04f}, 8);
  b.RestOnFloor(0);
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
      b.AddBall({x, y, z}, r, 10);
    }
    y -= 0.135f;
  }
  b.AddSweep({Vec3{0, top + 0.07f, 0}, Vec3{0.03f, top + 0.15f, 0}, Vec3{0.08f, top + 0.19f, 0}},
             {0.03f, 0.025f, 0.02f}, 6);
  b.RestOnFloor(0);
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
    b.AddSweep({Vec3{x, -0.485f, 0}, Vec3{x * 0.5f, -0.1f, 0}, Vec3{0, 0.2f, 0}}, {0.025f, 0.022f, 0.02f}, 6);
  for (float side : {-1.0f, 1.0f})
    b.AddSweep({Vec3{0, -0.25f, 0}, Vec3{side * 0.14f, -0.1f, -0.02f}, Vec3{side * 0.26f, 0.02f, -0.04f}},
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
    b.AddSweep({Vec3{0.3f, 0, 0}, Vec3{0.38f, side * 0.1f, 0}, Vec3{0.44f, side * 0.22f, 0}},
               {0.035f, 0.06f, 0.035f}, 6);
  b.AddSweep({Vec3{-0.12f, 0.18f, 0}, Vec3{0.0f, 0.28f, 0}, Vec3{0.12f, 0.2f, 0}}, {0.02f, 0.035f, 0.01f}, 6);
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

// A head of leaves: a firm heart wrapped in cups of leaves whose rims wave
// and flare out, each cup a little lower and wider than the one inside it.
MeshData Leafy() {
  MeshBuilder b;
  b.AddBall({0, -0.1f, 0}, 0.34f, 16);
  const float tops[] = {0.2f, 0.08f, -0.04f};
  for (int k = 0; k < 3; ++k) {
    const float radius = 0.37f + 0.04f * static_cast<float>(k);
    const float top = tops[k], phase = static_cast<float>(k) * 0.7f;
    // A cup from the bottom up to its rim; the inside traced back down so
    // both faces show.
    std::vector<ProfilePoint> outside, inside;
    const int steps = 8;
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      const float a = -kPi / 2 + (kPi / 2 + std::asin(std::clamp((top + 0.1f) / radius, -1.0f, 1.0f))) * t;
      outside.push_back({radius * std::cos(a), -0.1f + radius * std::sin(a)});
    }
    for (auto it = outside.rbegin(); it != outside.rend(); ++it) inside.push_back({it->r - 0.012f, it->y});
    const size_t from = b.vertexCount();
    b.AddLathe({}, {outside, inside}, 30);
    b.ForEachVertex(from, [top, phase](MeshVertex& v) {
      // Near the rim the leaves wave up and down and lean outwards.
      const float rim = std::clamp((v.position.y - top + 0.16f) / 0.16f, 0.0f, 1.0f);
      const float a = std::atan2(v.position.z, v.position.x);
      const float wave = std::cos(a * 5 + phase);
      v.position.y += rim * 0.06f * wave;
      const float out = 1 + rim * (0.06f + 0.03f * wave);
      v.position.x *= out;
      v.position.z *= out;
    });
  }
  b.RestOnFloor(0);
  // A little taller than round, up to the top of the shelf's place.
  float top = -1;
  b.ForEachVertex(0, [&](MeshVertex& v) { top = std::max(top, v.position.y); });
  const float k = 1.0f / (top + 0.5f);
  b.ForEachVertex(0, [k](MeshVertex& v) {
    v.position.y = -0.5f + (v.position.y + 0.5f) * k;
    v.normal = Vec3{v.normal.x, v.normal.y / k, v.normal.z}.Normalized();
  });
  return b.Take();
}

}  // namespace sw::product_meshes
