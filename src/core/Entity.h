#pragma once

#include <cstdint>
#include <vector>

namespace sw {

// Base of everything a Ref can name: scene objects and components. Each
// entity takes a slot in a process-wide table; the slot's generation changes
// when the entity is deleted, so a reference taken earlier reads as gone
// instead of dangling. A copied entity is a new entity with a new slot.
class Entity {
 public:
  Entity();
  Entity(const Entity&);
  Entity& operator=(const Entity&) { return *this; }  // identity never transfers
  virtual ~Entity();

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

  static bool Alive(uint32_t slot, uint32_t generation);

 private:
  void Acquire();

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace sw
