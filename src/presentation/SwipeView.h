#pragma once

#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Signal.h"
#include "core/Vec3.h"
#include "presentation/Controller.h"

namespace sw {

class BoxCollider;
class Camera;

// Lets the player look along shelves wider than the screen: a finger that
// goes down away from the keys and the interface slides `slide` (the level's
// shelves) sideways (and up and down in the controller's 2D mode), following
// the finger, so the counter, the print station and the keys stay where they
// are; without `slide` it moves the camera on its object the other way. The swipe's settings are the level's
// Controller: `multiply` scene units per pixel of finger travel, `speed` how fast the view catches up (per
// second), `limitVal` the largest offset when `limitVals` is set. The view stays where the finger leaves it
// and never goes past the outer shelves. Its `Controller` fields `swiping`, `swipeStart`, `dff` (the offset
// the finger asks for) and `_dff` (the offset shown) hold the swipe's state.
//
// A box in front of the camera, `viewVolume`, stands for what the player
// sees of the shelves; trigger markers it reaches fire.
class SwipeView : public SceneComponent {
  SW_COMPONENT(SwipeView)
 public:
  Ref<Controller> settings;
  Ref<SceneObject> slide;
  // The outer ends of every row of shelves (world points at the shelves'
  // height), which the view must not pass.
  std::vector<Vec3> rowEnds;
  // How far the view goes up or down in 2D mode, in scene units.
  float verticalReach = 1.5f;
  // The view box's distance in front of the camera (without row ends; with
  // them, the shelves' distance) and its depth.
  float viewDepth = 16;
  float viewThickness = 6;
  // How far inside the screen's edges a marker must come to be seen.
  float viewInset = 1;
  Ref<BoxCollider> viewVolume;
  // While any of these is shown (the panels over the game), a finger going
  // down starts no swipe.
  std::vector<Ref<SceneObject>> blockers;

  // Announced when a swipe ends, with the offset the view settles at.
  Signal<Vec3> swiped;

  // The view's offset from where the camera started.
  Vec3 offset() const;
  // How far the view may go left and right of its start on this screen.
  float reachLeft() const;
  float reachRight() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  bool StartsASwipe() const;
  void FitViewVolume();
  float Reach(float side) const;
  Vec3 Clamped(Vec3 offset) const;

  Vec3 home_;
  Vec3 slideHome_;
  Vec3 fromOffset_;  // the offset when the finger went down
};

}  // namespace sw
