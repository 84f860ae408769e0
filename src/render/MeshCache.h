#pragma once

#include <string>
#include <unordered_map>

#include "render/GL.h"

namespace sw {

class Log;

// A mesh kind uploaded to the GPU.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool hasBlendShape = false;
  float boundingRadius = 0.87f;  // of the rest shape, about the origin
};

// Builds and uploads each mesh kind the first time a renderer asks for it.
// An unknown kind is drawn as a box and logged once.
class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  const GpuMesh& Get(const std::string& kind, Log& log);

 private:
  std::unordered_map<std::string, GpuMesh> meshes_;
};

}  // namespace sw
