#include "core/ParticleSystem.h"

#include <cstring>

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace sw {

// The seed comes from the frame, the play count and where the burst is, not
// from the shared generator: particles are looks only and must not shift the
// game's draws. Bursts started together in different places still differ.
void ParticleSystem::Play() {
  playing = true;
  age = 0;
  ++playCount;
  const Vec3 p = object().position();
  unsigned h = static_cast<unsigned>(engine().clock().frameCount) * 2654435761u;
  unsigned bits[3];
  static_assert(sizeof bits == sizeof(float) * 3);
  const float coords[3] = {p.x, p.y, p.z};
  std::memcpy(bits, coords, sizeof bits);
  for (unsigned v : {static_cast<unsigned>(playCount), bits[0], bits[1], bits[2]}) h = (h ^ v) * 16777619u;
  seed = h;
}

void ParticleSystem::OnStart() {
  if (playOnStart) Play();
}

void ParticleSystem::OnUpdate() {
  if (!playing) return;
  age += engine().clock().deltaTime;
  if (age >= duration) playing = false;
}

}  // namespace sw
