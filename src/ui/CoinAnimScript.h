#pragma once

#include <string_view>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

class SceneObject;

// One flying coin of an animated coin gain: waits hidden for a random
// moment, then flies along a quadratic curve to the coin counter's icon
// while growing, and destroys itself on arrival, which it reports to the UI
// manager. The whole flight stays on screen, and the curve rises to the icon
// from below it, clear of the level's name and the hint button beside the
// counter.
class CoinAnimScript : public SceneComponent {
  SW_COMPONENT(CoinAnimScript)
 public:
  // A coin's size in reference pixels, and its scale on arrival.
  static constexpr float kCoinSize = 52;
  static constexpr float kLargestScale = 1.4f;
  // In reference pixels: how far below and left of the earning label the
  // coins start, how much further left the other half of them, and how far
  // left of the landing the curve's control point lies.
  static constexpr float kStartDrop = 75;
  static constexpr float kStartLeft = 150;
  static constexpr float kStartSpread = 80;
  static constexpr float kRiseOffset = 40;

  // Where the coin lands; without it, the coin counter.
  Ref<SceneObject> target;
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
