#pragma once

#include <unordered_map>

#include "render/GL.h"
#include "render/MeshShapes.h"

namespace sw {

// A mesh uploaded to the GPU.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool hasBlendShape = false;
};

// Uploads indexed triangles into buffers of their own; Release frees them.
GpuMesh UploadMesh(const MeshData& data);
void ReleaseMesh(GpuMesh& mesh);

// Uploads each mesh shape the first time it is drawn.
class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  const GpuMesh& Get(const MeshShape& shape);

 private:
  std::unordered_map<const MeshShape*, GpuMesh> meshes_;
};

}  // namespace sw
