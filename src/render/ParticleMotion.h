#pragma once

#include <vector>

#include "core/Vec3.h"

namespace sw {

class ParticleSystem;

// Where one particle of a burst is at the system's age, in the system
// object's local space (its scale and rotation apply when drawn).
struct ParticleSample {
  Vec3 offset;
  float size = 0;
  float alpha = 0;
  float spin = 0;        // degrees about the view axis
  float brightness = 1;  // multiplies the system's colour
};

// A burst is a pure function of the system's seed and age, so the same
// frame always draws the same particles and drawing never touches the
// game's random generator. Particles leave upwards (none flatter than about
// 12 degrees) at up to
// `speed` units per second, slow down in the air, fall and shrink away by
// the end of `duration`. Nothing is sampled once the system stops playing.
void SampleParticles(const ParticleSystem& system, std::vector<ParticleSample>& out);

}  // namespace sw
