#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BoxCollider.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/SceneComponent.h"
#include "core/SceneObject.h"

namespace sw::test {

// Writes "<label>:<call>" for every lifecycle call it receives, so a test can
// compare the exact order across components and frames.
class Recorder : public SceneComponent {
  SW_COMPONENT(Recorder)
 public:
  explicit Recorder(std::vector<std::string>* c = nullptr, std::string l = {})
      : calls(c), label(std::move(l)) {}

  std::vector<std::string>* calls;
  std::string label;
  int value = 0;
  Ref<SceneObject> objectRef;
  Ref<Recorder> peer;
  std::vector<Ref<SceneObject>> list;

  bool LookUpOperation(std::string_view name, int arg, bool run) override {
    return Dispatch(*this, name, arg, run, {{"Ping", &Recorder::Ping}, {"Set", &Recorder::Set}});
  }
  void Ping() { Note("Ping"); }
  void Set(int v) {
    value = v;
    Note("Set" + std::to_string(v));
  }

  void Note(const std::string& what) const {
    if (calls) calls->push_back(label + ":" + what);
  }

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnTriggerEnter(BoxCollider& other) override { Note("trigger " + other.object().name); }
};

// Runs test code from inside a phase of the frame step.
class Hook : public SceneComponent {
  SW_COMPONENT(Hook)
 public:
  std::function<void(Hook&)> onStart, onUpdate, onLateUpdate;

 protected:
  void OnStart() override {
    if (onStart) onStart(*this);
  }
  void OnUpdate() override {
    if (onUpdate) onUpdate(*this);
  }
  void OnLateUpdate() override {
    if (onLateUpdate) onLateUpdate(*this);
  }
};

// An engine with in-memory services and an empty scene; tests build their
// objects into the live scene.
inline std::unique_ptr<Engine> MakeEngine(EngineConfig config = {}) {
  return std::make_unique<Engine>(Services{}, SceneFactory{}, config);
}

inline EngineConfig WithFixedStep(float step) {
  EngineConfig c;
  c.fixedStep = step;
  return c;
}

inline Recorder& AddRecorder(SceneObject& o, std::vector<std::string>& calls, std::string label) {
  return o.AddComponent<Recorder>(&calls, std::move(label));
}

constexpr InputState kNoInput{};

}  // namespace sw::test
