/*
 * Owns a scene's objects through objects_, while components_, live_ and the typed lists hold plain
 * pointers sorted by creation order. A component enters on attach, gets its create and enable
 * calls once its object is active, and is queued for RunStarts; the update phases then walk live_
 * and skip what has not started. Destruction only sets flags until FlushDestroyed takes the doomed
 * out of the lists and frees them, so pointers stay valid during a step. Turning awake_ off holds
 * activation back while a copy or deferred content is put together.
 */
#include "core/Scene.h"

#include <algorithm>

#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/RefRemap.h"
#include "core/Rigidbody.h"
#include "core/Widgets.h"

namespace sw {

namespace {

// Puts `c` into a list kept in creation order.
template <class T>
void InsertByOrder(std::vector<T*>& list, T* c) {
  // A new component normally has the highest order, so it is appended without a search. Deferred
  // content and re-enabled components can belong further forward and take the binary search below.
  if (list.empty() || list.back()->creationOrder() < c->creationOrder()) {
    list.push_back(c);
    return;
  }
  list.insert(
      std::upper_bound(list.begin(), list.end(), c,
                       [](const T* a, const T* b) { return a->creationOrder() < b->creationOrder(); }),
      c);
}

}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {}

// Objects are deleted children first so no component outlives its object's
// parent; no lifecycle calls run on unload.
Scene::~Scene() {
  awake_ = false;
  components_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

SceneObject& Scene::NewObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& o = *objects_.back();
  o.parent_ = parent;
  if (parent) {
    parent->children_.push_back(&o);
    // The flag is inherited from the parent, not from a copied original, so a template copied
    // under an ordinary parent becomes an ordinary object.
    o.isTemplate_ = parent->isTemplate_;
  } else {
    roots_.push_back(&o);
  }
  return o;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  return NewObject(std::move(name), parent);
}

SceneObject& Scene::CreateTemplate(std::string name) {
  if (!templates_) {
    // Built without NewObject, which keeps the holder, and with it the templates below it, out of
    // roots_.
    objects_.push_back(std::make_unique<SceneObject>(*this, "templates"));
    templates_ = objects_.back().get();
    templates_->isTemplate_ = true;
  }
  return NewObject(std::move(name), templates_);
}

void Scene::ReparentRoot(SceneObject& o, SceneObject* oldParent, SceneObject* newParent) {
  if (!oldParent) std::erase(roots_, &o);
  if (!newParent) roots_.push_back(&o);
}

// Copies depth first, an object's components before its children, so the clones take creation
// order in that sequence. Each original is mapped to its copy for the caller to remap references
// once the whole tree exists.
SceneObject& Scene::CloneTree(const SceneObject& original, SceneObject* parent, RefRemap& remap) {
  SceneObject& copy = NewObject(original.name, parent);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf_ = original.activeSelf_;
  copy.localPosition_ = original.localPosition_;
  copy.localRotation_ = original.localRotation_;
  copy.localScale_ = original.localScale_;
  remap.Map(const_cast<SceneObject*>(&original), &copy);
  for (const auto& c : original.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<SceneComponent> clone = c->Clone();
    remap.Map(c.get(), clone.get());
    copy.Attach(std::move(clone));
  }
  for (const SceneObject* child : original.children_)
    if (!child->destroyPending_) CloneTree(*child, &copy, remap);
  return copy;
}

Ref<SceneObject> Scene::Instantiate(const Ref<SceneObject>& original, SceneObject* parent) {
  return Copy(original, parent, nullptr);
}

Ref<SceneObject> Scene::Instantiate(const Ref<SceneObject>& original, SceneObject* parent, Vec3 worldPosition,
                                    Quat worldRotation) {
  const Pose pose{worldPosition, worldRotation};
  return Copy(original, parent, &pose);
}

Ref<SceneObject> Scene::Copy(const Ref<SceneObject>& original, SceneObject* parent, const Pose* pose) {
  SceneObject* src = original.get();
  if (!src) {
    engine_->log().Line("Instantiate: the template is missing or destroyed");
    return nullptr;
  }
  SceneObject* copy = nullptr;
  const bool wasAwake = awake_;
  awake_ = false;  // components of the copy wait until every reference is remapped
  {
    EntityTable::Use use(engine_->entities());
    RefRemap remap;
    copy = &CloneTree(*src, parent, remap);
    remap.Apply();
  }
  // The pose is set before anything wakes, so OnCreate and OnEnable already see the final
  // placement. Scale stays the template's local one.
  if (pose) {
    copy->SetPosition(pose->position);
    copy->SetRotation(pose->rotation);
  }
  // Restored rather than set to true: inside a deferred build the scene is still held back, and
  // the activation that asked for the build wakes the copy later.
  awake_ = wasAwake;
  if (awake_ && copy->activeInHierarchy()) AwakenTree(*copy);
  return copy;
}

void Scene::MarkDestroyed(SceneObject& o) {
  o.destroyPending_ = true;
  for (auto& c : o.components_) c->destroyed_ = true;
  for (SceneObject* ch : o.children_) MarkDestroyed(*ch);
}

void Scene::Destroy(const Ref<SceneObject>& object) {
  SceneObject* o = object.get();
  if (!o) {
    engine_->log().Line("Destroy: the object is missing or already destroyed");
    return;
  }
  if (o->destroyPending_) return;
  MarkDestroyed(*o);
  anyDestroyed_ = true;
}

void Scene::DestroyComponent(SceneComponent& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  trimmed_.push_back(&component.object());
  anyDestroyed_ = true;
}

// Inactive objects are found too. With duplicate names, the one earliest in objects_ wins.
SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->isTemplate_ && !o->destroyPending_ && o->name == name) return o.get();
  return nullptr;
}

