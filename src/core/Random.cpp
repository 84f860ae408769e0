/*
 * A permuted congruential generator: a 64-bit linear step whose old state is scrambled into 32
 * bits. The same seed and order of calls repeat the same values, so an added or dropped draw
 * shifts the later ones.
 */
#include "core/Random.h"

#include <cmath>

namespace sw {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
  // The two mixing draws above are not counted.
  draws_ = 0;
}

uint32_t Random::NextU32() {
  ++draws_;
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint32_t limit = static_cast<uint32_t>(-span) % span;
  // limit is 2^32 mod span: for span 6 it is 4, so draws of 0 to 3 are repeated. A call may
  // therefore use several draws.
  uint32_t r;
  do r = NextU32();
  while (r < limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
}

float Random::Range(float min, float max) {
  const float u = static_cast<float>(NextU32() >> 8) / 16777215.0f;  // [0, 1]
  return min + (max - min) * u;
}

Vec3 Random::OnUnitSphere() {
  // Bands of equal height on a sphere have equal area, so a uniform z spreads the points evenly.
  const float z = Range(-1.0f, 1.0f);
  const float theta = Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(theta), r * std::sin(theta), z};
}

}  // namespace sw
