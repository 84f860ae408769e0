/*
 * Moves a pointing hand through its mode's gesture until a long enough hold or other code ends it.
 * OnStart picks the camera and works out the end points of the screen-wide modes; OnUpdate waits
 * out the delays, then lets Move place the hand. Sweeps and the held tap take their phase from
 * CyclePhase, while one-way swipes count progress in moveCounter and pause between runs.
 * PlaceImage draws the image with its fingertip on the hand's projected position.
 */
#include "presentation/TutorialHandScript.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/HandSprite.h"
#include "core/InterfaceScale.h"
#include "core/MathUtil.h"
#include "core/Operations.h"
#include "core/Quat.h"
#include "core/Scene.h"
#include "core/TrailRenderer.h"

namespace sw {

void TutorialHandScript::OnEnable() {
  activeInstance = this;
  if (image) image->object().SetActive(true);
}

void TutorialHandScript::OnDisable() {
  if (image) image->object().SetActive(false);
}

// Undoes the shift PlaceImage applies: the image's position plus the fingertip's share of its size
// gives back the pixel pointed at. Without an image the result is a default vector.
Vec3 TutorialHandScript::Fingertip() const {
  if (!image) return {};
  const Vec3 at = image->object().position(), size = image->size;
  return {at.x + HandSprite::kFingertipX * size.x, at.y + HandSprite::kFingertipY * size.y, 0};
}

void TutorialHandScript::PlaceImage() {
  if (!image || !mainCam) return;
  const Vec3 tip = mainCam->WorldToScreenPoint(object().position());
  const float w = static_cast<float>(engine().screenWidth()), h = static_cast<float>(engine().screenHeight());
  float size = HandSprite::kSize * kHandShare * InterfaceScale(w, h);
  // The on-screen length of `reach` units from p0 toward negative z caps the size, so the hand
  // shrinks with a distant target. The cap never enlarges it.
  if (reach > 0 && p0) {
    const Vec3 at = mainCam->WorldToScreenPoint(p0->position());
    const Vec3 front = mainCam->WorldToScreenPoint(p0->position() - Vec3{0, 0, reach});
    size = std::min(size, std::hypot(front.x - at.x, front.y - at.y) / HandSprite::kBelowTip);
  }
  // The press shrinks the size before the image is shifted, so the fingertip stays on its pixel
  // while the hand gets smaller.
  size = HandSprite::SizeAbove(tip.y, size, 0) * (1 - kTapShrink * press_);
  image->size = {size, size, 0};
  image->object().SetPosition(
      {tip.x - HandSprite::kFingertipX * size, tip.y - HandSprite::kFingertipY * size, 0});
}

void TutorialHandScript::OnStart() {
  if (trail) trail->SetActive(showTrail && mode != Mode::Tap && mode != Mode::TapAndHold);

  mainCam = object().GetComponentInParent<Camera>();
  if (!mainCam) mainCam = scene().mainCamera();

  // Read before p0 moves the hand, because the screen-wide modes and FreeInfinity build on the
  // pose the hand was placed in.
  startLocalPos = object().localPosition();
  if (p0) object().SetPosition(CalcPos(p0->position()));

  const float w = static_cast<float>(engine().screenWidth());
  const float h = static_cast<float>(engine().screenHeight());
  switch (mode) {
    case Mode::HorizontalSweep:
    case Mode::SwipeLeftToRight:
    case Mode::SwipeRightToLeft: {
      const Vec3 a = CalcScreenPos({0.2f * w, 0, 0});
      const Vec3 b = CalcScreenPos({0.8f * w, 0, 0});
      _pos0 = {a.x, startLocalPos.y, startLocalPos.z};
      _pos1 = {b.x, startLocalPos.y, startLocalPos.z};
      break;
    }
    case Mode::VerticalSweep:
    case Mode::SwipeTopToBottom:
    case Mode::SwipeBottomToTop: {
      const Vec3 a = CalcScreenPos({0, h, 0});
      const Vec3 b = CalcScreenPos({0, 0.7f * h, 0});
      _pos0 = {startLocalPos.x, a.y, startLocalPos.z};
      _pos1 = {startLocalPos.x, b.y, startLocalPos.z};
      break;
    }
    default:
      break;
  }
}

void TutorialHandScript::OnUpdate() {
  const float dt = engine().clock().deltaTime;
  if (startDelay > 0) {
    startDelay -= dt;
    return;
  }
  // Set by CheckMoveCounter after a swipe. Since Move is skipped, the hand rests at the end point
  // until the delay has run out.
  if (_moveDelay > 0) {
    _moveDelay -= dt;
    return;
  }
  Move(dt);
  if (!hideWithCode && engine().input().pointerHeld) {
    // Releasing does not reset the time left, so separate holds add up: with 0.5 seconds left, two
    // holds of 0.3 end the hand.
    hideHoldTime -= dt;
    if (hideHoldTime <= 0) tutorialCompleted();
  }
}

float TutorialHandScript::CyclePhase() const {
  // A speed of zero or less has no cycle length; the hand then stays at the
  // start of its motion instead of taking undefined positions.
  if (!(speed > 0)) return 0;
  return PingPong(engine().clock().timeSinceStart(), 0.5f / speed);
}

void TutorialHandScript::Move(float dt) {
  SceneObject& hand = object();
  const float pp = CyclePhase();
  // At speed 0.5 the phase climbs to 1 second and falls back. The sweep therefore peaks at 1
  // second, while the tap is full from 0.5 to 1.5 seconds.
  const float sweep = Clamp01(2 * speed * pp);
  const float tap = Clamp01(4 * speed * pp);
  switch (mode) {
    case Mode::Tap:
      if (p0) hand.SetPosition(CalcPos(p0->position()));
      break;
    case Mode::TapAndHold:
      // The place may move with the screen (the hint button).
      if (p0) hand.SetPosition(CalcPos(p0->position()));
      if (SceneObject* tilt = hand.child(0))
        tilt->SetLocalRotation(Quat::Euler(Lerp(rotX, tapRotX, tap), 180, 0));
      press_ = tap;
      break;
    case Mode::PointsSweep:
      if (p0 && p1) hand.SetPosition(Lerp(CalcPos(p0->position()), CalcPos(p1->position()), sweep));
      break;
    case Mode::PointsSwipe:
      moveCounter += speed * dt;
      if (p0 && p1)
        hand.SetPosition(Lerp(CalcPos(p0->position()), CalcPos(p1->position()), Clamp01(moveCounter)));
      CheckMoveCounter();
      break;
    case Mode::HorizontalSweep:
    case Mode::VerticalSweep:
      hand.SetLocalPosition(Lerp(_pos0, _pos1, sweep));
      break;
    case Mode::SwipeLeftToRight:
    case Mode::SwipeTopToBottom:
      moveCounter += speed * dt;
      hand.SetLocalPosition(Lerp(_pos0, _pos1, Clamp01(moveCounter)));
      CheckMoveCounter();
      break;
    case Mode::SwipeRightToLeft:
    case Mode::SwipeBottomToTop:
      moveCounter += speed * dt;
      hand.SetLocalPosition(Lerp(_pos1, _pos0, Clamp01(moveCounter)));
      CheckMoveCounter();
      break;
    // y swings twice for every swing of x, which draws a flat figure eight around the start
    // position.
    case Mode::FreeInfinity: {
      const float l = engine().clock().timeSinceSceneLoad();
      hand.SetLocalPosition(startLocalPos +
                            Vec3{0.1f * std::sin(5 * speed * l), -0.05f * std::sin(10 * speed * l), 0});
      break;
    }
  }
}

void TutorialHandScript::CheckMoveCounter() {
  if (moveCounter < 1) return;
  moveCounter = 0;
  _moveDelay = moveDelay;
  if (trail && showTrail)
    if (auto* renderer = trail->GetComponent<TrailRenderer>()) renderer->Clear();
}

// Keeps the point's pixel but swaps its depth for kPointDepth, so the hand covers the target at
// one fixed depth however far away the target is.
Vec3 TutorialHandScript::CalcPos(Vec3 point) const {
  if (!mainCam) return point;
  Vec3 screen = mainCam->WorldToScreenPoint(point);
  screen.z = kPointDepth;
  return mainCam->ScreenToWorldPoint(screen);
}

Vec3 TutorialHandScript::CalcScreenPos(Vec3 point) const {
  const Vec3 screen{point.x, point.y, object().position().z};
  const Vec3 world = mainCam ? mainCam->ScreenToWorldPoint(screen) : screen;
  return object().InverseTransformPoint(world);
}

void TutorialHandScript::HideHand() {
  tutorialCompleted();
}

// HideHand and a long enough hold both end here; either linked object may be unset.
void TutorialHandScript::tutorialCompleted() {
  if (disableWithEnd) disableWithEnd->SetActive(false);
  if (nextTutorial) nextTutorial->object().SetActive(true);
  object().SetActive(false);
}

bool TutorialHandScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"HideHand", &TutorialHandScript::HideHand},
                   {"tutorialCompleted", &TutorialHandScript::tutorialCompleted}});
}

}  // namespace sw
