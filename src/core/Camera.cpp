#include "core/Camera.h"

#include <cmath>

#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/SceneObject.h"

namespace sw {
namespace {
// Depth below which a point counts as lying in the camera's own plane; it is
// projected as if a hair in front so the answer stays finite.
constexpr float kMinDepth = 1e-6f;
}  // namespace

float Camera::screenWidth() const {
  return static_cast<float>(targetTexture ? targetTexture->width : engine().screenWidth());
}
float Camera::screenHeight() const {
  return static_cast<float>(targetTexture ? targetTexture->height : engine().screenHeight());
}
float Camera::aspect() const {
  return screenWidth() / screenHeight();
}

// View space: x right, y up, z the depth along the view direction. A point at
// depth z on the screen's edge lies z * tan(fov / 2) above the view axis.
Camera::Projection Camera::projection() const {
  const SceneObject& o = object();
  Projection p;
  p.inverseRotation_ = o.rotation().Inverse();
  p.position_ = o.position();
  p.tanHalf_ = std::tan(fieldOfView * 0.5f * kDegToRad);
  p.aspect_ = aspect();
  p.width_ = screenWidth();
  p.height_ = screenHeight();
  return p;
}

Vec3 Camera::Projection::ToScreen(Vec3 world) const {
  const Vec3 v = inverseRotation_ * (world - position_);
  float depth = v.z;
  if (std::fabs(depth) < kMinDepth) depth = depth < 0 ? -kMinDepth : kMinDepth;
  const float ndcX = v.x / (depth * tanHalf_ * aspect_);
  const float ndcY = v.y / (depth * tanHalf_);
  return {(ndcX + 1) * 0.5f * width_, (ndcY + 1) * 0.5f * height_, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  return projection().ToScreen(world);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const SceneObject& o = object();
  const float tanHalf = std::tan(fieldOfView * 0.5f * kDegToRad);
  const float ndcX = screen.x / screenWidth() * 2 - 1;
  const float ndcY = screen.y / screenHeight() * 2 - 1;
  const Vec3 v{ndcX * screen.z * tanHalf * aspect(), ndcY * screen.z * tanHalf, screen.z};
  return o.position() + o.rotation() * v;
}

// The ray starts on the near plane, where drawing starts: nothing between the
// camera and its near plane can be seen, so nothing there can be touched.
Ray Camera::ScreenPointToRay(Vec3 screen) const {
  const Vec3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClip});
  return {onNear, (onNear - object().position()).Normalized()};
}

}  // namespace sw
