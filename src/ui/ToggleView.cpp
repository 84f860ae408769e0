#include "ui/ToggleView.h"

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/ScreenAnchor.h"

namespace sw {

void ToggleView::OnLateUpdate() {
  if (!animator || !track || !knob) return;
  const std::string last = animator->lastTrigger();
  const bool on = last == "on" || last == "startOn";
  track->color = on ? onColor : offColor;
  const float s = ScreenAnchor::UiScale(engine());
  // The knob scales with the screen as the track does.
  knob->size = {knobSize * s, knobSize * s, 0};
  knob->cornerRadius = knobSize * s / 2;
  knob->object().SetPosition(track->object().position() + Vec3{(on ? travel : -travel) * s, 0, 0});
  // The knob is not anchored itself: it scales with the interface here.
  knob->size = {knobSize * s, knobSize * s, 0};
  knob->cornerRadius = knobSize * s / 2;
}

}  // namespace sw
