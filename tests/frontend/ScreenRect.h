/*
 * Turns the four-number arrays of a dump's layout into rectangles and compares them, mostly with a
 * pixel of slack, so that tests can check what fits, collides or is pointed at.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace sw::testing {

// A rectangle of the dump's "layout" (screen pixels, origin bottom-left),
// and how the layout tests compare them.
struct Rect {
  float left = 0, bottom = 0, width = 0, height = 0;
  bool valid = false;
  float right() const { return left + width; }
  float top() const { return bottom + height; }
};

// Rounding of the reported rectangles.
constexpr float kSlack = 1;

// Anything but an array of four gives an invalid rectangle, which fails all three comparisons
// below, so a missing one also counts as not overlapping.
inline Rect R(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4) return {};
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>(), true};
}

// Must cross by more than kSlack on both axes: spans 0 to 10 and 9 to 20 only touch.
inline bool Overlap(const Rect& a, const Rect& b) {
  return a.valid && b.valid && a.left < b.right() - kSlack && b.left < a.right() - kSlack &&
         a.bottom < b.top() - kSlack && b.bottom < a.top() - kSlack;
}

inline bool Inside(const Rect& in, const Rect& out) {
  return in.valid && out.valid && in.left >= out.left - kSlack && in.right() <= out.right() + kSlack &&
         in.bottom >= out.bottom - kSlack && in.top() <= out.top() + kSlack;
}

// No slack here, but the edges count as inside.
inline bool Contains(const Rect& r, const nlohmann::json& point) {
  const float x = point[0], y = point[1];
  return r.valid && x >= r.left && x <= r.right() && y >= r.bottom && y <= r.top();
}

inline std::string Show(const Rect& r) {
  if (!r.valid) return "none";
  return "[" + std::to_string(static_cast<int>(r.left)) + "," + std::to_string(static_cast<int>(r.bottom)) +
         " " + std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) +
         "]";
}

}  // namespace sw::testing
