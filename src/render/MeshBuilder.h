#pragma once

#include <functional>
#include <vector>

#include "render/MeshData.h"

namespace sw {

// A point of a lathe profile: distance from the y axis and height.
struct ProfilePoint {
  float r = 0, y = 0;
};

// Assembles procedural meshes out of simple parts.
class MeshBuilder {
 public:
  uint16_t AddVertex(Vec3 position, Vec3 normal, float u, float v);
  // Adds a triangle wound so that its face normal agrees with the mean of its
  // vertex normals; triangles without area are dropped.
  void AddTriangle(uint16_t a, uint16_t b, uint16_t c);
  // Two triangles a-b-c and a-c-d.
  void AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d);
  // A flat quad with its own normal, corners in order around the rim.
  void AddFlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
  void AddFlatTriangle(Vec3 a, Vec3 b, Vec3 c);

  // Axis-aligned box with a separate normal and 0..1 texture square per face.
  void AddBox(Vec3 center, Vec3 size);
  // Box whose edges are rounded with `radius` in `segments` steps.
  void AddRoundedBox(Vec3 center, Vec3 size, float radius, int segments);
  // Surface of revolution about the vertical axis through `center`. Each
  // strip is a smooth polyline traced from the bottom up (outward normal on
  // its right-hand side as r grows to the right); strips meet at sharp edges.
  void AddLathe(Vec3 center, const std::vector<std::vector<ProfilePoint>>& strips, int segments);
  // A tube of circles of `radii` swept along `centres`, its ends closed: each
  // ring lies across the path's direction there (a bent tube).
  void AddSweep(const std::vector<Vec3>& centres, const std::vector<float>& radii, int segments);
  void AddBall(Vec3 centre, float radius, int segments);
  // Moves every vertex since `from` so that their lowest point rests on y = -0.5.
  void RestOnFloor(size_t from);
  // Presses every vertex since `from` flat front to back by `k`.
  void Flatten(size_t from, float k);

  // Runs `f` on every vertex added since vertex index `from`.
  void ForEachVertex(size_t from, const std::function<void(MeshVertex&)>& f);
  size_t vertexCount() const { return data_.vertices.size(); }

  MeshData Take() { return std::move(data_); }

 private:
  MeshData data_;
};

// Points on an ellipse around `centre` in the xy plane, from `fromDeg` to
// `toDeg` in `steps` steps (both ends included).
std::vector<Vec3> EllipseArc(Vec3 centre, float rx, float ry, float fromDeg, float toDeg, int steps);

}  // namespace sw
