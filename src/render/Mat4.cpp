/*
 * Builds the matrices that place objects, view them and project them, and applies them to column
 * vectors, so in a product the rightmost matrix acts first. Trs takes an object into the world,
 * InverseRigid takes world points into a camera's space, and Perspective leaves the depth in w for
 * a later divide. A fresh Mat4 is the identity, which OrthoPixels builds on and Perspective has to
 * clear.
 */
#include "render/Mat4.h"

#include <cmath>

#include "core/MathUtil.h"

namespace sw {

Mat4 Mat4::Trs(Vec3 position, const Quat& rotation, Vec3 scale) {
  const Vec3 x = rotation * Vec3{scale.x, 0, 0};
  const Vec3 y = rotation * Vec3{0, scale.y, 0};
  const Vec3 z = rotation * Vec3{0, 0, scale.z};
  Mat4 r;
  r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
  r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
  r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
  r.m[12] = position.x, r.m[13] = position.y, r.m[14] = position.z, r.m[15] = 1;
  return r;
}

Mat4 Mat4::InverseRigid(Vec3 position, const Quat& rotation) {
  const Quat inv = rotation.Inverse();
  const Vec3 x = inv * Vec3{1, 0, 0};
  const Vec3 y = inv * Vec3{0, 1, 0};
  const Vec3 z = inv * Vec3{0, 0, 1};
  // Undoing R * p + position gives inv * p - inv * position, so the translation has to be turned
  // as well as negated.
  const Vec3 t = inv * (-position);
  Mat4 r;
  r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
  r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
  r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
  r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z, r.m[15] = 1;
  return r;
}

Mat4 Mat4::Perspective(float verticalFovDeg, float aspect, float nearClip, float farClip) {
  const float f = 1.0f / std::tan(verticalFovDeg * kDegToRad * 0.5f);
  Mat4 r;
  // Clears the default identity: a 1 left at (3, 3) would make w the depth plus one.
  for (float& v : r.m) v = 0;
  r.at(0, 0) = f / aspect;
  r.at(1, 1) = f;
  // With near 1 and far 3 these two terms are 2 and -3: depth 1 gives -1 / 1 = -1, depth 3 gives 3
  // / 3 = 1.
  r.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  r.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
  r.at(3, 2) = 1;
  return r;
}

Mat4 Mat4::OrthoPixels(float width, float height) {
  Mat4 r;
  r.at(0, 0) = 2.0f / width;
  r.at(1, 1) = 2.0f / height;
  r.at(0, 3) = -1;
  r.at(1, 3) = -1;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vec3 Mat4::TransformPoint(Vec3 p, float& w) const {
  w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
  float w;
  return TransformPoint(p, w);
}

Vec3 Mat4::TransformDirection(Vec3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

float Mat4::Determinant3() const {
  return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
         at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
         at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

}  // namespace sw
