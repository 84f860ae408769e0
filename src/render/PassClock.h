#pragma once

#include <array>
#include <chrono>

namespace sw {

// Times the passes of a frame drawn to the screen, for benchmarks. Each mark
// waits for the GPU (glFinish) so that a pass's work lands in its own time;
// those waits serialise the frame, so a timed frame takes longer than an
// untimed one and only the passes' shares compare. Off, it costs nothing.
class PassClock {
 public:
  enum Pass { kClear, kOpaque, kTransparent, kWorldQuads, kStretch, kInterface, kPassCount };
  static const char* Name(Pass pass);

  void Enable(bool on) { on_ = on; }
  bool enabled() const { return on_; }
  // A frame's first pass is about to be issued.
  void Start();
  // `pass` has been issued: waits for the GPU and adds the time since the
  // last mark to it. A pass a frame skips stays at zero.
  void Mark(Pass pass);
  // The last frame's passes, in milliseconds.
  const std::array<double, kPassCount>& last() const { return last_; }

 private:
  bool on_ = false;
  std::array<double, kPassCount> last_{};
  std::chrono::steady_clock::time_point since_;
};

}  // namespace sw