Camera* Scene::mainCamera() const {
  for (SceneComponent* c : live_) {
    if (c->object().tag != "MainCamera") continue;
    if (auto* cam = dynamic_cast<Camera*>(c)) return cam;
  }
  return nullptr;
}

// Leaves a gap after the returned place. If the first component has order 16777216, content
// deferred next reserves 33554432, its components count up from 33554433, and the next ordinary
// component gets 50331648.
uint64_t Scene::ReserveOrder() {
  return nextOrder_ += kOrderStep;
}

void Scene::OnComponentAttached(SceneComponent& c) {
  // A build must attach fewer than kOrderStep components, or its orders would run into the next
  // place.
  c.order_ = buildingOrder_ ? ++*buildingOrder_ : (nextOrder_ += kOrderStep);
  InsertByOrder(components_, &c);
  if (auto* col = dynamic_cast<BoxCollider*>(&c)) InsertByOrder(colliders_, col);
  if (auto* body = dynamic_cast<Rigidbody*>(&c)) InsertByOrder(bodies_, body);
  if (Widget* w = c.AsWidget(); w && (w->As<Button>() || w->As<Dropdown>())) InsertByOrder(controls_, w);
  if (awake_ && c.object().activeInHierarchy()) ActivateComponent(c);
}

void Scene::BuildDeferred(SceneObject& o) {
  // The function is kept for a later release. The reference stays good even if the map grows while
  // the build runs, since unordered_map does not move its elements.
  const auto& build = builds_[&o] = std::move(o.deferred_);
  // A moved-from std::function has an unspecified value, and activation tests deferred_ to decide
  // whether to build, so it is cleared explicitly.
  o.deferred_ = nullptr;
  // Nothing is enabled until the content is complete; the activation that
  // asked for it then enables it in hierarchy order.
  uint64_t order = o.deferredOrder_;
  uint64_t* outer = buildingOrder_;
  const bool wasAwake = awake_;
  buildingOrder_ = &order;
  awake_ = false;
  build(o);
  awake_ = wasAwake;
  buildingOrder_ = outer;
}

