#pragma once

#include <array>
#include <chrono>

#include "render/PassObserver.h"

namespace sw {

// Times the renderer's passes of each screen frame. Each pass waits for the
// GPU (glFinish) so that its work lands in its own time; those waits
// serialise the frame, so a timed frame takes longer than an untimed one and
// only the passes' shares compare.
class PassClock : public PassObserver {
 public:
  static const char* Name(Pass pass);

  void FrameBegins() override;
  void PassIssued(Pass pass) override;
  // The last frame's passes, in milliseconds; a skipped pass took 0.
  const std::array<double, kPassCount>& last() const { return last_; }

 private:
  std::array<double, kPassCount> last_{};
  std::chrono::steady_clock::time_point since_;
};

}  // namespace sw
