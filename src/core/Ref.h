#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "core/Entity.h"

namespace sw {

class RefRemap;

// Type-erased part of Ref<T>. While a template is being copied (see
// RefRemap) every reference copied into the new tree registers itself, so
// references that pointed inside the template can be turned to the copy.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(Entity* e) { Bind(e); }
  RefBase(const RefBase& o);
  RefBase& operator=(const RefBase& o);
  ~RefBase();

  // The entity if it still exists, else null.
  Entity* entity() const { return ptr_ && table_->Alive(slot_, generation_) ? ptr_ : nullptr; }
  // True when the reference was set and its target has since been deleted.
  bool IsGone() const { return ptr_ && !table_->Alive(slot_, generation_); }
  void Reset() { Bind(nullptr); }

 protected:
  void Bind(Entity* e) {
    ptr_ = e;
    table_ = e ? &e->table() : nullptr;
    slot_ = e ? e->slot() : 0;
    generation_ = e ? e->generation() : 0;
  }
  [[noreturn]] static void FailGone(std::string_view what);

 private:
  friend class RefRemap;
  Entity* ptr_ = nullptr;
  const EntityTable* table_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A safe, non-owning reference to a scene object or component. It reads as
// null once the target is deleted. Dereferencing a null or gone reference is
// a programming error: it logs the type and stops the process, so test
// references that may be missing with `if (ref)` first.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(static_cast<Entity*>(p)) {}
  Ref(T& p) : RefBase(static_cast<Entity*>(&p)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) : RefBase(o) {}

  T* get() const { return static_cast<T*>(entity()); }
  T* operator->() const {
    T* p = get();
    if (!p) FailGone(__PRETTY_FUNCTION__);
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

}  // namespace sw
