#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/Mat4.h"
#include "render/MaterialLook.h"
#include "render/MeshShapes.h"

namespace sw {

class Renderer;

// The meshes that stay put (Renderer::isStatic: the shop's floor, walls and
// counter, the shelf units, the belt's frame) merged into one mesh per look
// in world space, so a frame draws them in a few draws. Only opaque meshes
// without a blend shape are handed in.
//
// The groups are built from what they are given and rebuilt whenever that
// differs from what they hold: another scene (a reload), meshes that came or
// went (a level switch), a place or a look that changed. A mesh that moved
// since the frame before is not merged while it moves: it is drawn on its
// own until it has stayed put for a frame.
class StaticBatch {
 public:
  struct Member {
    const Renderer* renderer = nullptr;
    const MeshShape* shape = nullptr;
    Mat4 model;
    Mat4 normal;  // turns its normals into world space
    MaterialLook look;
    bool operator==(const Member& o) const;
  };
  // One look's triangles, in world space; a look with more vertices than
  // 16-bit indices reach takes several groups.
  struct Group {
    MaterialLook look;
    MeshData mesh;
    Vec3 center;  // of a sphere holding the group
    float radius = 0;
    std::vector<const Renderer*> members;
  };

  // This frame's static meshes of scene number `scene`, seen through `view`
  // (the groups' triangles go from near to far as seen then, so a group
  // shades little that it covers itself). Those that moved since the frame
  // before leave `members` for `moving`. Answers whether the groups were
  // rebuilt.
  bool Update(std::vector<Member>& members, std::vector<Member>& moving, int scene, const Mat4& view);

  const std::vector<Group>& groups() const { return groups_; }
  // Counts the rebuilds: GPU copies of the groups follow it.
  uint64_t version() const { return version_; }

 private:
  void Rebuild(const Mat4& view);

  int scene_ = -1;
  std::vector<Member> held_;  // what the groups were built from, in the order given
  std::unordered_map<const Renderer*, Mat4> lastPlaces_;
  std::vector<Group> groups_;
  uint64_t version_ = 0;
};

}  // namespace sw
