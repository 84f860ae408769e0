/*
 * Caches each mesh kind's geometry under the name asked for, unknown names included, so their
 * warning is not repeated.
 */
#include "render/MeshShapes.h"

#include <algorithm>

#include "core/Log.h"
#include "render/MeshLibrary.h"

namespace sw {

const MeshShape& MeshShapes::Get(const std::string& kind, Log& log) {
  auto it = shapes_.find(kind);
  if (it != shapes_.end()) return it->second;
  bool known = true;
  MeshShape shape;
  shape.data = MeshLibrary::Build(kind, &known);
  if (!known) log.Line("Renderer: unknown mesh kind \"" + kind + "\", drawn as a box");
  // A partly pressed vertex lies between its two end positions, so the larger length bounds it
  // too.
  for (const MeshVertex& v : shape.data.vertices)
    shape.boundingRadius =
        std::max({shape.boundingRadius, v.position.Length(), (v.position + v.shapeDelta).Length()});
  return shapes_.emplace(kind, std::move(shape)).first->second;
}

}  // namespace sw
