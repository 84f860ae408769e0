#pragma once

#include <cstddef>
#include <iosfwd>
#include <vector>

namespace sw {

enum class HapticStrength { Light, Medium, Heavy };

// The device's haptic pulses. The base class records the latest pulses
// (tests and the simulator read them); front ends override Play to drive
// real hardware.
class HapticDevice {
 public:
  // Past this many pulses the oldest half is dropped, so a long session
  // keeps a bounded record.
  static constexpr size_t kKeepAtMost = 4096;

  virtual ~HapticDevice() = default;
  void Pulse(HapticStrength s);
  const std::vector<HapticStrength>& pulses() const { return pulses_; }
  // Pulses so far, including those no longer kept; pulses()[i] is pulse
  // number dropped() + i.
  size_t total() const { return dropped_ + pulses_.size(); }
  size_t dropped() const { return dropped_; }

 protected:
  virtual void Play(HapticStrength) {}

 private:
  std::vector<HapticStrength> pulses_;
  size_t dropped_ = 0;
};

const char* HapticStrengthName(HapticStrength s);  // "light", "medium", "heavy"
std::ostream& operator<<(std::ostream& os, HapticStrength s);

}  // namespace sw
