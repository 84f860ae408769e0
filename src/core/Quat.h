#pragma once

#include "core/Vec3.h"

namespace sw {

// Rotation quaternion. Rotations follow the usual right-hand rule in a frame
// where x is right, y is up and z points away from the viewer (into the
// screen), so a positive turn about x tips +y towards +z.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  static Quat AngleAxis(float degrees, Vec3 axis);
  // Degrees, applied about z first, then x, then y.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // The rotation whose +z looks along forward with +y as close to up as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

  Quat operator*(const Quat& o) const;
  Vec3 operator*(Vec3 v) const;
  constexpr bool operator==(const Quat&) const = default;

  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
};

constexpr float Dot(const Quat& a, const Quat& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// Normalised linear blend, factor clamped to 0..1. The blend runs along the
// shorter arc: q and -q are the same rotation, and blending straight towards
// the negated one would pass through a zero quaternion.
Quat Nlerp(const Quat& a, const Quat& b, float t);
// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);

}  // namespace sw
