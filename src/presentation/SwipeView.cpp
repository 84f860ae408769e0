#include "presentation/SwipeView.h"

#include <algorithm>
#include <cmath>

#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/InterfaceSystem.h"
#include "core/MathUtil.h"
#include "core/Physics.h"
#include "core/SceneObject.h"

namespace sw {
namespace {

constexpr float kRayLength = 100;

}  // namespace

void SwipeView::OnStart() {
  home_ = object().position();
  if (slide) slideHome_ = slide->position();
  FitViewVolume();
}

Vec3 SwipeView::offset() const {
  return slide ? slideHome_ - slide->position() : object().position() - home_;
}

// How far the view can move towards `side` (-1 left, +1 right) before the
// outermost shelf end on that side reaches the screen's edge.
float SwipeView::Reach(float side) const {
  const Camera* camera = object().GetComponent<Camera>();
  if (!camera) return 0;
  const float halfWidth = std::tan(camera->fieldOfView * kDegToRad / 2) * camera->aspect();
  float reach = 0;
  for (const Vec3& end : rowEnds) {
    const float depth = (object().rotation().Inverse() * (end - home_)).z;
    if (depth <= 0) continue;
    reach = std::max(reach, side * (end.x - home_.x) - depth * halfWidth);
  }
  return reach;
}

float SwipeView::reachLeft() const {
  return Reach(-1);
}

float SwipeView::reachRight() const {
  return Reach(1);
}

Vec3 SwipeView::Clamped(Vec3 o) const {
  o.x = std::clamp(o.x, -reachLeft(), reachRight());
  o.y = settings && settings->_2DMode ? std::clamp(o.y, -verticalReach, verticalReach) : 0;
  o.z = 0;
  if (settings && settings->limitVals) {
    o.x = std::clamp(o.x, -settings->limitVal, settings->limitVal);
    o.y = std::clamp(o.y, -settings->limitVal, settings->limitVal);
  }
  return o;
}

// Not on a key, nor on a control of the interface, nor while a panel lies
// over the game.
bool SwipeView::StartsASwipe() const {
  for (const auto& b : blockers)
    if (b && b->activeInHierarchy()) return false;
  const InputState& input = engine().input();
  Scene& s = scene();
  if (InterfaceSystem::ButtonAt(s, input.pointerX, input.pointerY) ||
      InterfaceSystem::DropdownAt(s, input.pointerX, input.pointerY))
    return false;
  const Camera* camera = object().GetComponent<Camera>();
  if (!camera) return false;
  RaycastHit hit;
  return !Physics::Raycast(s, camera->ScreenPointToRay({input.pointerX, input.pointerY, 0}), kRayLength,
                           Layers::Bit(Layers::kKeys), hit);
}

// The box covers what the camera sees at the shelves' distance, less the
// inset on every side; the screen's shape can change at any frame.
void SwipeView::FitViewVolume() {
  const Camera* camera = object().GetComponent<Camera>();
  if (!viewVolume || !camera) return;
  // The box rides with the camera whatever moved it (a camera fit leaves
  // what hangs below the camera where it was) and stands where the shelves
  // are: the camera's framing for the screen decides how far away that is.
  SceneObject& box = viewVolume->object();
  if (box.parent() == &object()) {
    box.SetLocalPosition({0, 0, 0});
    box.SetLocalRotation(Quat::Identity());
  }
  float depth = viewDepth;
  if (!rowEnds.empty()) {
    depth = 0;
    for (const Vec3& end : rowEnds) depth += object().InverseTransformPoint(end).z;
    depth /= static_cast<float>(rowEnds.size());
  }
  const float halfHeight = std::tan(camera->fieldOfView * kDegToRad / 2) * depth;
  const float halfWidth = halfHeight * camera->aspect();
  viewVolume->center = {0, 0, depth};
  viewVolume->size = {std::max(0.0f, 2 * (halfWidth - viewInset)),
                      std::max(0.0f, 2 * (halfHeight - viewInset)), viewThickness};
}

void SwipeView::OnUpdate() {
  FitViewVolume();
  if (!settings) return;
  Controller& c = *settings;
  const InputState& input = engine().input();
  if (input.pointerDown && StartsASwipe()) {
    c.swiping = true;
    c.swipeStart = {input.pointerX, input.pointerY, 0};
    fromOffset_ = c.dff;
  }
  if (c.swiping && input.pointerHeld) {
    // The shelves follow the finger, so the view moves against it.
    const Vec3 travel = Vec3{input.pointerX, input.pointerY, 0} - c.swipeStart;
    c.dff = Clamped(fromOffset_ - travel * c.multiply);
  }
  if (c.swiping && (input.pointerUp || !input.pointerHeld)) {
    c.swiping = false;
    swiped.Emit(c.dff);
  }
  const float f = Clamp01(c.speed * engine().clock().deltaTime);
  c._dff = c._dff + (c.dff - c._dff) * f;
  if (slide)
    slide->SetPosition(slideHome_ - c._dff);
  else
    object().SetPosition(home_ + c._dff);
}

}  // namespace sw
