#pragma once

#include <cstdint>

namespace sw {

// Game time. Frame steps are capped at kMaxFrameStep, like any engine, so a
// stall does not launch every motion to its end in one step.
struct Clock {
  static constexpr float kMaxFrameStep = 1.0f / 3.0f;

  float deltaTime = 0;             // seconds since the previous frame
  float fixedDeltaTime = 0.02f;    // the fixed step
  double time = 0;                 // since the game started (survives reloads)
  double sceneStartTime = 0;       // `time` when the current scene was loaded
  double fixedAccumulator = 0;
  uint64_t frameCount = 0;

  float timeSinceStart() const { return static_cast<float>(time); }
  float timeSinceSceneLoad() const { return static_cast<float>(time - sceneStartTime); }
};

}  // namespace sw
