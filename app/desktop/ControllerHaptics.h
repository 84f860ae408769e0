#pragma once

#include <SDL.h>

#include "core/HapticDevice.h"

namespace sw {

// Haptic pulses as rumble on the first connected game controller; without
// one the pulses are only recorded, as on any HapticDevice.
class ControllerHaptics : public HapticDevice {
 public:
  ControllerHaptics();
  ~ControllerHaptics() override;
  ControllerHaptics(const ControllerHaptics&) = delete;
  ControllerHaptics& operator=(const ControllerHaptics&) = delete;

  // Follows controllers being plugged in and out.
  void HandleEvent(const SDL_Event& e);
  bool connected() const { return controller_ != nullptr; }

 protected:
  void Play(HapticStrength s) override;

 private:
  void OpenFirst();

  SDL_GameController* controller_ = nullptr;
};

}  // namespace sw