void Scene::ReleaseContent(SceneObject& o) {
  if (!builds_.contains(&o)) return;
  releases_.push_back(&o);
  anyDestroyed_ = true;
}

// The content is everything under the object and the components in the
// place of creation order the build took; the object keeps the rest.
void Scene::ReleaseDue() {
  for (const Ref<SceneObject>& ref : releases_) {
    SceneObject* o = ref.get();
    // The decision falls here, not at the request, so an object reactivated in the meantime keeps
    // its content. A second request for the same object finds no entry in builds_ and is skipped.
    if (!o || o->destroyPending_ || o->activeInHierarchy()) continue;
    auto build = builds_.find(o);
    if (build == builds_.end()) continue;
    for (SceneObject* child : o->children_) MarkDestroyed(*child);
    // Both bounds are strict: with a reserved place of 33554432, components 33554433 to 50331647
    // go, while one at 16777216 or 50331648 stays. DestroyComponent only marks, so the list can be
    // walked meanwhile.
    for (const auto& c : o->components_)
      if (c->order_ > o->deferredOrder_ && c->order_ < o->deferredOrder_ + kOrderStep) DestroyComponent(*c);
    o->deferred_ = std::move(build->second);
    builds_.erase(build);
  }
  releases_.clear();
}

void Scene::InsertLive(SceneComponent& c) {
  InsertByOrder(live_, &c);
  ++liveVersion_;
}

void Scene::EraseLive(SceneComponent& c) {
  auto it = std::lower_bound(
      live_.begin(), live_.end(), &c,
      [](const SceneComponent* a, const SceneComponent* b) { return a->order_ < b->order_; });
  // The search yields the first component not ordered before c, which is a different one when c is
  // not in the list.
  if (it != live_.end() && *it == &c) {
    live_.erase(it);
    ++liveVersion_;
  }
}

void Scene::ActivateComponent(SceneComponent& c) {
  if (c.destroyed_ || !c.object().activeInHierarchy()) return;
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
  }
  // OnCreate may have disabled or destroyed the component or deactivated its object, so everything
  // is checked again. enableCalled_ makes a repeated activation harmless.
  if (!c.enabled_ || c.enableCalled_ || c.destroyed_ || !c.object().activeInHierarchy()) return;
  c.enableCalled_ = true;
  InsertLive(c);
  c.OnEnable();
  // OnEnable may have switched the component off again. startQueued_ keeps it from being queued
  // twice when it is toggled before its start.
  if (!c.started_ && !c.startQueued_ && c.enableCalled_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
}

void Scene::DeactivateComponent(SceneComponent& c) {
  if (!c.enableCalled_) return;
  // Cleared before OnDisable, so a nested deactivation from that callback returns at once and the
  // call is not repeated.
  c.enableCalled_ = false;
  EraseLive(c);
  c.OnDisable();
}

void Scene::Awaken() {
  awake_ = true;
  // Components attached by callbacks during this walk are activated by OnComponentAttached, as
  // awake_ is already true; the count taken here leaves the added length out.
  const size_t n = components_.size();
  for (size_t i = 0; i < n && i < components_.size(); ++i) ActivateComponent(*components_[i]);
}

void Scene::AwakenTree(SceneObject& root) {
  if (!root.activeSelf_) return;
  for (size_t i = 0; i < root.components_.size(); ++i) ActivateComponent(*root.components_[i]);
  for (size_t i = 0; i < root.children_.size(); ++i) AwakenTree(*root.children_[i]);
}

