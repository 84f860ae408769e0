#include "presentation/CamFollowerScript.h"

#include <cmath>
#include <limits>

#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/Preferences.h"

namespace sw {

void CamFollowerScript::OnCreate() {
  Instance = this;
}

void CamFollowerScript::OnStart() {
  SceneObject& cam = object();
  if (target) {
    if (autoOffset) offset = target->position() - cam.position();
    cam.SetPosition(target->position() - offset);
  }
  startRot = cam.rotation();
  startPos = cam.position();
}

void CamFollowerScript::OnUpdate() {
  if (updateMode == UpdateMode::PerFrame) UpdateFunc();
}

void CamFollowerScript::OnFixedUpdate() {
  if (updateMode == UpdateMode::PerFixedStep) UpdateFunc();
}

void CamFollowerScript::OnLateUpdate() {
  if (updateMode == UpdateMode::AfterFrame) UpdateFunc();
}

void CamFollowerScript::UpdateFunc() {
  const Clock& clock = engine().clock();
  const float dt = updateMode == UpdateMode::PerFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
  if (focusMode)
    FocusStep(dt);
  else if (target)
    FollowStep(dt);
}

void CamFollowerScript::FocusStep(float dt) {
  if (focusCounter < 1 && !std::isfinite(focusStep)) {
    // A leg of zero length has no finite speed: it is finished at once, in
    // whichever direction it runs, so the camera never sees an infinite or
    // undefined clock.
    focusCounter = focusWay > 0 ? 1.0f : 0.0f;
  } else {
    focusCounter += dt * static_cast<float>(focusWay) * (focusCounter < 1 ? focusStep : 1.0f);
  }
  object().SetPosition(Lerp(fPos0, fPos1, Clamp01(focusCounter)));

  if (focusCounter <= 0 && focusWay < 0) focusMode = false;
  if (focusCounter > 1 && focus2 && focusWay > 0) {
    focus2 = false;
    FocusCam(nextFocus);
    postFocus = true;
  }
  if (focusCounter >= kHoldEnd && focusWay > 0) {
    focusWay = -1;
    if (postFocus) fPos0 = nextFocus0;
  }
}

void CamFollowerScript::FollowStep(float dt) {
  SceneObject& cam = object();
  const Vec3 p = target->position();
  Vec3 goal{camMode == CamMode::FixedX ? startPos.x : p.x - offset.x, p.y - offset.y, p.z - offset.z};
  if (closeCam) {
    const float ox = p.x < 0 ? -closeCamOffset.x : closeCamOffset.x;
    goal = {p.x - ox, p.y - closeCamOffset.y, p.z - closeCamOffset.z};
  }
  const Vec3 pos = cam.position();
  cam.SetPosition(pos + (goal - pos) * Clamp01(camFollowSpeed * dt));

  // A close-up camera without a look target has nothing to turn toward, so it
  // eases back to its start rotation like any other camera without one.
  if (lookTarget) {
    const Quat look = Quat::LookRotation(lookTarget->position() - cam.position(), Vec3::Up());
    cam.SetRotation(Nlerp(cam.rotation(), look, kLookTurnRate * dt));
  } else {
    cam.SetRotation(Nlerp(cam.rotation(), startRot, kStartTurnRate * dt));
  }
}

void CamFollowerScript::SetLeg(Vec3 from, Vec3 to) {
  fPos0 = from;
  fPos1 = to;
  const float length = Distance(from, to);
  focusStep = length > 0 ? kFocusSpeed / length : std::numeric_limits<float>::infinity();
}

// With reduced motion the camera stays where it is: no focus moves.
void CamFollowerScript::FocusCam(Vec3 focusPos) {
  if (engine().preferences().reducedMotion()) return;
  SetLeg(object().position(), focusPos - offset * kFocusOffsetShare);
  postFocus = false;
  focusMode = true;
  focusCounter = 0;
  focusWay = 1;
}

void CamFollowerScript::FocusCam2(Vec3 focusPos, Vec3 fpos2) {
  if (engine().preferences().reducedMotion()) return;
  SetLeg(object().position(), focusPos - offset * kFocusOffsetShare);
  nextFocus = fpos2;
  focusCounter = 0;
  focusWay = 1;
  focusMode = true;
  focus2 = true;
  nextFocus0 = fPos0;
}

}  // namespace sw
