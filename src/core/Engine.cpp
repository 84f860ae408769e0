#include "core/Engine.h"

#include <algorithm>

namespace sw {
namespace {
Engine* g_current = nullptr;
// Steps that land a hair short of a whole fixed step still count as one.
constexpr double kFixedSlack = 1e-7;
}  // namespace

Engine::Engine(Services services, SceneFactory factory, EngineConfig config)
    : services_(std::move(services)),
      factory_(std::move(factory)),
      config_(config),
      random_(config.seed),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight) {
  if (!services_.settings) services_.settings = std::make_unique<MemorySettingsStore>();
  if (!services_.remote) services_.remote = std::make_unique<JsonRemoteValues>();
  if (!services_.analytics) services_.analytics = std::make_unique<AnalyticsService>();
  if (!services_.haptics) services_.haptics = std::make_unique<HapticDevice>();
  clock_.fixedDeltaTime = config.fixedStep;
  g_current = this;
  Log::SetCurrent(&log_);
  LoadScene();
}

Engine::~Engine() {
  scene_.reset();
  if (g_current == this) {
    g_current = nullptr;
    Log::SetCurrent(nullptr);
  }
}

Engine* Engine::Current() { return g_current; }

void Engine::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

void Engine::LoadScene() {
  scene_.reset();
  physics_ = Physics{};
  interface_ = InterfaceSystem{};
  scene_ = std::make_unique<Scene>(*this);
  clock_.sceneStartTime = clock_.time;
  if (factory_) factory_(*scene_);
  scene_->Awaken();
}

void Engine::Step(float dt, const InputState& input) {
  g_current = this;
  Log::SetCurrent(&log_);
  dt = std::clamp(dt, 0.0f, Clock::kMaxFrameStep);
  clock_.deltaTime = dt;
  clock_.time += dt;
  ++clock_.frameCount;
  input_ = input;

  Scene& s = *scene_;
  s.RunStarts();
  interface_.Process(s, input_);
  clock_.fixedAccumulator += dt;
  while (clock_.fixedAccumulator + kFixedSlack >= clock_.fixedDeltaTime) {
    clock_.fixedAccumulator -= clock_.fixedDeltaTime;
    s.RunFixedUpdate();
    physics_.Step(s, clock_.fixedDeltaTime);
  }
  if (clock_.fixedAccumulator < 0) clock_.fixedAccumulator = 0;
  s.RunUpdate();
  s.delayedCalls().RunDue(clock_.time);
  s.RunLateUpdate();
  s.FlushDestroyed();

  if (reloadRequested_) {
    reloadRequested_ = false;
    ++reloadCount_;
    LoadScene();
  }
}

}  // namespace sw
