#pragma once

namespace sw {

// Told where the passes of a frame drawn to the screen begin and end, for
// benchmarks (the desktop's --bench-passes times them). Without one the
// renderer tells nobody.
class PassObserver {
 public:
  enum Pass { kClear, kOpaque, kTransparent, kWorldQuads, kStretch, kInterface, kPassCount };

  virtual ~PassObserver() = default;
  // The frame's first pass is about to be issued.
  virtual void FrameBegins() = 0;
  // `pass` has been issued; a pass the frame skips is not told.
  virtual void PassIssued(Pass pass) = 0;
};

}  // namespace sw
