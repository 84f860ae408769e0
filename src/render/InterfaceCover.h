#pragma once

#include <limits>

#include "render/QuadBatch.h"

namespace sw {

// What the interface will hide of the 3D scene under it, read from the
// interface's quads before either is drawn (pixels, y up from the bottom).
struct InterfaceCover {
  // A mostly opaque solid quad lies over the whole screen (a result
  // panel's dim): the scene under it may be drawn coarser.
  bool dimsScreen = false;
  // The rows between the opaque bars laid across the whole width at the
  // screen's bottom and top edges (the top bar): only these show the scene.
  // Without an interface to read, nothing is hidden.
  float visibleBottom = 0;
  float visibleTop = std::numeric_limits<float>::infinity();

  static InterfaceCover Of(const QuadBatch& batch, float width, float height);
  bool hidesRows(float height) const { return visibleBottom > 0 || visibleTop < height; }
};

}  // namespace sw
