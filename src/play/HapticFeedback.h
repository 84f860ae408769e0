#pragma once

namespace sw {

// The game's haptic wrapper: maps impact styles onto the device's three
// strengths. It honours the player's haptic setting: with haptics switched
// off in the UI manager no pulse is given.
class HapticFeedback {
 public:
  enum class ImpactFeedbackStyle { Heavy = 0, Medium = 1, Light = 2, Rigid = 3, Soft = 4 };

  // One pulse of the style's strength on the running engine's device; a value
  // outside the enumeration gives none.
  static void ImpactOccurred(ImpactFeedbackStyle style);
};

}  // namespace sw
