#include "core/MusicSource.h"

#include "core/Engine.h"

namespace sw {

void MusicSource::OnEnable() {
  engine().audio().music = tune;
}

// Only its own tune is stopped: the next room may already have asked for its.
void MusicSource::OnDisable() {
  if (engine().audio().music == tune) engine().audio().music.clear();
}

}  // namespace sw
