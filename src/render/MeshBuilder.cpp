/*
 * Builds triangle meshes from basic solids by appending vertices and indices to one shared buffer,
 * `data_`. Each shape first adds its vertices with their outward normals through AddVertex, then
 * joins them through AddTriangle, directly or by way of AddQuad. AddTriangle reads those normals
 * to settle the winding, so a vertex needs its final normal before a triangle uses it. Flatten,
 * RestOnFloor and ForEachVertex rework vertices already added, from a given index to the end, so
 * their place among the Add calls decides which parts they change.
 */
#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr float kPi = 3.14159265358979f;

// Points along one axis of a rounded box face: the quarter arcs of both
// edges sampled evenly by angle, with the flat middle between them.
std::vector<float> RoundedAxisSamples(float half, float radius, int segments) {
  std::vector<float> s;
  const float inner = half - radius;
  for (int k = 0; k <= segments; ++k) {
    const float a = -kPi / 4 * (1.0f - static_cast<float>(k) / static_cast<float>(segments));
    // The tangent places the samples on the flat face so that directions from the arc's centre are
    // evenly spaced in angle. With half 0.5, radius 0.1 and one segment the result is -0.5, -0.4,
    // 0.4, 0.5. `segments` must be at least 1, as it is a divisor.
    s.push_back(-inner + radius * std::tan(a));
  }
  for (int k = 0; k <= segments; ++k) {
    const float a = kPi / 4 * static_cast<float>(k) / static_cast<float>(segments);
    s.push_back(inner + radius * std::tan(a));
  }
  return s;
}

float Axis(Vec3 v, int i) {
  return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
void SetAxis(Vec3& v, int i, float value) {
  (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value;
}

}  // namespace

void MeshData::Bounds(Vec3& min, Vec3& max) const {
  // An empty mesh gives a zero box at the origin, since there is no first vertex to start from.
  if (vertices.empty()) {
    min = max = Vec3::Zero();
    return;
  }
  min = max = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y), std::min(min.z, v.position.z)};
    max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y), std::max(max.z, v.position.z)};
  }
}

uint16_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, float u, float v) {
  MeshVertex vert;
  vert.position = position;
  vert.normal = normal.Normalized();
  vert.u = u;
  vert.v = v;
  data_.vertices.push_back(vert);
  // Indices are 16 bits wide, so one mesh can address at most 65536 vertices.
  return static_cast<uint16_t>(data_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(uint16_t a, uint16_t b, uint16_t c) {
  const MeshVertex& va = data_.vertices[a];
  const MeshVertex& vb = data_.vertices[b];
  const MeshVertex& vc = data_.vertices[c];
  const Vec3 face = Cross(vb.position - va.position, vc.position - va.position);
  // Slivers without area are dropped here, so shapes may let a ring shrink to a point or repeat a
  // sample without handling it themselves.
  if (face.SqrLength() < 1e-14f) return;
  const Vec3 mean = va.normal + vb.normal + vc.normal;
  // The winding follows the vertex normals: if the face points against their sum, two corners are
  // swapped. Callers may therefore pass corners in either direction.
  if (Dot(face, mean) < 0) std::swap(b, c);
  data_.indices.insert(data_.indices.end(), {a, b, c});
}

// The corners must follow one another round the outline, because the quad is split along a-c.
void MeshBuilder::AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshBuilder::AddFlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // Here the corner order does decide which way the face looks: the normal comes from it, so
  // AddTriangle finds nothing to turn round. `d` is expected in the plane of the other three.
  const Vec3 n = Cross(b - a, c - a).Normalized();
  const uint16_t ia = AddVertex(a, n, 0, 0);
  const uint16_t ib = AddVertex(b, n, 1, 0);
  const uint16_t ic = AddVertex(c, n, 1, 1);
  const uint16_t id = AddVertex(d, n, 0, 1);
  AddQuad(ia, ib, ic, id);
}

void MeshBuilder::AddFlatTriangle(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = Cross(b - a, c - a).Normalized();
  // The three AddVertex calls may run in any order, but each index still belongs to its own point.
  AddTriangle(AddVertex(a, n, 0, 0), AddVertex(b, n, 1, 0), AddVertex(c, n, 0.5f, 1));
}

void MeshBuilder::AddBox(Vec3 center, Vec3 size) {
  const Vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      const int t1 = (axis + 1) % 3, t2 = (axis + 2) % 3;
      Vec3 n;
      SetAxis(n, axis, static_cast<float>(sign));
      uint16_t idx[4];
      const float us[4] = {-1, 1, 1, -1}, vs[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        Vec3 p = center;
        SetAxis(p, axis, Axis(center, axis) + static_cast<float>(sign) * Axis(h, axis));
        SetAxis(p, t1, Axis(center, t1) + us[k] * Axis(h, t1));
        SetAxis(p, t2, Axis(center, t2) + vs[k] * Axis(h, t2));
        // Every face gets four vertices of its own, 24 for the box, so that normals are not shared
        // across an edge and the edges stay sharp.
        idx[k] = AddVertex(p, n, (us[k] + 1) * 0.5f, (vs[k] + 1) * 0.5f);
      }
      AddQuad(idx[0], idx[1], idx[2], idx[3]);
    }
  }
}

