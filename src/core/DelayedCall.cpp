#include "core/DelayedCall.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Log.h"

namespace sw {
namespace {
// Due times are sums of float frame steps; a call due "after four steps" must
// not slip a frame because of the last bit of rounding.
constexpr double kDueSlack = 1e-7;
}  // namespace

void DelayedCallQueue::Schedule(SceneComponent& target, std::string_view operation, double due) {
  pending_.push_back({Ref<SceneComponent>(&target), std::string(operation), due, nextSequence_++});
}

void DelayedCallQueue::Cancel(const SceneComponent& target, std::string_view operation) {
  std::erase_if(pending_, [&](const DelayedCall& c) {
    return c.target.get() == &target && c.operation == operation;
  });
}

bool DelayedCallQueue::IsPending(const SceneComponent& target, std::string_view operation) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const DelayedCall& c) {
    return c.target.get() == &target && c.operation == operation;
  });
}

void DelayedCallQueue::RunDue(double now) {
  const uint64_t cutoff = nextSequence_;
  for (;;) {
    // Earliest due call scheduled before this pass.
    size_t best = pending_.size();
    for (size_t i = 0; i < pending_.size(); ++i) {
      const DelayedCall& c = pending_[i];
      if (c.sequence >= cutoff || c.due > now + kDueSlack) continue;
      if (best == pending_.size() || c.due < pending_[best].due ||
          (c.due == pending_[best].due && c.sequence < pending_[best].sequence))
        best = i;
    }
    if (best == pending_.size()) return;
    DelayedCall call = std::move(pending_[best]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(best));
    SceneComponent* target = call.target.get();
    if (!target) continue;
    target->CallOperation(call.operation, 0);  // Invoke admits only operations of the target
  }
}

}  // namespace sw
