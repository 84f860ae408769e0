/*
 * For turns a camera's pose and lens into view and projection matrices; WorldToScreen uses their
 * product for pixels and the view matrix alone for depth.
 */
#include "render/CameraMatrices.h"

#include <algorithm>

#include "core/Camera.h"
#include "core/SceneObject.h"

namespace sw {

CameraMatrices CameraMatrices::For(const Camera& camera, float viewportWidth, float viewportHeight) {
  const SceneObject& o = camera.object();
  CameraMatrices c;
  c.position = o.position();
  const Quat rotation = o.rotation();
  c.forward = rotation * Vec3::Forward();
  c.view = Mat4::InverseRigid(c.position, rotation);
  // The floor of 1 keeps a viewport of zero height from dividing by zero.
  const float aspect = viewportWidth / std::max(1.0f, viewportHeight);
  c.projection = Mat4::Perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
  c.viewProjection = c.projection * c.view;
  c.fovDegrees = camera.fieldOfView;
  c.nearClip = camera.nearClip;
  c.farClip = camera.farClip;
  return c;
}

Vec3 CameraMatrices::WorldToScreen(Vec3 world, float viewportWidth, float viewportHeight) const {
  float w;
  const Vec3 clip = viewProjection.TransformPoint(world, w);
  const float depth = view.TransformPoint(world).z;
  if (w == 0) return {0, 0, depth};
  // Maps -1..1 to the viewport: x/w = 0.5 at width 800 gives pixel 600.
  return {(clip.x / w * 0.5f + 0.5f) * viewportWidth, (clip.y / w * 0.5f + 0.5f) * viewportHeight, depth};
}

}  // namespace sw
