#pragma once

#include <unordered_map>
#include <unordered_set>

#include "core/Ref.h"

namespace sw {

// Collects the references copied while a template tree is cloned and, at
// Apply(), points those that named an entity of the original tree at its copy.
// Only one remap is active at a time (cloning is not re-entrant).
class RefRemap {
 public:
  RefRemap();
  ~RefRemap();
  RefRemap(const RefRemap&) = delete;
  RefRemap& operator=(const RefRemap&) = delete;

  void Map(Entity* original, Entity* copy) { map_[original] = copy; }
  void Apply();

  static RefRemap* Active();
  void Track(RefBase* r) { tracked_.insert(r); }
  void Untrack(RefBase* r) { tracked_.erase(r); }

 private:
  std::unordered_map<Entity*, Entity*> map_;
  std::unordered_set<RefBase*> tracked_;
  RefRemap* previous_ = nullptr;
};

}  // namespace sw
