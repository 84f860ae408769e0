#pragma once

#include <vector>

#include "core/Quat.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// Frames the shop on any screen shape. The scene names the world points that
// must be seen (`framePoints`: the shelves, the print station, the keyboard).
// The camera keeps looking straight ahead, without yaw or roll, and takes the
// pitch and place that show those points as large as possible inside the
// stage: the screen less a strip at the top for the interface's top bar and
// the banner band under it, and small margins. Of the pitches from
// `minPitch` to `maxPitch` the one filling the stage best wins, the nearer
// to `preferredPitch` on a near tie, so tall screens look down on the
// keyboard more steeply and wide ones see the shelves more from the front.
// Spare height goes above the content, into the wall band; spare width is
// shared by both sides. The fit is redone when the screen size changes.
//
// A landscape screen frames `wideFramePoints` instead when the scene gives
// them: the shop arranged for the width. Their first `wideRisingPoints` (the
// shelves standing on the left) may rise up to the top bar; the others keep
// below the banner band.
//
// The wall band is where banners show and finished products gather: on a
// portrait screen the strip between the content's top and the top bar; on a
// landscape one with its own arrangement the wall above the points that may
// not rise, right of those that may (without rising points, the strip
// above the content); on a landscape screen without one, the free wall
// left of the content, in the screen's upper half (no strip is kept free
// above the content there).
class CameraFit : public SceneComponent {
  SW_COMPONENT(CameraFit)
 public:
  std::vector<Vec3> framePoints;
  std::vector<Vec3> wideFramePoints;
  size_t wideRisingPoints = 0;
  float minPitch = 40;
  float maxPitch = 62;
  float preferredPitch = 47.5f;
  // The least pitch on a landscape screen with its own arrangement, when
  // above minPitch: steep enough that the keys stand clear of what is
  // behind them.
  float wideMinPitch = 0;
  // Reference pixels of the interface (see InterfaceScale) kept free of the
  // stage: the top bar (portrait and landscape), the band under it that
  // banners and flights use at the least, and the margins at the other edges.
  float topBarReserve = 0;
  float topBarReserveWide = 0;
  float bannerReserve = 0;
  float bannerReserveWide = 0;
  float bottomMargin = 0;
  float sideMargin = 0;

  void Apply();

  struct Band {
    float left = 0, bottom = 0, right = 0, top = 0;
  };
  // Screen pixels (origin bottom-left) after the last fit: the top of the
  // frame points' projection, the bottom of the top bar, and the wall band.
  float contentTop() const { return contentTop_; }
  // The points framed on this screen's shape.
  const std::vector<Vec3>& shownPoints() const;
  float topBarBottom() const { return topBarBottom_; }
  const Band& wallBand() const { return band_; }
  // Where a banner shows and where finished products gather: the wall band,
  // but on a landscape screen with its own arrangement the banner takes the
  // wall over the rising points (the shelves), or where they rise too high
  // for it, the left part of the wall band, and the products gather right
  // of it.
  const Band& bannerBand() const { return bannerBand_; }
  const Band& gatherBand() const { return gatherBand_; }
  static constexpr float kSharedBannerPart = 0.42f;
  float pitch() const { return pitch_; }
  // The camera's pose after the last fit, whatever moved it since (an
  // opening flight, a swipe), and how many fits there have been.
  Vec3 fittedPosition() const { return fittedPosition_; }
  const Quat& fittedRotation() const { return fittedRotation_; }
  int fits() const { return fits_; }

 protected:
  void OnEnable() override { Apply(); }
  void OnUpdate() override { Apply(); }

 private:
  void Fit();

  int fittedWidth_ = 0, fittedHeight_ = 0;
  size_t fittedPoints_ = 0;
  float contentTop_ = 0, topBarBottom_ = 0, pitch_ = 0;
  Vec3 fittedPosition_;
  Quat fittedRotation_;
  int fits_ = 0;
  Band band_;
  Band bannerBand_;
  Band gatherBand_;
};

}  // namespace sw
