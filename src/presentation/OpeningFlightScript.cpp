/*
 * Starts the camera follower's focus move once, after a delay, and holds two helpers that place
 * their own object again in every update.
 */
#include "presentation/OpeningFlightScript.h"

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/SceneObject.h"

namespace sw {

bool OpeningFlightScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"Fly", &OpeningFlightScript::Fly}});
}

void OpeningFlightScript::OnStart() {
  Invoke("Fly", delay);
}

void OpeningFlightScript::Fly() {
  if (flown_ || !follower || points.empty()) return;
  // Set even when reduced motion makes the follower refuse the move: focusMode then stays unset,
  // so pending() turns false instead of waiting forever.
  flown_ = true;
  if (points.size() == 1)
    follower->FocusCam(points[0]);
  else
    follower->FocusCam2(points[0], points[1]);
}

bool OpeningFlightScript::pending() const {
  if (!follower || points.empty()) return false;
  return !flown_ || follower->focusMode;
}

void KeepWorldPose::OnStart() {
  position_ = object().position();
  rotation_ = object().rotation();
}

void KeepWorldPose::OnUpdate() {
  object().SetPosition(position_);
  object().SetRotation(rotation_);
}

void ScreenPointFollower::Place() {
  if (!screenObject || !camera) return;
  const Vec3 pixel = screenObject->position();
  const float drop = below * static_cast<float>(engine().screenHeight());
  // Pixel y grows upwards here: with `below` 0.1 on a 1000-pixel-high screen, the point lies 100
  // pixels under the object.
  object().SetPosition(camera->ScreenToWorldPoint({pixel.x, pixel.y - drop, depth}));
}

}  // namespace sw
