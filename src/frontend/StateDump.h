#pragma once

#include <cstddef>

#include <nlohmann/json.hpp>

#include "core/Engine.h"

namespace sw {

// The state of a running game as one JSON object (the simulator's `dump`).
// Events (log lines, analytics, haptics, sounds, reloads) are those since
// the previous dump of the same StateDump.
class StateDump {
 public:
  nlohmann::json Dump(Engine& engine);

 private:
  size_t logSeen_ = 0;
  size_t analyticsSeen_ = 0;
  size_t hapticsSeen_ = 0;
  size_t soundsSeen_ = 0;
  int reloadsSeen_ = 0;
};

}  // namespace sw