void MeshBuilder::AddRoundedBox(Vec3 center, Vec3 size, float radius, int segments) {
  const Vec3 h = size * 0.5f;
  // Limiting the radius to the smallest half size keeps `inner` from going negative, which
  // std::clamp below relies on. A slab 0.02 thick asked for a radius of 0.05 gets 0.01.
  radius = std::min({radius, h.x, h.y, h.z});
  const Vec3 inner{h.x - radius, h.y - radius, h.z - radius};
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      const int t1 = (axis + 1) % 3, t2 = (axis + 2) % 3;
      const std::vector<float> s1 = RoundedAxisSamples(Axis(h, t1), radius, segments);
      const std::vector<float> s2 = RoundedAxisSamples(Axis(h, t2), radius, segments);
      const size_t first = data_.vertices.size();
      for (size_t j = 0; j < s2.size(); ++j) {
        for (size_t i = 0; i < s1.size(); ++i) {
          Vec3 p;
          SetAxis(p, axis, static_cast<float>(sign) * Axis(h, axis));
          SetAxis(p, t1, s1[i]);
          SetAxis(p, t2, s2[j]);
          // The nearest point of the inner box is the centre of the rounding. Pushing out from it
          // by the radius leaves the flat middle in place and bends edges and corners.
          // Neighbouring faces both reach 45 degrees at their common edge, so they meet without a
          // gap. The radius must be above zero, or `dir` has no direction.
          const Vec3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                          std::clamp(p.z, -inner.z, inner.z)};
          const Vec3 dir = (p - core).Normalized();
          const float u = (s1[i] / Axis(h, t1) + 1) * 0.5f;
          const float v = (s2[j] / Axis(h, t2) + 1) * 0.5f;
          AddVertex(center + core + dir * radius, dir, u, v);
        }
      }
      const size_t w = s1.size();
      for (size_t j = 0; j + 1 < s2.size(); ++j)
        for (size_t i = 0; i + 1 < w; ++i) {
          const auto at = [&](size_t a, size_t b) { return static_cast<uint16_t>(first + b * w + a); };
          // Each face is a grid of 2 * (segments + 1) samples a side: one segment makes 16
          // vertices a face and 96 a box, three make 384.
          AddQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
  }
}

void MeshBuilder::AddLathe(Vec3 center, const std::vector<std::vector<ProfilePoint>>& strips, int segments) {
  for (const std::vector<ProfilePoint>& strip : strips) {
    if (strip.size() < 2) continue;
    // Outward normal of each profile segment: the tangent turned clockwise.
    std::vector<ProfilePoint> segNormal;
    for (size_t i = 0; i + 1 < strip.size(); ++i) {
      const float dr = strip[i + 1].r - strip[i].r, dy = strip[i + 1].y - strip[i].y;
      const float len = std::max(1e-6f, std::sqrt(dr * dr + dy * dy));
      // This points away from the axis only if the outer profile runs upwards: a vertical step
      // with dr = 0 and dy > 0 gives (1, 0).
      segNormal.push_back({dy / len, -dr / len});
    }
    const size_t first = data_.vertices.size();
    for (size_t i = 0; i < strip.size(); ++i) {
      ProfilePoint n;
      if (i == 0) {
        n = segNormal.front();
      } else if (i + 1 == strip.size()) {
        n = segNormal.back();
      } else {
        // Adding the two neighbours smooths the bend, and AddVertex normalises the sum. Nothing is
        // averaged between strips, so a sharp crease is made by starting a new strip.
        n = {segNormal[i - 1].r + segNormal[i].r, segNormal[i - 1].y + segNormal[i].y};
      }
      // The last column repeats the first one's position, so that u can reach 1 at the seam
      // instead of running back to 0.
      for (int j = 0; j <= segments; ++j) {
        const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        const Vec3 p = center + Vec3{strip[i].r * c, strip[i].y, strip[i].r * s};
        AddVertex(p, {n.r * c, n.y, n.r * s}, static_cast<float>(j) / static_cast<float>(segments),
                  strip[i].y + 0.5f);
      }
    }
    const size_t w = static_cast<size_t>(segments) + 1;
    for (size_t i = 0; i + 1 < strip.size(); ++i)
      for (size_t j = 0; j < static_cast<size_t>(segments); ++j) {
        const auto at = [&](size_t a, size_t b) { return static_cast<uint16_t>(first + a * w + b); };
        AddQuad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
      }
  }
}

