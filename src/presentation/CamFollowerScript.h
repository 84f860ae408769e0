#pragma once

#include <cstdint>

#include "core/Quat.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/SceneObject.h"
#include "core/Vec3.h"

namespace sw {

// Keeps the camera at a fixed offset from a target, easing toward it every
// step, and flies focus moves: out to a point of interest, a short hold there
// and back (optionally by way of a second point).
class CamFollowerScript : public SceneComponent {
  SW_COMPONENT(CamFollowerScript)
 public:
  enum class CamMode : int32_t { NoLimit = 0, FixedX = 1, Limited = 2 };
  enum class UpdateMode : int32_t { PerFrame = 0, PerFixedStep = 1, AfterFrame = 2 };

  Ref<SceneObject> target;
  static inline Ref<CamFollowerScript> Instance;
  bool autoOffset = true;
  // Target position minus camera position.
  Vec3 offset;
  float camFollowSpeed = 3;
  Vec3 startPos;
  CamMode camMode = CamMode::NoLimit;
  bool focus2 = false;
  Vec3 nextFocus;
  // Where a two-stage focus returns to.
  Vec3 nextFocus0;
  bool postFocus = false;
  Quat startRot;
  bool closeCam = false;
  // Its x is mirrored for targets left of x = 0.
  Vec3 closeCamOffset;
  UpdateMode updateMode = UpdateMode::PerFrame;
  Ref<SceneObject> lookTarget;
  Vec3 fPos0;
  Vec3 fPos1;
  bool focusMode = false;
  // 0 to 1 along the leg, up to 1.5 while holding at its end.
  float focusCounter = 0;
  // +1 going out, -1 coming back.
  int focusWay = 1;
  // 10 over the leg's length; infinite for a leg of zero length.
  float focusStep = 1;

  // Units per second a focus leg is flown at.
  static constexpr float kFocusSpeed = 10;
  // The clock value at which the hold at a focus point ends.
  static constexpr float kHoldEnd = 1.5f;
  // The share of `offset` a focus point is viewed from.
  static constexpr float kFocusOffsetShare = 0.75f;
  static constexpr float kLookTurnRate = 3;
  static constexpr float kStartTurnRate = 5;

  // Flies to `focusPos` (less three quarters of `offset`), holds and flies back.
  void FocusCam(Vec3 focusPos);
  // Flies to `focusPos`, on to `fpos2`, holds, and flies back to where the
  // camera was when this was called.
  void FocusCam2(Vec3 focusPos, Vec3 fpos2);
  // One focus or follow step, with the step time of the lifecycle call that
  // `updateMode` chooses.
  void UpdateFunc();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnLateUpdate() override;

 private:
  void FocusStep(float dt);
  void FollowStep(float dt);
  void SetLeg(Vec3 from, Vec3 to);
};

}  // namespace sw
