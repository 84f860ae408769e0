#include "ui/CoinAnimScript.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/HapticDevice.h"
#include "core/MathUtil.h"
#include "core/Operations.h"
#include "core/Preferences.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/ScreenAnchor.h"
#include "ui/UIManager2.h"

namespace sw {

bool CoinAnimScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"showImg", &CoinAnimScript::showImg}, {"StartHaptic", &CoinAnimScript::StartHaptic}});
}

// The offsets are reference pixels of the interface, and every point of the
// path is kept inside the screen by the coin's largest half size: the path
// lies within the triangle of its three points, so the whole flight shows.
void CoinAnimScript::OnStart() {
  Random& random = engine().random();
  const float s = ScreenAnchor::UiScale(engine());
  Image& image = *object().GetComponent<Image>();
  image.size = Vec3(kCoinSize, kCoinSize, 0) * s;
  const float margin = kCoinSize * s * kLargestScale * 0.5f;
  const float w = static_cast<float>(engine().screenWidth()), h = static_cast<float>(engine().screenHeight());
  const auto inside = [&](Vec3 p) {
    return Vec3(std::clamp(p.x, margin, std::max(margin, w - margin)),
                std::clamp(p.y, margin, std::max(margin, h - margin)), p.z);
  };
  // The coins start below and left of the earning label, leaving its amount
  // to read, half of them a little further left.
  const int r = random.Range(-1, 1);
  object().SetPosition(inside(object().position() +
                              Vec3(static_cast<float>(r) * kStartSpread - kStartLeft, -kStartDrop, 0) * s));

  p0 = object().position();
  const SceneObject& landing = target ? *target : *UIManager2::Instance->coinPanel;
  p2 = inside(landing.position() + Vec3(0, 1, 0));
  // Level with the start, a little left of the landing: the coins go
  // sideways first, under the counters, then rise to the icon.
  p1 = inside(Vec3(p2.x - kRiseOffset * s, p0.y, p0.z));

  counter = random.Range(-0.3f, 0.0f) - 0.5f;
  Invoke("StartHaptic", -counter);
  image.SetEnabled(false);
  Invoke("showImg", -counter);
}

void CoinAnimScript::showImg() {
  object().GetComponent<Image>()->SetEnabled(true);
}

void CoinAnimScript::StartHaptic() {
  if (UIManager2::Instance->hapticEnabled) engine().haptics().Pulse(HapticStrength::Heavy);
}

void CoinAnimScript::OnFixedUpdate() {
  if (counter > 1) return;
  counter += engine().clock().fixedDeltaTime * engine().preferences().flightPace();
  const float t = Clamp01(counter);
  const Vec3 a = p0 + (p1 - p0) * t;
  const Vec3 b = p1 + (p2 - p1) * t;
  object().SetPosition(a + (b - a) * t);
  // 1.4 - 1 in single precision.
  const float s = 1.0f + 0.39999998f * t;
  object().SetLocalScale(Vec3(s, s, s));
  if (counter >= 1) {
    object().SetActive(false);
    scene().Destroy(&object());
    if (UIManager2::Instance) UIManager2::Instance->CoinLanded();
  }
}

}  // namespace sw
