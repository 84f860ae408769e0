#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Entity.h"
#include "core/Quat.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

class Scene;

// Layers used by the game. Rays for key presses test kKeys only; kOffscreen
// holds what only cameras drawing into textures look at.
namespace Layers {
constexpr int kDefault = 0;
constexpr int kInterface = 5;
constexpr int kKeys = 6;
constexpr int kOffscreen = 7;
// The bit of a layer in a camera's culling mask.
constexpr uint32_t Bit(int layer) {
  return 1u << layer;
}
}  // namespace Layers

// A node of the scene hierarchy. Objects are owned by their Scene; hold them
// as Ref<SceneObject> (or a plain reference for the length of a call).
//
// Transforms compose like this: world position = parent position + parent
// rotation * (parent scale * local position); world rotation = parent rotation
// * local rotation; scale is multiplied component-wise down the hierarchy.
class SceneObject : public Entity {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Scene& scene() const { return *scene_; }

  std::string name;
  std::string tag;
  int layer = Layers::kDefault;

  // Activity.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // True for template trees: they never receive lifecycle calls and are not drawn.
  bool isTemplate() const { return isTemplate_; }

  // Content built the first time this object becomes active in the
  // hierarchy, right before its components and descendants are enabled: the
  // scene holds only what is played. `build` adds children and components
  // under the object; they take the place in creation order that the object
  // had when the content was deferred (see Scene). Call it on an inactive
  // object before the scene is awake.
  void DeferContent(std::function<void(SceneObject&)> build);
  bool contentDeferred() const { return static_cast<bool>(deferred_); }
  bool destroyPending() const { return destroyPending_; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  int siblingIndex() const;
  // Moves this object under `parent` (null: a scene root), appended as the
  // last child. With keepWorldPose the world position, rotation and scale
  // stay; without it the local values stay.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  bool IsDescendantOf(const SceneObject& other) const;

  // Local transform.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  void SetLocalRotation(Quat q) { localRotation_ = q; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  // World transform.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(Vec3 world);
  void SetRotation(Quat world);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  // This object first, then its descendants depth first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<SceneComponent>>& components() const { return components_; }

 private:
  friend class Scene;
  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  Pose WorldPose() const;
  SceneComponent& Attach(std::unique_ptr<SceneComponent> c);
  EntityTable& entities() const;
  void PropagateActivation(bool wasActive);

  Scene* scene_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<SceneComponent>> components_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  std::function<void(SceneObject&)> deferred_;
  uint64_t deferredOrder_ = 0;  // creation order reserved for the deferred content
  bool activeSelf_ = true;
  bool isTemplate_ = false;
  bool destroyPending_ = false;
};

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<SceneComponent, T>);
  EntityTable::Use use(entities());
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy() && !isTemplate_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const SceneObject* c : children_) {
    if (!includeInactive && !c->activeSelf_) continue;
    if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeSelf_) return;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (const SceneObject* c : children_) c->GetComponentsInChildren(out, includeInactive);
}

void LogMissingObject(std::string_view what);

// A component looked up on an object that may be missing: logs and answers
// null instead of failing.
template <class T>
T* GetComponentOf(const Ref<SceneObject>& object) {
  if (SceneObject* o = object.get()) return o->GetComponent<T>();
  LogMissingObject("component lookup on a missing or destroyed object");
  return nullptr;
}

}  // namespace sw
