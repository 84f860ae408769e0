#pragma once

#include "core/HapticDevice.h"

namespace sw {

// Haptic pulses through the browser's vibration API, where the browser has
// one (most phones' browsers; not desktop or iOS browsers, which only record
// the pulses as any HapticDevice does).
class VibrationHaptics : public HapticDevice {
 public:
  // Vibration length of each strength, milliseconds: a phone motor cannot
  // vary its force, so strength becomes duration.
  static int DurationMs(HapticStrength s);

 protected:
  void Play(HapticStrength s) override;
};

}  // namespace sw
