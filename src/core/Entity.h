#pragma once

#include <cstdint>
#include <vector>

namespace sw {

// The slots of one engine's entities. A slot's generation changes when its
// entity is deleted, so a reference taken earlier reads as gone instead of
// dangling. Tables live as long as the process: an engine takes a table no
// other live engine uses and hands it back when it ends, and since the
// generations stay, references into an ended engine still read as gone.
class EntityTable {
 public:
  static EntityTable& Take();
  static void Give(EntityTable& table);

  bool Alive(uint32_t slot, uint32_t generation) const {
    return slot < generations_.size() && generations_[slot] == generation;
  }

  // Entities made while a Use is alive go into its table; outside any
  // (a component made on its own, before it joins a scene) they go into a
  // table of their own thread's.
  class Use {
   public:
    explicit Use(EntityTable& table);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    EntityTable* previous_;
  };
  static EntityTable& InUse();

 private:
  friend class Entity;
  EntityTable() = default;
  uint32_t Acquire();
  void Release(uint32_t slot);

  std::vector<uint32_t> generations_;
  std::vector<uint32_t> freeSlots_;
};

// Base of everything a Ref can name: scene objects and components. Each
// entity takes a slot in the table in use when it is made (its engine's). A
// copied entity is a new entity with a new slot.
class Entity {
 public:
  Entity();
  explicit Entity(EntityTable& table);
  Entity(const Entity&);
  Entity& operator=(const Entity&) { return *this; }  // identity never transfers
  virtual ~Entity();

  const EntityTable& table() const { return *table_; }
  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  EntityTable* table_;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace sw
