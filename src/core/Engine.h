#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/AudioSystem.h"
#include "core/Clock.h"
#include "core/Entity.h"
#include "core/InputState.h"
#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/Random.h"

namespace sw {

class AnalyticsService;
class HapticDevice;
class HttpClient;
class InterfaceSystem;
class Physics;
class Preferences;
class RemoteValues;
class Scene;
class SettingsStore;

// The platform services a game runs on. Missing ones are replaced by
// in-memory defaults when the engine is made.
struct Services {
  Services();
  ~Services();
  Services(Services&&) noexcept;
  Services& operator=(Services&&) noexcept;

  std::unique_ptr<SettingsStore> settings;
  std::unique_ptr<RemoteValues> remote;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<HapticDevice> haptics;
  // The platform's HTTP client for the publisher's servers; none where the
  // game runs without them. Shared with the services that send through it.
  std::shared_ptr<HttpClient> http;
};

struct EngineConfig {
  uint64_t seed = 1;
  int screenWidth = 1080;
  int screenHeight = 1920;
  float fixedStep = 0.02f;
  // The system's or browser's language tag ("de-DE", "es_ES.UTF-8"); the
  // interface follows it unless the player chose a language.
  std::string systemLanguage;
};

// Builds the authored scene into an empty Scene. Called at start and at
// every reload, so everything it makes comes from authored data and the
// settings store.
using SceneFactory = std::function<void(Scene&)>;

// One running game: its services, clock, random generator, input and the
// loaded scene. Front ends, tests and benchmarks drive it the same way, one
// Step per frame; with the same seed, steps and input it reproduces a run bit
// for bit.
class Engine {
 public:
  Engine(Services services, SceneFactory factory, EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Advances one frame of `dt` seconds (capped at Clock::kMaxFrameStep) with
  // this frame's input. See Scene for the phases.
  void Step(float dt, const InputState& input);

  Scene& scene() { return *scene_; }
  const Clock& clock() const { return clock_; }
  const InputState& input() const { return input_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  AudioSystem& audio() { return audio_; }
  // Number formatting of the interface's language.
  NumberFormat locale() const;
  Preferences& preferences() { return *preferences_; }
  const Preferences& preferences() const { return *preferences_; }
  SettingsStore& settings() { return *services_.settings; }
  RemoteValues& remote() { return *services_.remote; }
  AnalyticsService& analytics() { return *services_.analytics; }
  HapticDevice& haptics() { return *services_.haptics; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  // Discards the scene after the current frame step and builds it anew.
  void RequestSceneReload() { reloadRequested_ = true; }
  int reloadCount() const { return reloadCount_; }
  // The development tools' pause: recorded, front ends may honour it.
  void RequestPause() { ++pauseRequests_; }
  int pauseRequests() const { return pauseRequests_; }
  // The game's pause: while paused every step is a step of no time, so the
  // game clock, delayed calls, physics and motions stand still while the
  // frame calls and the interface still run. A new scene starts unpaused.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

  // Where the scene's objects and components keep their slots.
  EntityTable& entities() { return entities_; }

  // The engine whose constructor or Step is running on this thread; between
  // calls, the newest engine alive on this thread; else null. Each engine's
  // state is its own; this only says whose call runs, for the few places
  // that have no object of the engine at hand.
  static Engine* Current();

 private:
  void LoadScene();

  // Taken first and handed back last, so every entity of the scene finds it.
  EntityTable& entities_;
  Services services_;
  std::unique_ptr<Preferences> preferences_;
  SceneFactory factory_;
  EngineConfig config_;
  Clock clock_;
  InputState input_;
  Random random_;
  Log log_;
  AudioSystem audio_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<InterfaceSystem> interface_;
  std::unique_ptr<Scene> scene_;
  int screenWidth_;
  int screenHeight_;
  bool reloadRequested_ = false;
  int reloadCount_ = 0;
  int pauseRequests_ = 0;
  bool paused_ = false;
};

}  // namespace sw
