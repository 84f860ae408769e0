#include "ui/CoinAnimScript.h"

#include "core/Engine.h"
#include "core/HapticDevice.h"
#include "core/MathUtil.h"
#include "core/Operations.h"
#include "core/Preferences.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/UIManager2.h"

namespace sw {

bool CoinAnimScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"showImg", &CoinAnimScript::showImg}, {"StartHaptic", &CoinAnimScript::StartHaptic}});
}

void CoinAnimScript::OnStart() {
  Random& random = engine().random();
  // Half of the coins start 200 pixels to the right of the earning label.
  const int r = random.Range(-1, 1);
  object().SetPosition(object().position() - Vec3(static_cast<float>(r) * 200.0f, 0, 0));

  p0 = object().position();
  p2 = UIManager2::Instance->coinPanel->position() + Vec3(0, 1, 0);
  p1 = p0 + (p2 - p0) * 0.7f + Vec3(-500, 500, 0);

  counter = random.Range(-0.3f, 0.0f) - 0.5f;
  Invoke("StartHaptic", -counter);
  object().GetComponent<Image>()->SetEnabled(false);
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
  }
}

}  // namespace sw
