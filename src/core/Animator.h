#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Vec3.h"

namespace sw {

// An animation state machine reduced to what the game drives: named
// triggers, booleans and floats, with simple procedural motions that content
// attaches to triggers. Everything set is recorded in `history`.
class Animator : public SceneComponent {
  SW_COMPONENT(Animator)
 public:
  enum class MotionKind {
    Punch,    // local scale swells by `amount` (fraction) and settles back over `duration`
    Bounce,   // local position hops by `amount` and lands over `duration`
    Pulse,    // local scale breathes by `amount` with period `duration` until a stop trigger
    SlideTo,  // local position eases to `amount` over `duration`
    Tap,      // local position dips by `amount` and back, repeating with period `duration`
    PopIn,    // local scale grows from `amount.x` of its rest to the rest, overshooting a little
    Shake,    // local position swings to and fro by `amount`, three times, dying away over `duration`
  };
  struct Motion {
    std::string trigger;
    std::string stopTrigger;  // ends a looping motion (Pulse, Tap)
    MotionKind kind = MotionKind::Punch;
    float duration = 0.3f;
    Vec3 amount{0.2f, 0.2f, 0.2f};
    // Shown while the motion runs and hidden when it ends (a glow around a
    // hinted key); optional.
    Ref<SceneObject> visual;
  };
  // Maps a float parameter, clamped to 0..1, onto the local position between
  // two points. Applied every frame while the animator runs, so the object
  // rests at `from` until the parameter is set.
  struct FloatBinding {
    std::string parameter;
    Vec3 from;
    Vec3 to;
  };
  struct Change {
    enum class Kind { Trigger, Bool, Float } kind;
    std::string name;
    float value = 0;
    double time = 0;
  };

  std::vector<Motion> motions;
  std::vector<FloatBinding> floatBindings;

  void SetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;

  // The latest changes: past kHistoryKept the oldest half is dropped, as an
  // animator on the interface lives as long as the scene.
  static constexpr size_t kHistoryKept = 512;
  const std::vector<Change>& history() const { return history_; }
  // Whether the trigger was ever set, also when it has left the history.
  bool WasTriggered(std::string_view name) const;
  // The last trigger set, or empty.
  std::string lastTrigger() const;
  // The motion running now (its trigger), or empty.
  const std::string& activeMotion() const { return activeTrigger_; }

 protected:
  void OnUpdate() override;

 private:
  void Record(Change::Kind kind, std::string_view name, float value);
  const Motion* FindActive() const;
  void StartMotion(const Motion& m);
  // Puts the object where the motion leaves it: back at rest, or at the
  // slide's target once the slide has run its course.
  void Settle(const Motion& m, bool completed);
  void Apply(const Motion& m);
  void Offset(Vec3 offset);
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<Change> history_;
  std::set<std::string, std::less<>> triggered_;
  std::string lastTrigger_;
  std::string activeTrigger_;
  float motionTime_ = 0;
  Vec3 appliedOffset_;  // what the running hop or tap has added to the position
  Vec3 restScale_ = Vec3::One();
  Vec3 slideFrom_;
};

}  // namespace sw
