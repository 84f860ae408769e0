#pragma once

#include <string_view>

#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// One flying coin of an animated coin gain: waits hidden for a random
// moment, then flies along a quadratic curve to the coin counter while
// growing, and destroys itself on arrival, which it reports to the UI
// manager. The whole flight stays on screen.
class CoinAnimScript : public SceneComponent {
  SW_COMPONENT(CoinAnimScript)
 public:
  // A coin's size in reference pixels, and its scale on arrival.
  static constexpr float kCoinSize = 52;
  static constexpr float kLargestScale = 1.4f;

  float counter = 0;  // negative while waiting, 0..1 while flying
  Vec3 p0;
  Vec3 p1;
  Vec3 p2;

  void showImg();
  void StartHaptic();

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
};

}  // namespace sw
