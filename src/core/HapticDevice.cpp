/*
 * Maps each haptic strength to a fixed lowercase word and streams that same word, so printed and
 * named strengths agree.
 */
#include "core/HapticDevice.h"

#include <ostream>

namespace sw {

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
