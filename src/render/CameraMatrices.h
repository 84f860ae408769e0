#pragma once

#include "render/Mat4.h"

namespace sw {

class Camera;

// The GL matrices of a scene camera for a viewport of the given pixel size.
// They match Camera's own projections (WorldToScreenPoint, ScreenPointToRay),
// so what is drawn under the pointer is what a ray through it hits.
struct CameraMatrices {
  Mat4 view;
  Mat4 projection;
  Mat4 viewProjection;
  Vec3 position;
  Vec3 forward;
  float fovDegrees = 60;
  float nearClip = 0.3f;
  float farClip = 1000;

  static CameraMatrices For(const Camera& camera, float viewportWidth, float viewportHeight);
  // Pixels (origin bottom-left) of a world point; z is the view depth.
  Vec3 WorldToScreen(Vec3 world, float viewportWidth, float viewportHeight) const;
};

}  // namespace sw
