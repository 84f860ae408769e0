#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
  // What happened since the previous dump.
  nlohmann::json Events(Engine& engine);

  size_t logSeen_ = 0;
  size_t analyticsSeen_ = 0;
  size_t hapticsSeen_ = 0;
  size_t soundsSeen_ = 0;
  int reloadsSeen_ = 0;
};

// A hash (64-bit FNV-1a) of the game state a replay must reproduce: frames
// and random draws so far, the level flow, coins, panels, texts, typing,
// shelves, keys, counters, settings and analytics. Positions and times are
// left out: they pass through the platform's math library, whose last bits
// differ between front ends, while everything hashed here is decided by the
// game's own rules. A replay recorded on one front end plays identically on
// another when the hashes agree.
uint64_t StateHash(Engine& engine);
// The hash as 16 hexadecimal digits (JSON numbers cannot hold 64 bits).
std::string StateHashText(Engine& engine);

}  // namespace sw
