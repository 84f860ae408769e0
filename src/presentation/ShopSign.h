#pragma once

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

class CameraFit;

// Hangs the shop's sign in the wall band of the camera's fit, whole and clear
// of the top bar and the shelves on every screen shape: on the wall plane
// `planeZ`, as large as the band leaves room for, up to its own size. It
// follows the fitted pose, not the camera's current one, so an opening
// flight or a swipe does not drag it along. The sign (`sign`, `width` by
// `height` scene units at scale 1) may belong to the shop shared by several
// levels: each level's camera places it again while its level plays.
class ShopSign : public SceneComponent {
  SW_COMPONENT(ShopSign)
 public:
  Ref<SceneObject> sign;
  Ref<CameraFit> fit;
  float planeZ = 8.2f;
  float width = 5.2f, height = 1.2f;
  // The sign at its largest: this many times its own size.
  float maxScale = 1.15f;

  // Hangs the sign at once for the last fit.
  void Place();

 protected:
  void OnEnable() override { placedFits_ = -1; }
  void OnUpdate() override;

 private:
  int placedFits_ = -1;
};

}  // namespace sw
