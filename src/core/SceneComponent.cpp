/*
 * Stores a component's enabled flag and hands activation and timed calls to the scene of its
 * object.
 */
#include "core/SceneComponent.h"

#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"

namespace sw {

// A copy keeps the field values and the enabled flag; it belongs to no object
// and has run no lifecycle call yet.
SceneComponent::SceneComponent(const SceneComponent& o) : Entity(o), enabled_(o.enabled_) {}

Scene& SceneComponent::scene() const { return object_->scene(); }
Engine& SceneComponent::engine() const { return object_->scene().engine(); }

bool SceneComponent::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void SceneComponent::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, so with no object, a scene not yet awake or an inactive object,
  // only the flag changes.
  if (!object_ || !object_->scene().awake() || !object_->activeInHierarchy()) return;
  if (on)
    object_->scene().ActivateComponent(*this);
  else
    object_->scene().DeactivateComponent(*this);
}

void SceneComponent::Invoke(std::string_view operation, float delay) {
  // The lookup behind this check passes `run` as false, so testing the name does not run the
  // operation.
  if (!HasOperation(operation)) {
    engine().log().Line("Invoke: " + std::string(operation) + " is not an operation of " +
                        std::string(TypeName()));
    return;
  }
  // The due time is absolute: at clock time 12, a delay of 0.5 gives 12.5.
  scene().delayedCalls().Schedule(*this, operation, engine().clock().time + static_cast<double>(delay));
}

void SceneComponent::CancelInvoke(std::string_view operation) { scene().delayedCalls().Cancel(*this, operation); }

bool SceneComponent::IsInvoking(std::string_view operation) const {
  return scene().delayedCalls().IsPending(*this, operation);
}

// Without an override no name matches, so Invoke logs a line and schedules nothing.
bool SceneComponent::LookUpOperation(std::string_view, int, bool) {
  return false;
}

}  // namespace sw
