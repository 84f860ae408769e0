#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Entity.h"
#include "core/Ref.h"

namespace sw {

class Engine;
class Scene;
class SceneObject;
class BoxCollider;
class Widget;

// Declares the copy hook and the type name every component needs. Put it at
// the top of each component class: `SW_COMPONENT(KeyScript)`.
#define SW_COMPONENT(Type)                                           \
 public:                                                             \
  std::unique_ptr<::sw::SceneComponent> Clone() const override {     \
    return std::make_unique<Type>(*this);                            \
  }                                                                  \
  std::string_view TypeName() const override { return #Type; }       \
                                                                     \
 private:

// A component attached to a scene object.
//
// Lifecycle, in this order for one component:
//   OnCreate    once, when the component first finds its object active in the
//               hierarchy (at scene build, at AddComponent, at the end of a
//               template copy, or at the first activation of its object; an
//               object's deferred content is built whole first, see
//               SceneObject::DeferContent).
//   OnEnable    right after OnCreate, and again at every re-activation of the
//               object or re-enabling of the component.
//   OnStart     once, before the component's first frame call. Starts run at
//               the beginning of a frame step; a component activated during a
//               start runs its own start in the same pass.
//   OnFixedUpdate  every fixed step (the fixed steps of a frame run after the
//               starts and before the frame calls).
//   OnUpdate    every frame.
//   OnLateUpdate after every frame, after the delayed calls that fell due.
//   OnTriggerEnter when another collider first overlaps a trigger of this
//               object, or this object's collider enters another trigger.
//   OnDisable   when the object leaves the active hierarchy or the component
//               is switched off, and before destruction.
// Only components that are enabled on objects active in the hierarchy receive
// calls; the others cost nothing per frame. Within a phase components are
// called in creation order (the order in which they were added to the scene,
// deferred content taking its object's place: see Scene); a component
// enabled during a phase is called in it if its turn has not passed, and a
// component created during a phase waits for the next frame.
class SceneComponent : public Entity {
 public:
  SceneComponent() = default;
  SceneComponent(const SceneComponent& o);
  SceneComponent& operator=(const SceneComponent&) = delete;
  ~SceneComponent() override = default;

  virtual std::unique_ptr<SceneComponent> Clone() const = 0;
  virtual std::string_view TypeName() const = 0;
  // The component as an interface element, or null: what the interface's
  // per-frame layout and hit tests ask of every component, far cheaper than
  // a dynamic_cast.
  virtual Widget* AsWidget() { return nullptr; }
  const Widget* AsWidget() const { return const_cast<SceneComponent*>(this)->AsWidget(); }

  SceneObject& object() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  // The component's place in the scene's creation order (see Scene).
  uint64_t creationOrder() const { return order_; }

  // Runs one of this component's operations, by name, after `delay` seconds of
  // game time (see DelayedCallQueue for when calls run). A name that is not
  // an operation of the component is refused here, with a log line, so a
  // misspelt call is found where it is made.
  void Invoke(std::string_view operation, float delay);
  // Cancels every pending call of this component with that name.
  void CancelInvoke(std::string_view operation);
  bool IsInvoking(std::string_view operation) const;

  // Runs an operation named by a delayed call or a control binding. Answers
  // false when the component has no operation of that name.
  bool CallOperation(std::string_view name, int arg) { return LookUpOperation(name, arg, true); }
  bool HasOperation(std::string_view name) const {
    return const_cast<SceneComponent*>(this)->LookUpOperation(name, 0, false);
  }

 protected:
  // Looks `name` up among this component's operations (no argument or one
  // integer) and, when `run`, runs it with `arg`. Components with operations
  // override it with Dispatch (core/Operations.h).
  virtual bool LookUpOperation(std::string_view name, int arg, bool run);

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
  virtual void OnDisable() {}

 private:
  friend class Scene;
  friend class SceneObject;
  friend class Physics;  // delivers OnTriggerEnter

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableCalled_ = false;  // OnEnable reported and not yet OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
  uint64_t order_ = 0;  // creation order in the scene
};

}  // namespace sw
