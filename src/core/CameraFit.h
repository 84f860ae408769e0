#pragma once

#include "core/SceneComponent.h"

namespace sw {

// Keeps the shop in view on any screen shape. The layout is made for a
// portrait screen of `referenceAspect` (width over height); a wider screen
// keeps the vertical field of view and shows more at the sides, a narrower
// one widens the vertical field of view so the horizontal one never shrinks
// and the keyboard's outer keys stay on screen.
class CameraFit : public SceneComponent {
  SW_COMPONENT(CameraFit)
 public:
  float referenceAspect = 1080.0f / 1920.0f;
  float referenceFieldOfView = 62;  // vertical, degrees, at the reference aspect

  void Apply();

 protected:
  void OnEnable() override { Apply(); }
  void OnUpdate() override { Apply(); }
};

}  // namespace sw