void MeshBuilder::AddSweep(const std::vector<Vec3>& centres, const std::vector<float>& radii, int segments) {
  const size_t n = centres.size();
  std::vector<uint16_t> rings;
  for (size_t i = 0; i < n; ++i) {
    // Inner rings face along the line between their two neighbours, end rings along their only
    // segment. The path needs at least two centres and a radius for each.
    const Vec3 along = (centres[std::min(i + 1, n - 1)] - centres[i > 0 ? i - 1 : 0]).Normalized();
    // Any direction not along the path serves as the rings' reference.
    const Vec3 ref = std::abs(along.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    // The rings' starting points line up along the path as long as every ring picks the same
    // reference.
    const Vec3 side = Cross(along, ref).Normalized(), up = Cross(side, along);
    rings.push_back(static_cast<uint16_t>(vertexCount()));
    for (int j = 0; j <= segments; ++j) {
      const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 out = side * std::cos(a) + up * std::sin(a);
      AddVertex(centres[i] + out * radii[i], out, static_cast<float>(j) / static_cast<float>(segments),
                static_cast<float>(i) / static_cast<float>(n - 1));
    }
  }
  const auto at = [&](size_t ring, int j) { return static_cast<uint16_t>(rings[ring] + j); };
  for (size_t i = 0; i + 1 < n; ++i)
    for (int j = 0; j < segments; ++j) AddQuad(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  for (size_t end : {size_t{0}, n - 1}) {
    const Vec3 dir = (centres[end == 0 ? 0 : n - 1] - centres[end == 0 ? 1 : n - 2]).Normalized();
    // The cap is a low cone reaching half a radius past the last centre, so a swept shape is
    // longer than its path: an end at y -0.5 with radius 0.3 has its tip at -0.65.
    const uint16_t tip = AddVertex(centres[end] + dir * radii[end] * 0.5f, dir, 0.5f, 0.5f);
    for (int j = 0; j < segments; ++j) AddTriangle(tip, at(end, j), at(end, j + 1));
  }
}

void MeshBuilder::AddBall(Vec3 centre, float radius, int segments) {
  std::vector<ProfilePoint> arc;
  for (int i = 0; i <= segments / 2; ++i) {
    // The arc climbs from the bottom pole to the top one, as AddLathe needs for outward normals.
    // Eight segments give five points, 45 degrees apart.
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(segments / 2);
    arc.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  AddLathe(centre, {arc}, segments);
}

void MeshBuilder::RestOnFloor(size_t from) {
  float lowest = 1;
  ForEachVertex(from, [&](MeshVertex& v) { lowest = std::min(lowest, v.position.y); });
  // Moves the vertices together so that the lowest sits at y = -0.5; one at -0.65 lifts them all
  // by 0.15. The search starts at 1, so some vertex must lie at or below that height.
  ForEachVertex(from, [&](MeshVertex& v) { v.position.y += -0.5f - lowest; });
}

void MeshBuilder::Flatten(size_t from, float k) {
  ForEachVertex(from, [k](MeshVertex& v) {
    v.position.z *= k;
    // Normals scale by the inverse of the positions' factor to stay square to the surface: at k =
    // 0.5, (0.71, 0, 0.71) becomes about (0.45, 0, 0.89). `k` must be positive, as zero would
    // divide by zero and a negative one would mirror the finished triangles.
    v.normal = Vec3{v.normal.x, v.normal.y, v.normal.z / k}.Normalized();
  });
}

std::vector<Vec3> EllipseArc(Vec3 centre, float rx, float ry, float fromDeg, float toDeg, int steps) {
  std::vector<Vec3> pts;
  // Both ends are included, so 18 steps give 19 points and a sweep along them needs 19 radii.
  // Going from 180 to 0 degrees passes over the top from left to right.
  for (int i = 0; i <= steps; ++i) {
    const float a =
        (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * kPi / 180;
    pts.push_back(centre + Vec3{rx * std::cos(a), ry * std::sin(a), 0});
  }
  return pts;
}

void MeshBuilder::ForEachVertex(size_t from, const std::function<void(MeshVertex&)>& f) {
  // The callback must not add vertices, since growth could move the one it holds. Changing a
  // position leaves its normal as it was.
  for (size_t i = from; i < data_.vertices.size(); ++i) f(data_.vertices[i]);
}

}  // namespace sw
