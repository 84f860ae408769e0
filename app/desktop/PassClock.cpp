/*
 * Splits a frame into consecutive intervals, each ending when the GPU has finished the pass just
 * issued.
 */
#include "PassClock.h"

#include "render/GL.h"

namespace sw {

const char* PassClock::Name(Pass pass) {
  static constexpr const char* kNames[kPassCount] = {"clear",       "opaque",  "transparent",
                                                     "world quads", "stretch", "interface"};
  return kNames[pass];
}

void PassClock::FrameBegins() {
  last_ = {};
  // Drains earlier GPU work so that the first pass isn't charged for it.
  glFinish();
  since_ = std::chrono::steady_clock::now();
}

void PassClock::PassIssued(Pass pass) {
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  // Adds up, so a pass issued several times in a frame reports its total.
  last_[pass] += std::chrono::duration<double, std::milli>(now - since_).count();
  since_ = now;
}

}  // namespace sw
