#pragma once

#include <cstdint>

#include "core/Vec3.h"

namespace sw {

// The one shared random generator (PCG32). Every draw is defined here, not by
// the standard library's distributions, so a seed gives the same sequence on
// every platform and compiler.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in the closed range [min, max].
  float Range(float min, float max);
  // Uniform on the unit sphere.
  Vec3 OnUnitSphere();

  uint64_t draws() const { return draws_; }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
  uint64_t draws_ = 0;
};

}  // namespace sw
