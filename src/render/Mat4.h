#pragma once

#include "core/Quat.h"
#include "core/Vec3.h"

namespace sw {

// A 4x4 matrix in column-major order, as OpenGL uploads it: m[col * 4 + row].
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  // Translation * rotation * scale: the world matrix of a scene object.
  static Mat4 Trs(Vec3 position, const Quat& rotation, Vec3 scale);
  // The inverse of a pose without scale: turns world points into the space
  // of a camera at `position` with `rotation`.
  static Mat4 InverseRigid(Vec3 position, const Quat& rotation);
  // Perspective projection for a camera looking along its +z (x right, y up):
  // view depth `near` maps to NDC z -1 and `far` to +1, and clip w is the
  // view depth. Seen from such a camera, triangles wound clockwise on screen
  // face it when their (b - a) x (c - a) normal points out of the surface.
  static Mat4 Perspective(float verticalFovDeg, float aspect, float nearClip, float farClip);
  // Pixels with the origin at the bottom-left onto NDC; z passes through.
  static Mat4 OrthoPixels(float width, float height);

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const;
  Vec3 TransformPoint(Vec3 p) const;
  // Homogeneous transform; w receives the fourth coordinate.
  Vec3 TransformPoint(Vec3 p, float& w) const;
  Vec3 TransformDirection(Vec3 d) const;
  // Determinant of the upper 3x3 part: negative for a mirroring transform.
  float Determinant3() const;
};

}  // namespace sw
