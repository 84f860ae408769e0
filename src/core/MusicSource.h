#pragma once

#include <string>

#include "core/SceneComponent.h"

namespace sw {

// Asks for its tune while its object is shown: a shop's room names the
// shop's tune, and the room of the next level takes over when it is shown.
class MusicSource : public SceneComponent {
  SW_COMPONENT(MusicSource)
 public:
  std::string tune;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sw
