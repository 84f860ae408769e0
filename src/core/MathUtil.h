#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace sw {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// L(a, b, t) = a + (b - a) t, without clamping.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// The factor of "P moving towards T by min(1, k dt)".
constexpr float EaseFactor(float k, float dt) { return std::min(1.0f, k * dt); }
// t minus the largest multiple of length not above it, clamped to 0..length.
inline float Repeat(float t, float length) {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Rises from 0 to length and falls back over a period of 2 length.
inline float PingPong(float t, float length) {
  const float r = Repeat(t, length * 2.0f);
  return length - std::fabs(r - length);
}

// a + b held at the ends of int instead of overflowing.
constexpr int SaturatingAdd(int a, int b) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT_MIN, INT_MAX));
}

}  // namespace sw
