/*
 * Each pulse is recorded before it is handed to Play, so a front end's override already finds it
 * counted in total().
 */
#include "core/HapticDevice.h"

#include <ostream>

namespace sw {

void HapticDevice::Pulse(HapticStrength s) {
  if (pulses_.size() >= kKeepAtMost) {
    // With 4096 pulses kept, 2048 go at once, so the vector's contents are shifted once per 2048
    // pulses, not on each one.
    const size_t drop = kKeepAtMost / 2;
    pulses_.erase(pulses_.begin(), pulses_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  pulses_.push_back(s);
  Play(s);
}

const char* HapticStrengthName(HapticStrength s) {
  switch (s) {
    case HapticStrength::Light:
      return "light";
    case HapticStrength::Medium:
      return "medium";
    case HapticStrength::Heavy:
      return "heavy";
  }
  return "unknown";
}

std::ostream& operator<<(std::ostream& os, HapticStrength s) {
  return os << HapticStrengthName(s);
}

}  // namespace sw
