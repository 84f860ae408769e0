#pragma once

namespace sw {

// The interface is laid out in reference pixels: on a portrait screen for
// 1080x1920, on a landscape one (wider than tall) for 1920x1080. A reference
// pixel is this many screen pixels: the smaller of the two axis ratios, so
// nothing is cut off on any shape.
inline bool IsWideScreen(float width, float height) {
  return width > height;
}
inline float InterfaceScale(float width, float height) {
  const bool wide = IsWideScreen(width, height);
  const float rx = width / (wide ? 1920.0f : 1080.0f), ry = height / (wide ? 1080.0f : 1920.0f);
  return rx < ry ? rx : ry;
}

}  // namespace sw
