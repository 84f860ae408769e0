#pragma once

#include <cstdint>

#include "core/Quat.h"
#include "core/Ray.h"
#include "core/RenderTexture.h"
#include "core/Rgba.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// Perspective camera looking along its object's +z. Screen points are pixels
// with the origin at the bottom-left; their z is the depth in front of the
// camera, in scene units along its view direction. A camera with a target
// texture draws into it instead of the screen, and its pixels are the
// texture's.
class Camera : public SceneComponent {
  SW_COMPONENT(Camera)
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Rgba background{0.1f, 0.1f, 0.12f, 1};
  RenderTextureRef targetTexture;
  // The layers it draws (Layers::Bit of each).
  uint32_t cullingMask = ~0u;

  float aspect() const;
  float screenWidth() const;
  float screenHeight() const;

  // WorldToScreenPoint with the camera's pose and lens taken once: for code
  // that projects many points in one frame (the result is the same).
  class Projection {
   public:
    Vec3 ToScreen(Vec3 world) const;

   private:
    friend class Camera;
    Quat inverseRotation_;
    Vec3 position_;
    float tanHalf_ = 1, aspect_ = 1, width_ = 1, height_ = 1;
  };
  Projection projection() const;

  Ray ScreenPointToRay(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
};

}  // namespace sw
