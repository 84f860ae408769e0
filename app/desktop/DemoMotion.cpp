/*
 * Animates its object each frame according to its kind, mostly as a function of the time since the
 * scene loaded, so the pace does not depend on frame rate; only Burst adds up frame times.
 */
#include "DemoMotion.h"

#include <cmath>

#include "core/Engine.h"
#include "core/ParticleSystem.h"
#include "core/Renderer.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"

namespace sw {

void DemoMotion::OnStart() {
  origin_ = object().localPosition();
  // A full period already counted makes the first update burst at once.
  sinceBurst_ = period;
}

void DemoMotion::OnUpdate() {
  const float t = engine().clock().timeSinceSceneLoad();
  const float dt = engine().clock().deltaTime;
  SceneObject& o = object();
  switch (kind) {
    case Kind::Spin:
      o.SetLocalRotation(Quat::Euler(0, t * speed, 0));
      break;
    case Kind::PressKey:
      // The sine runs from -1 to 1, so the weight runs from 0 to 100.
      if (auto* r = o.GetComponent<Renderer>()) r->SetBlendShapeWeight(0, 50 + 50 * std::sin(t * 3));
      break;
    case Kind::Burst:
      sinceBurst_ += dt;
      if (sinceBurst_ >= period)
        if (auto* p = o.GetComponent<ParticleSystem>()) {
          p->Play();
          sinceBurst_ = 0;
        }
      break;
    case Kind::Orbit:
      o.SetLocalPosition(origin_ + Vec3{radius * std::cos(t * 2), radius * std::sin(t * 2), 0});
      break;
    case Kind::Fill:
      if (auto* i = o.GetComponent<Image>()) i->fillAmount = 0.5f + 0.5f * std::sin(t);
      break;
  }
}

}  // namespace sw
