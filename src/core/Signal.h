#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"

namespace sw {

// Something a component announces; listeners connect with a component that
// owns the connection, which ends when that component is destroyed. An owner
// has at most one connection: connecting again replaces it. A copy of the
// announcer (a template copy) starts with no listeners.
template <class Event>
class Signal {
 public:
  Signal() = default;
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }

  void Connect(SceneComponent& owner, std::function<void(const Event&)> listener) {
    // Ended connections go here too, not only when announcing: a signal that
    // outlives the scenes (the preferences') may never announce in a session.
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    for (Listener& l : listeners_)
      if (l.owner.get() == &owner) {
        l.call = std::move(listener);
        return;
      }
    listeners_.push_back({&owner, std::move(listener)});
  }

  // Calls every listener whose owner is still there, in the order they connected.
  void Emit(const Event& event) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    const std::vector<Listener> now = listeners_;  // a listener may connect more
    for (const Listener& l : now)
      if (l.owner) l.call(event);
  }

  size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    Ref<SceneComponent> owner;
    std::function<void(const Event&)> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace sw
