#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/DelayedCall.h"
#include "core/Quat.h"
#include "core/Ref.h"
#include "core/SceneObject.h"
#include "core/Vec3.h"

namespace sw {

class Engine;
class BoxCollider;
class Rigidbody;
class Camera;
class Widget;

// Owns every scene object of one loaded scene and drives their components.
//
// A frame step (Engine::Step) runs these phases in order:
//   1. starts     OnStart of every component that has not started yet
//   2. interface  pointer events on buttons and dropdowns (InterfaceSystem)
//   3. fixed      as many fixed steps as the accumulator holds: OnFixedUpdate,
//                 then the physics step (bodies, trigger entries)
//   4. frame      OnUpdate
//   5. delayed    DelayedCallQueue::RunDue
//   6. after      OnLateUpdate
//   7. cleanup    destroyed objects are deleted, then a requested reload runs
// Objects destroyed during a step stay readable until phase 7.
//
// Creation order is the order in which components were added to the scene,
// except that an object's deferred content (SceneObject::DeferContent),
// built when the object is first activated, takes the place the object had
// when the content was deferred: a level root built when it is first played
// runs in the same order as if it had been built with the scene. Phases call
// only the components that are enabled on active objects (the live list),
// so objects that are not active cost nothing per frame.
class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }

  // A new object, active, as the last child of parent (or a root).
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A new template root: it and its descendants get no lifecycle calls and
  // are not drawn; copies are made with Instantiate.
  SceneObject& CreateTemplate(std::string name);

  // Copies a tree with its components and their field values under `parent`
  // at a world pose. References inside the tree are turned to the copy.
  // A missing template logs a line and answers null.
  Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, SceneObject* parent, Vec3 worldPosition,
                               Quat worldRotation);
  // Same, keeping the template's local placement under `parent`.
  Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, SceneObject* parent);

  // Destroys the object and its descendants at the end of the frame step.
  void Destroy(const Ref<SceneObject>& object);

  SceneObject* Find(std::string_view name) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  template <class T>
  T* FindComponent() const;

  // The first enabled camera on an active object tagged "MainCamera".
  Camera* mainCamera() const;

  DelayedCallQueue& delayedCalls() { return delayed_; }
  const std::vector<BoxCollider*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody*>& bodies() const { return bodies_; }
  // The buttons and option lists, in creation order: what a press may meet.
  const std::vector<Widget*>& controls() const { return controls_; }
  // Every component of the scene in creation order (also those of inactive
  // objects and templates).
  size_t componentCount() const { return components_.size(); }
  SceneComponent* componentAt(size_t i) const { return components_[i]; }
  // The components enabled on active objects, in creation order.
  const std::vector<SceneComponent*>& liveComponents() const { return live_; }

  // Called by the engine once the scene has been built: creates and enables
  // the components of active objects, in creation order.
  void Awaken();
  bool awake() const { return awake_; }

  // Phases of a frame step; see the class comment.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();

  // Used by SceneObject and SceneComponent.
  void OnComponentAttached(SceneComponent& c);
  void ActivateComponent(SceneComponent& c);
  void DeactivateComponent(SceneComponent& c);
  void ReparentRoot(SceneObject& o, SceneObject* oldParent, SceneObject* newParent);
  SceneObject* templateRoot() const { return templates_; }
  // A place in creation order for content built later.
  uint64_t ReserveOrder();
  // Builds an object's deferred content (SceneObject::DeferContent).
  void BuildDeferred(SceneObject& o);
  // Gives an object's deferred content back at the end of this frame step
  // (phase 7) if the object is inactive then: its children and the
  // components the build added are deleted, without calls (they are switched
  // off already), and the build is deferred again, to run afresh in the same
  // place of creation order when the object is next activated. A level
  // played and left then costs nothing. Nothing happens to an object whose
  // content was never built or that is active again by then.
  void ReleaseContent(SceneObject& o);

 private:
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  Ref<SceneObject> Copy(const Ref<SceneObject>& original, SceneObject* parent, const Pose* pose);
  SceneObject& NewObject(std::string name, SceneObject* parent);
  SceneObject& CloneTree(const SceneObject& original, SceneObject* parent, RefRemap& remap);
  void AwakenTree(SceneObject& root);
  void MarkDestroyed(SceneObject& o);
  // Switches off and removes a component at the end of the frame step (a
  // component a released build added to an object that stays).
  void DestroyComponent(SceneComponent& component);
  void ReleaseDue();
  void InsertLive(SceneComponent& c);
  void EraseLive(SceneComponent& c);
  // Calls `phase` on every started live component in creation order.
  template <class Phase>
  void RunPhase(Phase phase);

  Engine* engine_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneComponent*> components_;  // sorted by creation order
  std::vector<SceneComponent*> live_;        // enabled on active objects, sorted the same
  std::vector<SceneComponent*> pendingStarts_;
  std::vector<BoxCollider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Widget*> controls_;
  // Objects with a component destroyed on its own (DestroyComponent).
  std::vector<SceneObject*> trimmed_;
  // The builds of deferred content that has been built, to build it again
  // after a release; and the objects to release at the end of the step.
  std::unordered_map<const SceneObject*, std::function<void(SceneObject&)>> builds_;
  std::vector<Ref<SceneObject>> releases_;
  SceneObject* templates_ = nullptr;
  DelayedCallQueue delayed_;
  uint64_t nextOrder_ = 0;
  uint64_t liveVersion_ = 0;  // changes whenever live_ does
  // While deferred content is built: the next order inside its reserved place.
  uint64_t* buildingOrder_ = nullptr;
  bool awake_ = false;
  bool anyDestroyed_ = false;
};

// Each component takes kOrderStep places of creation order, so content
// deferred after it can be slotted in between.
inline constexpr uint64_t kOrderStep = uint64_t{1} << 24;

template <class T>
T* Scene::FindComponent() const {
  for (SceneComponent* c : components_)
    if (auto* t = dynamic_cast<T*>(c); t && !c->object().isTemplate()) return t;
  return nullptr;
}

}  // namespace sw