void Scene::RunStarts() {
  // A start may activate further components; they start in this same pass.
  std::vector<SceneComponent*> batch;
  while (!pendingStarts_.empty()) {
    // Swapping leaves pendingStarts_ free to collect new entries while the batch is walked.
    batch.swap(pendingStarts_);
    for (SceneComponent* c : batch) {
      // Cleared even when the start is skipped, so a component disabled before its start is queued
      // again when it is next enabled.
      c->startQueued_ = false;
      if (c->started_ || c->destroyed_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->OnStart();
    }
    batch.clear();
  }
}

// Walks the live list in creation order. A call may enable or disable
// components: the walk then finds its place again by creation order, so a
// component is called when its turn comes if it is live then, and components
// created during the phase (later in the order) wait for the next frame.
template <class Phase>
void Scene::RunPhase(Phase phase) {
  if (components_.empty()) return;
  // Orders above this one belong to components added after the phase began.
  const uint64_t last = components_.back()->order_;
  uint64_t done = 0;
  uint64_t version = liveVersion_;
  size_t i = 0;
  for (;;) {
    if (version != liveVersion_) {
      version = liveVersion_;
      // Finds the first live component after the last one called. If orders 10, 20 and 30 are live
      // and 20 removes 10 during its call, the old index 2 would be past the end; searching for 20
      // gives index 1, which is 30.
      i = static_cast<size_t>(
          std::upper_bound(live_.begin(), live_.end(), done,
                           [](uint64_t order, const SceneComponent* c) { return order < c->order_; }) -
          live_.begin());
    }
    if (i >= live_.size() || live_[i]->order_ > last) break;
    SceneComponent* c = live_[i++];
    done = c->order_;
    // Deferred content built during the phase can have an order below `last`; it is held back here
    // because its OnStart has not run.
    if (c->started_ && !c->destroyed_) phase(*c);
  }
}

void Scene::RunFixedUpdate() {
  RunPhase([](SceneComponent& c) { c.OnFixedUpdate(); });
}

void Scene::RunUpdate() {
  RunPhase([](SceneComponent& c) { c.OnUpdate(); });
}

void Scene::RunLateUpdate() {
  RunPhase([](SceneComponent& c) { c.OnLateUpdate(); });
}

void Scene::FlushDestroyed() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  // Runs first so that what it marks is removed in this same flush.
  ReleaseDue();
  // Switch everything doomed off first: OnDisable may still read other doomed objects.
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->destroyed_) DeactivateComponent(*components_[i]);

  auto doomed = [](SceneComponent* c) { return c->destroyed_; };
  // These lists own nothing, so they must drop the doomed pointers before the components are freed
  // below.
  std::erase_if(components_, doomed);
  std::erase_if(live_, doomed);
  std::erase_if(pendingStarts_, doomed);
  std::erase_if(colliders_, [](BoxCollider* c) { return c->destroyed_; });
  std::erase_if(bodies_, [](Rigidbody* c) { return c->destroyed_; });
  std::erase_if(controls_, [](Widget* c) { return c->destroyed_; });

  // Components removed on their own (the object lives on). Only their
  // objects are looked at: the scene may hold many objects at rest.
  std::sort(trimmed_.begin(), trimmed_.end());
  // An object is recorded once per destroyed component; sorting brings the repeats together for
  // unique.
  trimmed_.erase(std::unique(trimmed_.begin(), trimmed_.end()), trimmed_.end());
  for (SceneObject* o : trimmed_)
    if (!o->destroyPending_) std::erase_if(o->components_, [](const auto& c) { return c->destroyed_; });
  trimmed_.clear();

  // Unlink doomed objects from surviving parents, then delete them.
  for (auto& o : objects_) {
    if (!o->destroyPending_) continue;
    if (!o->parent_)
      std::erase(roots_, o.get());
    else if (!o->parent_->destroyPending_)
      std::erase(o->parent_->children_, o.get());
    // The map is keyed by address, so an entry left behind could be taken for that of a later
    // object allocated at the same place.
    builds_.erase(o.get());
  }
  std::erase_if(objects_, [](const auto& o) { return o->destroyPending_; });
}

}  // namespace sw
