#pragma once

namespace sw {

// Colour of four float channels in 0..1.
struct Rgba {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Rgba() = default;
  constexpr Rgba(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Rgba&) const = default;

  static constexpr Rgba White() { return {1, 1, 1, 1}; }
  static constexpr Rgba Black() { return {0, 0, 0, 1}; }
  static constexpr Rgba Red() { return {1, 0, 0, 1}; }
  static constexpr Rgba Clear() { return {0, 0, 0, 0}; }

  // Perceived brightness with the usual 0.299 / 0.587 / 0.114 weights.
  constexpr float Luminance() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

}  // namespace sw
