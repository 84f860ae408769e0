#include "core/HapticDevice.h"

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

}  // namespace sw
