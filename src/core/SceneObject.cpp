#include "core/SceneObject.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"

namespace sw {

void LogMissingObject(std::string_view what) { Log::Current().Line(std::string(what)); }

SceneObject::SceneObject(Scene& scene, std::string n)
    : Entity(scene.engine().entities()), name(std::move(n)), scene_(&scene) {}

EntityTable& SceneObject::entities() const {
  return scene_->engine().entities();
}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  if (isTemplate_) return false;
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  PropagateActivation(was);
}

void SceneObject::DeferContent(std::function<void(SceneObject&)> build) {
  deferred_ = std::move(build);
  deferredOrder_ = scene_->ReserveOrder();
}

// Reports the change of activity to the components of this object and of the
// descendants whose own flag lets it through. Callbacks may change the
// hierarchy, so lists are walked by index and activity is re-checked.
void SceneObject::PropagateActivation(bool wasActive) {
  const bool now = activeInHierarchy();
  if (wasActive == now || !scene_->awake()) return;
  struct Walker {
    static void Visit(SceneObject& o, bool on) {
      if (on && o.deferred_) o.scene_->BuildDeferred(o);
      for (size_t i = 0; i < o.components_.size(); ++i) {
        SceneComponent& c = *o.components_[i];
        if (on)
          o.scene_->ActivateComponent(c);
        else
          o.scene_->DeactivateComponent(c);
      }
      for (size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& ch = *o.children_[i];
        if (ch.activeSelf_) Visit(ch, on);
      }
    }
  };
  Walker::Visit(*this, now);
}

int SceneObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->IsDescendantOf(*this))) {
    scene_->engine().log().Line("SetParent: " + name +
                                " cannot become a child of itself or of its descendant");
    return;
  }
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = activeInHierarchy();

  SceneObject* old = parent_;
  if (old) std::erase(old->children_, this);
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  scene_->ReparentRoot(*this, old, newParent);

  if (keepWorldPose) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  PropagateActivation(wasActive);
}

// The world pose in one walk up the hierarchy, composed in the same order as
// the rules above so the results are the same floats: walking once per
// query instead of once per ancestor's query keeps deep interface trees cheap.
SceneObject::Pose SceneObject::WorldPose() const {
  if (!parent_) return {localPosition_, localRotation_, localScale_};
  const Pose p = parent_->WorldPose();
  // Most of the hierarchy (the whole interface) is unrotated: turning by the
  // identity is skipped, which gives the same values.
  if (p.rotation == Quat::Identity())
    return {p.position + Scale(p.scale, localPosition_), localRotation_, Scale(p.scale, localScale_)};
  return {p.position + p.rotation * Scale(p.scale, localPosition_), p.rotation * localRotation_,
          Scale(p.scale, localScale_)};
}

Vec3 SceneObject::position() const {
  return WorldPose().position;
}

Quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 SceneObject::lossyScale() const {
  return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  const Pose p = WorldPose();
  return p.position + p.rotation * Scale(p.scale, local);
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  const Pose pose = WorldPose();
  const Vec3 p = pose.rotation.Inverse() * (world - pose.position);
  const Vec3 s = pose.scale;
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(p.x, s.x), div(p.y, s.y), div(p.z, s.z)};
}

void SceneObject::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void SceneObject::SetRotation(Quat world) {
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

SceneComponent& SceneObject::Attach(std::unique_ptr<SceneComponent> c) {
  SceneComponent& ref = *c;
  c->object_ = this;
  components_.push_back(std::move(c));
  scene_->OnComponentAttached(ref);
  return ref;
}

}  // namespace sw
