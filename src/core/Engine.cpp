/*
 * Runs a game frame by frame: the constructor fills in absent services and loads the first scene,
 * and each step then drives that scene through its phases in a fixed order. Starts and interface
 * input come first, then fixed steps with physics, frame updates, due delayed calls and late
 * updates, and last the removal of destroyed objects. A requested reload waits until all of that
 * is done.
 */
#include "core/Engine.h"

#include <algorithm>
#include <vector>

#include "core/AnalyticsService.h"
#include "core/HapticDevice.h"
#include "core/HttpClient.h"
#include "core/InterfaceSystem.h"
#include "core/Log.h"
#include "core/Physics.h"
#include "core/Preferences.h"
#include "core/RemoteValues.h"
#include "core/Scene.h"
#include "core/SettingsStore.h"

namespace sw {
namespace {
thread_local Engine* t_current = nullptr;
// The engines alive on this thread, oldest first.
thread_local std::vector<Engine*> t_live;

// Makes an engine the current one for the length of one of its calls.
class CurrentEngine {
 public:
  // Saves the former engine before replacing it, so nested calls of two engines unwind correctly.
  // The table use held beside it sends entities made during the call into this engine's table.
  explicit CurrentEngine(Engine& e) : previous_(t_current), entities_(e.entities()) { t_current = &e; }
  ~CurrentEngine() { t_current = previous_; }
  CurrentEngine(const CurrentEngine&) = delete;
  CurrentEngine& operator=(const CurrentEngine&) = delete;

 private:
  Engine* previous_;
  EntityTable::Use entities_;
};
// Steps that land a hair short of a whole fixed step still count as one.
constexpr double kFixedSlack = 1e-7;
}  // namespace

Services::Services() = default;
Services::~Services() = default;
Services::Services(Services&&) noexcept = default;
Services& Services::operator=(Services&&) noexcept = default;

Engine::Engine(Services services, SceneFactory factory, EngineConfig config)
    : entities_(EntityTable::Take()),
      services_(std::move(services)),
      factory_(std::move(factory)),
      config_(config),
      random_(config.seed),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight) {
  if (!services_.settings) services_.settings = std::make_unique<MemorySettingsStore>();
  if (!services_.remote) services_.remote = std::make_unique<JsonRemoteValues>();
  if (!services_.analytics) services_.analytics = std::make_unique<AnalyticsService>();
  if (!services_.haptics) services_.haptics = std::make_unique<HapticDevice>();
  preferences_ = std::make_unique<Preferences>(*services_.settings, config.systemLanguage);
  clock_.fixedDeltaTime = config.fixedStep;
  t_live.push_back(this);
  CurrentEngine current(*this);
  LoadScene();
}

Engine::~Engine() {
  {
    // The scene's destructors run with this engine current, and before its entity table is handed
    // back below.
    CurrentEngine current(*this);
    scene_.reset();
  }
  std::erase(t_live, this);
  EntityTable::Give(entities_);
}

NumberFormat Engine::locale() const {
  return preferences_->numberFormat();
}

Engine* Engine::Current() {
  if (t_current) return t_current;
  return t_live.empty() ? nullptr : t_live.back();
}

void Engine::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

void Engine::LoadScene() {
  scene_.reset();
  // New values are taken before the factory runs, and the analytics context is read after them, so
  // both match the scene being built.
  services_.remote->TakeUpdates(log_);
  // The events name the values, and their variant, this scene was built with.
  if (services_.analytics) {
    AnalyticsContext context = services_.analytics->context();
    context.values = services_.remote->Version();
    context.variant = services_.remote->Variant();
    services_.analytics->SetContext(std::move(context));
  }
  paused_ = false;
  physics_ = std::make_unique<Physics>();
  interface_ = std::make_unique<InterfaceSystem>();
  scene_ = std::make_unique<Scene>(*this);
  clock_.sceneStartTime = clock_.time;
  if (factory_) factory_(*scene_);
  scene_->Awaken();
}

void Engine::Step(float dt, const InputState& input) {
  CurrentEngine current(*this);
  dt = paused_ ? 0.0f : std::clamp(dt, 0.0f, Clock::kMaxFrameStep);
  clock_.deltaTime = dt;
  clock_.time += dt;
  ++clock_.frameCount;
  input_ = input;

  Scene& s = *scene_;
  s.RunStarts();
  interface_->Process(s, input_);
  clock_.fixedAccumulator += dt;
  // With steps of 0.02, a frame of 0.0167 runs none; a second brings the sum to 0.0333, runs one
  // and carries 0.0133 over. While paused nothing is added, so none run.
  while (clock_.fixedAccumulator + kFixedSlack >= clock_.fixedDeltaTime) {
    clock_.fixedAccumulator -= clock_.fixedDeltaTime;
    s.RunFixedUpdate();
    physics_->Step(s, clock_.fixedDeltaTime);
  }
  // The slack can admit a step slightly early and leave a tiny negative remainder.
  if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;
  s.RunUpdate();
  s.delayedCalls().RunDue(clock_.time);
  s.RunLateUpdate();
  s.FlushDestroyed();

  if (reloadRequested_) {
    // Cleared before loading, so a request made while the new scene is built survives to the next
    // step. Loading destroys the scene that `s` refers to, hence its place at the end.
    reloadRequested_ = false;
    ++reloadCount_;
    LoadScene();
  }
}

}  // namespace sw
