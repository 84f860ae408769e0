#include "render/MeshCache.h"

#include <algorithm>
#include <cstddef>

#include "core/Log.h"
#include "render/MeshLibrary.h"

namespace sw {

MeshCache::~MeshCache() {
  for (auto& [kind, m] : meshes_) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  }
}

const GpuMesh& MeshCache::Get(const std::string& kind, Log& log) {
  auto it = meshes_.find(kind);
  if (it != meshes_.end()) return it->second;
  bool known = true;
  const MeshData data = MeshLibrary::Build(kind, &known);
  if (!known) log.Line("Renderer: unknown mesh kind \"" + kind + "\", drawn as a box");

  GpuMesh m;
  m.hasBlendShape = data.hasBlendShape;
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  float radius = 0;
  for (const MeshVertex& v : data.vertices)
    radius = std::max({radius, v.position.Length(), (v.position + v.shapeDelta).Length()});
  m.boundingRadius = radius;

  glGenVertexArrays(1, &m.vao);
  glBindVertexArray(m.vao);
  glGenBuffers(1, &m.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &m.ibo);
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
  attrib(2, 2, offsetof(MeshVertex, u));
  attrib(3, 3, offsetof(MeshVertex, shapeDelta));
  glBindVertexArray(0);
  return meshes_.emplace(kind, m).first->second;
}

}  // namespace sw
