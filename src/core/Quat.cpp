/*
 * Builds rotations from an axis and angle, Euler angles or a viewing direction, and composes,
 * applies, blends and compares them. Products are not renormalised, while turning a vector assumes
 * unit length, so long chains of products need Normalized.
 */
#include "core/Quat.h"

#include <cmath>

#include "core/MathUtil.h"

namespace sw {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 n = axis.Normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied to a vector: first z, then x, then y, so q = qy * qx * qz.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() == 0) return Identity();
  Vec3 r = Cross(up, f);
  // With the default up, a forward of (0, 1, 0) gives r = (0, 0, 1) and u = (1, 0, 0).
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3{1, 0, 0}, f);  // forward parallel to up
  r = r.Normalized();
  const Vec3 u = Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // The trace is 4w² - 1, so s is 4w here. The other branches start from the largest diagonal
  // entry, which keeps s well away from zero: a half turn about y has trace -1, and its branch
  // gives s = 4, y = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::operator*(const Quat& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * q⁻¹ into two cross products, which holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
  const Vec3 q{x, y, z};
  const Vec3 t = Cross(q, v) * 2.0f;
  return v + t * w + Cross(q, t);
}

Quat Quat::Normalized() const {
  const float len = std::sqrt(x * x + y * y + z * z + w * w);
  if (len < 1e-12f) return Identity();
  return {x / len, y / len, z / len, w / len};
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  const float sign = Dot(a, b) < 0 ? -1.0f : 1.0f;
  return Quat{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
              a.w + (b.w * sign - a.w) * t}
      .Normalized();
}

float AngleBetween(const Quat& a, const Quat& b) {
  // The absolute value makes q and -q zero degrees apart, so answers lie in 0..180.
  const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
  // Rounding can lift d just above 1, where acos would give NaN.
  return 2.0f * std::acos(Clamp(d, 0.0f, 1.0f)) * kRadToDeg;
}

}  // namespace sw
