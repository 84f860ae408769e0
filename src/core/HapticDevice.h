#pragma once

#include <iosfwd>
#include <vector>

namespace sw {

enum class HapticStrength { Light, Medium, Heavy };

// The device's haptic pulses. The base class records every pulse (tests and
// the simulator read them); front ends override Play to drive real hardware.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  void Pulse(HapticStrength s) {
    pulses_.push_back(s);
    Play(s);
  }
  const std::vector<HapticStrength>& pulses() const { return pulses_; }

 protected:
  virtual void Play(HapticStrength) {}

 private:
  std::vector<HapticStrength> pulses_;
};

const char* HapticStrengthName(HapticStrength s);  // "light", "medium", "heavy"
std::ostream& operator<<(std::ostream& os, HapticStrength s);

}  // namespace sw
