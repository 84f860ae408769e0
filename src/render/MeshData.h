#pragma once

#include <cstdint>
#include <vector>

#include "core/Vec3.h"

namespace sw {

// One vertex as uploaded: position, normal, texture coordinate and the
// position offset of blend shape 0 at full weight (zero for meshes without one).
struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  float u = 0, v = 0;
  Vec3 shapeDelta;
};

// Indexed triangles. Every triangle is wound so that (b - a) x (c - a)
// points out of the surface.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
  bool hasBlendShape = false;

  size_t triangleCount() const { return indices.size() / 3; }
  // Axis-aligned bounds of the rest shape; zero when empty.
  void Bounds(Vec3& min, Vec3& max) const;
};

}  // namespace sw
