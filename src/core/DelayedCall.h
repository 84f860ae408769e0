#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

// One pending call of a component's own operation, by name.
struct DelayedCall {
  Ref<SceneComponent> target;
  std::string operation;
  double due = 0;  // game time at which the call may run
  uint64_t sequence = 0;
};

// The scene's pending calls. They run once per frame, after the frame calls
// and before the after-frame calls, in order of due time (ties in the order
// they were scheduled). Only calls scheduled before that pass began are
// considered, so a call scheduled with delay 0 runs in the next pass at the
// earliest, never inside the code that scheduled it. A call whose component
// has been destroyed is dropped; a call to a component that is switched off
// or inactive still runs.
class DelayedCallQueue {
 public:
  void Schedule(SceneComponent& target, std::string_view operation, double due);
  void Cancel(const SceneComponent& target, std::string_view operation);
  bool IsPending(const SceneComponent& target, std::string_view operation) const;
  void RunDue(double now);
  size_t size() const { return pending_.size(); }
  const std::vector<DelayedCall>& pending() const { return pending_; }

 private:
  std::vector<DelayedCall> pending_;
  uint64_t nextSequence_ = 0;
};

}  // namespace sw
