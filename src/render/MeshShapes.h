#pragma once

#include <string>
#include <unordered_map>

#include "render/MeshData.h"

namespace sw {

class Log;

// A mesh kind's geometry as the renderer keeps it: what the GPU draws, the
// triangles a merged batch copies, and the radius of a sphere about the
// origin that holds its rest and pressed shapes (for culling).
struct MeshShape {
  MeshData data;
  float boundingRadius = 0;
};

// Builds each mesh kind the first time it is asked for. An unknown kind is a
// box, logged once. References stay valid for the cache's life.
class MeshShapes {
 public:
  const MeshShape& Get(const std::string& kind, Log& log);

 private:
  std::unordered_map<std::string, MeshShape> shapes_;
};

}  // namespace sw
