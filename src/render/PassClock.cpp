/*
 * Splits a frame's time among its passes: Start zeroes the totals, then each Mark charges the time
 * since the previous one to its pass.
 */
#include "render/PassClock.h"

#include "render/GL.h"

namespace sw {

const char* PassClock::Name(Pass pass) {
  static constexpr const char* kNames[kPassCount] = {"clear",       "opaque",  "transparent",
                                                     "world quads", "stretch", "interface"};
  return kNames[pass];
}

void PassClock::Start() {
  if (!on_) return;
  last_ = {};
  // Work issued earlier finishes here, so the first pass is not charged for it.
  glFinish();
  since_ = std::chrono::steady_clock::now();
}

void PassClock::Mark(Pass pass) {
  if (!on_) return;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  last_[pass] += std::chrono::duration<double, std::milli>(now - since_).count();
  since_ = now;
}

}  // namespace sw
