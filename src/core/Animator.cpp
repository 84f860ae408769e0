/*
 * Plays one procedural motion at a time on its object, started and stopped by named triggers, and
 * records the parameters set. SetTrigger picks the motion, OnUpdate advances its time, Apply
 * computes the pose from that time and Settle ends it. activeTrigger_ holds the running motion by
 * name, and FindActive looks it up in `motions` again when needed, so no pointer is kept between
 * calls. Scale motions work from the scale saved at the start, hops from a running offset.
 */
#include "core/Animator.h"

#include <cmath>

#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/SceneObject.h"

namespace sw {
namespace {
constexpr float kPi = 3.14159265358979f;

bool Loops(Animator::MotionKind k) {
  return k == Animator::MotionKind::Pulse || k == Animator::MotionKind::Tap;
}
}  // namespace

void Animator::Record(Change::Kind kind, std::string_view name, float value) {
  if (history_.size() >= kHistoryKept)
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(kHistoryKept / 2));
  history_.push_back({kind, std::string(name), value, engine().clock().time});
  if (kind != Change::Kind::Trigger) return;
  lastTrigger_ = name;
  // Kept apart from the history, so trimming that cannot make a trigger look unset.
  if (!WasTriggered(name)) triggered_.emplace(name);
}

void Animator::SetTrigger(std::string_view name) {
  Record(Change::Kind::Trigger, name, 1);
  // The stop is handled before the start, so one name can end the running motion and begin
  // another.
  if (const Motion* m = FindActive(); m && !m->stopTrigger.empty() && m->stopTrigger == name) {
    Settle(*m, false);
    activeTrigger_.clear();
  }
  for (const Motion& m : motions) {
    if (m.trigger != name) continue;
    StartMotion(m);
    // Only the first motion with this trigger runs, the same one FindActive will find.
    break;
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  Record(Change::Kind::Bool, name, value ? 1.0f : 0.0f);
  bools_.insert_or_assign(std::string(name), value);
}

void Animator::SetFloat(std::string_view name, float value) {
  Record(Change::Kind::Float, name, value);
  floats_.insert_or_assign(std::string(name), value);
}

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

bool Animator::WasTriggered(std::string_view name) const {
  return triggered_.find(name) != triggered_.end();
}

std::string Animator::lastTrigger() const {
  return lastTrigger_;
}

const Animator::Motion* Animator::FindActive() const {
  if (activeTrigger_.empty()) return nullptr;
  for (const Motion& m : motions)
    if (m.trigger == activeTrigger_) return &m;
  return nullptr;
}

// A motion that is still running is settled first, so a new one never starts
// from a half-swollen or half-hopped pose.
void Animator::StartMotion(const Motion& m) {
  if (const Motion* running = FindActive()) Settle(*running, false);
  const SceneObject& o = object();
  restScale_ = o.localScale();
  slideFrom_ = o.localPosition();
  activeTrigger_ = m.trigger;
  motionTime_ = 0;
  if (m.visual) m.visual->SetActive(true);
  // Shows the small starting size now, not the full size until the next update: at time 0 `grown`
  // is 0, so the scale is amount.x of the rest.
  if (m.kind == MotionKind::PopIn) Apply(m);
}

// Leaves activeTrigger_ alone; the callers clear or replace it.
void Animator::Settle(const Motion& m, bool completed) {
  SceneObject& o = object();
  if (m.visual) m.visual->SetActive(false);
  switch (m.kind) {
    case MotionKind::Punch:
    case MotionKind::Pulse:
    case MotionKind::PopIn:
      o.SetLocalScale(restScale_);
      break;
    case MotionKind::Bounce:
    case MotionKind::Tap:
    case MotionKind::Shake:
      // Takes back only what the motion added, so moves made by other code meanwhile survive.
      o.SetLocalPosition(o.localPosition() - appliedOffset_);
      appliedOffset_ = {};
      break;
    case MotionKind::SlideTo:
      if (completed) o.SetLocalPosition(m.amount);
      break;
  }
}

// Hops and taps add an offset to wherever other code puts the object (a key
// still flying in, a hand moved over the next key), instead of pinning it to
// the place it had when the motion began.
void Animator::Offset(Vec3 offset) {
  SceneObject& o = object();
  // At x = 5 with 1 already applied, a new offset of 3 gives 5 - 1 + 3 = 7.
  o.SetLocalPosition(o.localPosition() - appliedOffset_ + offset);
  appliedOffset_ = offset;
}

void Animator::Apply(const Motion& m) {
  SceneObject& o = object();
  // Share of the motion done (once), or the phase within a period (loops).
  const float u = m.duration > 0 ? motionTime_ / m.duration : (Loops(m.kind) ? 0.0f : 1.0f);
  const float once = std::sin(kPi * Clamp01(u));
  // Not clamped, since u grows past 1 in loops: the wave is 0 at u = 0, 1 at 0.5 and 0 again at 1.
  const float wave = 0.5f - 0.5f * std::cos(2 * kPi * u);
  switch (m.kind) {
    case MotionKind::Punch:
      o.SetLocalScale(restScale_ + Scale(restScale_, m.amount) * once);
      break;
    case MotionKind::Bounce:
      Offset(m.amount * once);
      break;
    case MotionKind::Pulse:
      o.SetLocalScale(restScale_ + Scale(restScale_, m.amount) * wave);
      break;
    case MotionKind::Tap:
      Offset(-m.amount * wave);
      break;
    case MotionKind::Shake:
      Offset(m.amount * (std::sin(6 * kPi * Clamp01(u)) * (1 - Clamp01(u))));
      break;
    case MotionKind::PopIn: {
      // Eases out past the rest and back (an ease with a 10% overshoot).
      const float t = Clamp01(u) - 1;
      const float k = 1.70158f;
      const float grown = 1 + (k + 1) * t * t * t + k * t * t;
      o.SetLocalScale(restScale_ * (m.amount.x + (1 - m.amount.x) * grown));
      break;
    }
    case MotionKind::SlideTo: {
      const float t = Clamp01(u);
      // Slow at both ends: a quarter of the time covers about 0.16 of the way.
      o.SetLocalPosition(Lerp(slideFrom_, m.amount, t * t * (3 - 2 * t)));
      break;
    }
  }
}

void Animator::OnUpdate() {
  for (const FloatBinding& b : floatBindings)
    object().SetLocalPosition(Lerp(b.from, b.to, Clamp01(GetFloat(b.parameter))));
  const Motion* m = FindActive();
  if (!m) return;
  motionTime_ += engine().clock().deltaTime;
  // One-shots end without a last Apply; Settle sets the final pose, however far the frame overshot
  // the duration.
  if (!Loops(m->kind) && motionTime_ >= m->duration) {
    Settle(*m, true);
    activeTrigger_.clear();
    return;
  }
  Apply(*m);
}

}  // namespace sw
