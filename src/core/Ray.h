#pragma once

#include "core/Vec3.h"

namespace sw {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace sw
