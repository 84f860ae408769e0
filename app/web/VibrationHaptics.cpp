#include "VibrationHaptics.h"

#include <emscripten/emscripten.h>

// Browsers refuse vibration before the first user gesture; that refusal is
// a false answer or an exception depending on the browser, and either way
// the pulse is simply not felt.
// clang-format off
EM_JS(void, sw_vibrate, (int ms), {
  try {
    if (navigator.vibrate) navigator.vibrate(ms);
  } catch (e) {
  }
});
// clang-format on

namespace sw {

int VibrationHaptics::DurationMs(HapticStrength s) {
  switch (s) {
    case HapticStrength::Light:
      return 10;
    case HapticStrength::Medium:
      return 20;
    case HapticStrength::Heavy:
      return 40;
  }
  return 20;
}

void VibrationHaptics::Play(HapticStrength s) {
  sw_vibrate(DurationMs(s));
}

}  // namespace sw
