#pragma once

#include <string_view>
#include <vector>

#include "core/Camera.h"
#include "core/Quat.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"
#include "presentation/CamFollowerScript.h"

namespace sw {

// Flies the camera over one or two points of a level once, when the level
// starts, and back to where it was: a look at the shelves before the first
// word. The flight is the camera follower's focus move.
class OpeningFlightScript : public SceneComponent {
  SW_COMPONENT(OpeningFlightScript)
 public:
  Ref<CamFollowerScript> follower;
  std::vector<Vec3> points;  // one or two
  float delay = 0.5f;

  void Fly();
  // The camera is away on the flight or has yet to leave.
  bool pending() const;

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnStart() override;

 private:
  bool flown_ = false;
};

// Keeps its object at the world pose it had when started, whatever its
// parent does: the keyboard stays on the counter while the camera it hangs
// below flies, so keys flying to their slots meanwhile land where the slots
// are. It must come after the component that moves the parent, so that it
// runs after it in every frame.
class KeepWorldPose : public SceneComponent {
  SW_COMPONENT(KeepWorldPose)
 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Vec3 position_;
  Quat rotation_;
};

// Stands where an interface object is seen on screen, at a depth in front
// of a camera, so that scene components that point at world positions (the
// tutorial hand) can point at a control of the interface.
class ScreenPointFollower : public SceneComponent {
  SW_COMPONENT(ScreenPointFollower)
 public:
  Ref<SceneObject> screenObject;  // positioned in screen pixels
  Ref<Camera> camera;
  float depth = 3;
  // How far below the object, as a share of the screen height: the
  // interface is drawn over the scene, so a hand pointing up at a control
  // stands just below it.
  float below = 0;

  void Place();

 protected:
  void OnStart() override { Place(); }
  void OnUpdate() override { Place(); }
};

}  // namespace sw
