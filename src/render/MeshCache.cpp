/*
 * Copies mesh data into GPU buffers once per shape and hands out the resulting handles. MeshCache
 * uploads on the first Get, returns the stored mesh afterwards and frees them all when destroyed,
 * so both need a current GL context.
 */
#include "render/MeshCache.h"

#include <cstddef>

namespace sw {

GpuMesh UploadMesh(const MeshData& data) {
  GpuMesh m;
  m.hasBlendShape = data.hasBlendShape;
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
  // The vertex array records this binding, so it must still be bound here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
               data.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  const auto attrib = [&](GLuint index, GLint count, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attrib(0, 3, offsetof(MeshVertex, position));
  attrib(1, 3, offsetof(MeshVertex, normal));
  // Two floats starting at u: v has to stay right behind it in MeshVertex.
  attrib(2, 2, offsetof(MeshVertex, u));
  attrib(3, 3, offsetof(MeshVertex, shapeDelta));
  glBindVertexArray(0);
  return m;
}

void ReleaseMesh(GpuMesh& m) {
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  // Zeroed handles make a second release harmless.
  m = GpuMesh{};
}

MeshCache::~MeshCache() {
  for (auto& [shape, m] : meshes_) ReleaseMesh(m);
}

const GpuMesh& MeshCache::Get(const MeshShape& shape) {
  // The key is the shape's address, so later changes to its data are not uploaded, and a shape
  // must keep its address while cached.
  auto it = meshes_.find(&shape);
  if (it != meshes_.end()) return it->second;
  return meshes_.emplace(&shape, UploadMesh(shape.data)).first->second;
}

}  // namespace sw
