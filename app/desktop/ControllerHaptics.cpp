/*
 * Plays haptic pulses as rumble on one SDL game controller, and moves to another when the held one
 * is unplugged.
 */
#include "ControllerHaptics.h"

namespace sw {

ControllerHaptics::ControllerHaptics() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) OpenFirst();
}

ControllerHaptics::~ControllerHaptics() {
  if (controller_) SDL_GameControllerClose(controller_);
}

void ControllerHaptics::OpenFirst() {
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
}

void ControllerHaptics::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_CONTROLLERDEVICEADDED && !controller_) {
    OpenFirst();
  } else if (e.type == SDL_CONTROLLERDEVICEREMOVED && controller_) {
    // SDL's removal event carries an instance id, not a device index, so the held controller is
    // closed only when the ids match.
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller_);
    if (joystick && SDL_JoystickInstanceID(joystick) == e.cdevice.which) {
      SDL_GameControllerClose(controller_);
      // OpenFirst stops at once while a controller is held, so this must be null first.
      controller_ = nullptr;
      OpenFirst();
    }
  }
}

void ControllerHaptics::Play(HapticStrength s) {
  if (!controller_) return;
  // Low- and high-frequency motor strengths and length of each pulse.
  Uint16 low = 0x3000, high = 0x5000;
  // Any strength other than Medium and Heavy keeps these starting values.
  Uint32 ms = 40;
  if (s == HapticStrength::Medium) low = 0x6000, high = 0x9000, ms = 70;
  if (s == HapticStrength::Heavy) low = 0xC000, high = 0xFFFF, ms = 140;
  SDL_GameControllerRumble(controller_, low, high, ms);
}

}  // namespace sw
