#pragma once

#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

class CameraFit;

// Hangs the shop's sign whole on screen, clear of the top bar and the
// shelves, on every screen shape: in the camera fit's wall band or in the
// strip over the framed content, whichever shows it larger, as large as
// that leaves room for (up to `maxScale` times its own size). It hangs on
// the plane `planeZ` in front of the wall, or nearer where the band looks
// down on the floor there, so that its board stays above `floorY`. It
// follows the fitted pose, not the camera's current one, so an opening
// flight or a swipe does not drag it along. The sign (`sign`, with `board`
// the part that must show whole, `width` by `height` scene units at scale
// 1) may belong to a shop shared by several levels: each level's camera
// hangs it again while its level plays.
//
// Finished products gather in the same band: while a combo's products fly
// there (MakeRoom), the sign draws up out of the screen's top and comes
// back down once they are gone, so they never cover it.
class ShopSign : public SceneComponent {
  SW_COMPONENT(ShopSign)
 public:
  Ref<SceneObject> sign;
  Ref<SceneObject> board;
  Ref<CameraFit> fit;
  float planeZ = 8.2f;
  float floorY = -0.7f;
  float width = 5.2f, height = 1.2f;
  float maxScale = 1.15f;
  // World points the sign keeps clear of on screen (the corners of shelves
  // a swipe brings into view beside the framed ones): a band they reach into
  // ends where they begin.
  std::vector<Vec3> clearOf;

  // Seconds the sign takes to draw up and to come back down.
  static constexpr float kRiseTime = 0.2f;
  static constexpr float kDropTime = 0.3f;

  // Hangs the sign at once for the last fit.
  void Place();
  // Keeps the sign drawn up for `seconds` from now (game time), counting its
  // rise, then lets it come back down.
  void MakeRoom(float seconds);
  // How far the sign is drawn up: 0 hanging in its place, 1 out of sight.
  float drawnUp() const { return drawnUp_; }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Hang();

  int placedFits_ = -1;
  Vec3 hungAt_;
  // How far up, in world units, takes the board past the screen's top.
  float rise_ = 0;
  float drawnUp_ = 0;
  double roomUntil_ = -1;
};

}  // namespace sw
