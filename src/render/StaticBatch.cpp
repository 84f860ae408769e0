/*
 * Sorts a frame's static meshes into those that stayed put and those that moved, and merges the
 * former into world-space groups. Update compares the resting set with what the groups were built
 * from and calls Rebuild only on a difference. A mesh that starts to move therefore costs one
 * rebuild when it leaves and another when it returns, with none needed for it in between.
 */
#include "render/StaticBatch.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include "core/StableSort.h"

namespace sw {

namespace {

// Compares bits, with no tolerance: the smallest drift counts as a move, and so does 0 turning
// into -0.
bool SamePlace(const Mat4& a, const Mat4& b) {
  return std::memcmp(a.m, b.m, sizeof a.m) == 0;
}

constexpr size_t kMostVertices = size_t{std::numeric_limits<uint16_t>::max()} + 1;

}  // namespace

bool StaticBatch::Member::operator==(const Member& o) const {
  return renderer == o.renderer && shape == o.shape && SamePlace(model, o.model) && look == o.look;
}

bool StaticBatch::Update(std::vector<Member>& members, std::vector<Member>& moving, int scene,
                         const Mat4& view) {
  // Another scene's renderers are new ones, whatever their addresses.
  if (scene != scene_) lastPlaces_.clear();
  // Taken before the partition, so the places of moving meshes are remembered too; without them a
  // moving mesh would look new next frame and be merged.
  std::unordered_map<const Renderer*, Mat4> places;
  places.reserve(members.size());
  for (const Member& m : members) places.emplace(m.renderer, m.model);
  // Stable, because held_ is compared in order. A mesh without a last place counts as resting, so
  // a new scene is merged at once.
  const auto stays = std::stable_partition(members.begin(), members.end(), [this](const Member& m) {
    const auto last = lastPlaces_.find(m.renderer);
    return last == lastPlaces_.end() || SamePlace(last->second, m.model);
  });
  moving.assign(std::make_move_iterator(stays), std::make_move_iterator(members.end()));
  members.erase(stays, members.end());
  lastPlaces_ = std::move(places);
  if (scene == scene_ && members == held_) return false;
  scene_ = scene;
  held_ = members;
  Rebuild(view);
  ++version_;
  return true;
}

void StaticBatch::Rebuild(const Mat4& view) {
  groups_.clear();
  std::vector<const Member*> order;
  order.reserve(held_.size());
  for (const Member& m : held_) order.push_back(&m);
  // A model's translation is its object's position.
  const auto depth = [&view](const Member* m) {
    return view.TransformPoint({m->model.m[12], m->model.m[13], m->model.m[14]}).z;
  };
  // The view only sets the order during a rebuild; a camera that moves alone starts none.
  StableSort(order.begin(), order.end(),
             [&depth](const Member* a, const Member* b) { return depth(a) < depth(b); });
  for (const Member* m : order) {
    const MeshData& data = m->shape->data;
    auto g = std::find_if(groups_.rbegin(), groups_.rend(),
                          [m](const Group& group) { return group.look == m->look; });
    // With 65000 vertices in the group, a shape of 600 opens a new one, since 65600 exceeds 65536;
    // this keeps base + k within 16 bits.
    if (g == groups_.rend() || g->mesh.vertices.size() + data.vertices.size() > kMostVertices) {
      groups_.push_back({m->look, {}, {}, 0, {}});
      g = groups_.rbegin();
    }
    MeshData& mesh = g->mesh;
    const auto base = static_cast<uint16_t>(mesh.vertices.size());
    for (const MeshVertex& v : data.vertices) {
      MeshVertex w;
      w.position = m->model.TransformPoint(v.position);
      w.normal = m->normal.TransformDirection(v.normal).Normalized();
      w.u = v.u;
      w.v = v.v;
      mesh.vertices.push_back(w);
    }
    // A mirroring place turns the winding over; the triangles keep facing out.
    const bool mirrored = m->model.Determinant3() < 0;
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
      const uint16_t a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
      // Mirrored, the corners 0, 1, 2 are stored as 0, 2, 1.
      for (uint16_t k : {a, mirrored ? c : b, mirrored ? b : c})
        mesh.indices.push_back(static_cast<uint16_t>(base + k));
    }
    g->members.push_back(m->renderer);
  }
  for (Group& group : groups_) {
    Vec3 lo, hi;
    group.mesh.Bounds(lo, hi);
    group.center = (lo + hi) * 0.5f;
    group.radius = (hi - lo).Length() * 0.5f;
  }
}

}  // namespace sw
