/*
 * Gathers the mesh draws of one view, leaving out meshes outside the frustum, and sorts them for
 * drawing. Begin resets the list and stores the view, Add is then called per renderer, and Finish
 * must come last because it settles the static meshes and the order. Add either queues a draw at
 * once or, when merging, sets an opaque static mesh aside for the batch. The draws and set-aside
 * members hold pointers to renderers and cached shapes, so those must outlive the list's use.
 */
#include "render/MeshList.h"

#include <algorithm>
#include <cmath>

#include "core/MathUtil.h"
#include "core/Renderer.h"
#include "core/SceneObject.h"
#include "core/StableSort.h"
#include "render/MaterialLook.h"

namespace sw {

namespace {

// Whether a sphere in view space lies entirely outside the view volume.
bool OutsideFrustum(Vec3 center, float radius, float tanHalf, float aspect, float nearClip, float farClip) {
  // View space looks along +z here, so z is compared with the clip distances directly.
  if (center.z + radius < nearClip || center.z - radius > farClip) return true;
  const float tx = tanHalf * aspect, ty = tanHalf;
  // Signed distance from the centre to the nearer side plane, positive outside. With tx = 1, a
  // centre at x = 5, z = 3 gives (5 - 3) / 1.414 = 1.41, so a radius of 1 is outside.
  if ((std::fabs(center.x) - center.z * tx) / std::sqrt(1 + tx * tx) > radius) return true;
  if ((std::fabs(center.y) - center.z * ty) / std::sqrt(1 + ty * ty) > radius) return true;
  return false;
}

// The largest stretch of a model matrix's axes: a mesh's radius grows by it.
float LargestScale(const Mat4& m) {
  float most = 0;
  for (int c = 0; c < 3; ++c)
    most = std::max(most, std::sqrt(m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
                                    m.m[c * 4 + 2] * m.m[c * 4 + 2]));
  return most;
}

}  // namespace

void MeshList::Begin(const CameraMatrices& camera, float aspect, bool merge, int scene, Log& log) {
  camera_ = camera;
  tanHalf_ = std::tan(camera.fovDegrees * 0.5f * kDegToRad);
  aspect_ = aspect;
  merge_ = merge;
  scene_ = scene;
  log_ = &log;
  draws_.clear();
  members_.clear();
  culled_ = merged_ = 0;
}

void MeshList::Add(const SceneObject& o, const Renderer& r) {
  const Vec3 scale = o.lossyScale();
  // A flattened object has no inverse scale, and the normal matrix below would divide by zero.
  if (scale.x == 0 || scale.y == 0 || scale.z == 0) return;
  const MeshShape& shape = shapes_.Get(r.mesh, *log_);
  const Quat rotation = o.rotation();
  const Mat4 model = Mat4::Trs(o.position(), rotation, scale);
  // Inverse scale under the same rotation keeps normals perpendicular to surfaces that are
  // stretched unevenly.
  const Mat4 normal = Mat4::Trs({}, rotation, {1 / scale.x, 1 / scale.y, 1 / scale.z});
  MaterialLook look = MaterialLook::Of(r.material.get());
  // Transparent meshes stay out of groups because each needs its own place in the far-to-near
  // order.
  if (merge_ && r.isStatic && !look.transparent && !shape.data.hasBlendShape) {
    members_.push_back({&r, &shape, model, normal, std::move(look)});
    return;
  }
  Queue(r, shape, model, normal, look.transparent);
}

void MeshList::Queue(const Renderer& r, const MeshShape& shape, const Mat4& model, const Mat4& normal,
                     bool transparent) {
  const Vec3 center = camera_.view.TransformPoint({model.m[12], model.m[13], model.m[14]});
  const float radius = shape.boundingRadius * LargestScale(model);
  if (OutsideFrustum(center, radius, tanHalf_, aspect_, camera_.nearClip, camera_.farClip)) {
    ++culled_;
    return;
  }
  MeshDraw draw;
  draw.renderer = &r;
  draw.shape = &shape;
  draw.model = model;
  draw.normal = normal;
  draw.depth = transparent ? center.z : center.z + radius;
  draw.transparent = transparent;
  // An odd number of negative scale axes makes the determinant negative and reverses the
  // triangles' winding.
  draw.mirrored = model.Determinant3() < 0;
  draws_.push_back(draw);
}

void MeshList::Finish() {
  if (merge_) {
    batch_.Update(members_, moving_, scene_, camera_.view);
    // Add let only opaque meshes into members_, so passing false for transparent holds for those
    // handed back here.
    for (const StaticBatch::Member& m : moving_) Queue(*m.renderer, *m.shape, m.model, m.normal, false);
    const auto& groups = batch_.groups();
    for (size_t g = 0; g < groups.size(); ++g) {
      const Vec3 center = camera_.view.TransformPoint(groups[g].center);
      if (OutsideFrustum(center, groups[g].radius, tanHalf_, aspect_, camera_.nearClip, camera_.farClip)) {
        ++culled_;
        continue;
      }
      MeshDraw draw;
      draw.group = g;
      draw.depth = center.z + groups[g].radius;
      draws_.push_back(draw);
      merged_ += static_cast<int>(groups[g].members.size());
    }
  }
  // Opaque depths 9 and 4 with transparent depths 3 and 8 come out as 4, 9, 8, 3. Equal keys
  // compare false both ways, so the stable sort leaves them in the order they were queued.
  StableSort(draws_.begin(), draws_.end(), [](const MeshDraw& a, const MeshDraw& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    return a.transparent ? a.depth > b.depth : a.depth < b.depth;
  });
}

}  // namespace sw
