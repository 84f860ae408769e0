/*
 * Computes a burst's particles afresh from the seed and age, keeping no state between calls. Each
 * index seeds its own random sequence, from which direction, speed, size, spin and brightness are
 * drawn in turn, so adding a draw midway changes the values after it.
 */
#include "render/ParticleMotion.h"

#include <algorithm>
#include <cmath>

#include "core/ParticleSystem.h"

namespace sw {

namespace {

// A small integer hash (the murmur finaliser) for per-particle randomness.
uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

float Unit(uint32_t& state) {
  state = Mix(state + 0x9e3779b9u);
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// Travel under this drag levels off at 1 / 1.6 = 0.625 times the starting speed.
constexpr float kDrag = 1.6f;
constexpr float kGravityPerSpeed = 1.4f;
constexpr float kSize = 0.14f;

}  // namespace

void SampleParticles(const ParticleSystem& system, std::vector<ParticleSample>& out) {
  out.clear();
  if (!system.playing || system.duration <= 0 || system.count <= 0) return;
  const float t = std::max(0.0f, system.age);
  const float life = std::clamp(t / system.duration, 0.0f, 1.0f);
  // Distance travelled under drag: v (1 - e^(-k t)) / k.
  const float travel = (1.0f - std::exp(-kDrag * t)) / kDrag;
  const float fall = 0.5f * kGravityPerSpeed * system.speed * t * t;
  out.reserve(static_cast<size_t>(system.count));
  for (int i = 0; i < system.count; ++i) {
    uint32_t state = Mix(system.seed ^ Mix(static_cast<uint32_t>(i) * 747796405u + 1u));
    const float z = 0.2f + 0.8f * Unit(state);  // upwards, none flatter than about 12 degrees
    const float a = Unit(state) * 6.2831853f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vec3 dir{ring * std::cos(a), z, ring * std::sin(a)};
    const float speed = system.speed * (0.55f + 0.45f * Unit(state));
    ParticleSample s;
    s.offset = dir * (speed * travel) - Vec3{0, fall, 0};
    // The cube holds the size up until late: halfway through, 1 - 0.125 leaves 87.5% of it.
    s.size = kSize * (0.7f + 0.6f * Unit(state)) * (1.0f - life * life * life);
    // Opaque for the first 70% of the life, then a linear fade: at 0.85 alpha is 0.5.
    s.alpha = 1.0f - std::clamp((life - 0.7f) / 0.3f, 0.0f, 1.0f);
    s.spin = (Unit(state) - 0.5f) * 720.0f * t + Unit(state) * 360.0f;
    s.brightness = 0.8f + 0.4f * Unit(state);
    out.push_back(s);
  }
}

}  // namespace sw
