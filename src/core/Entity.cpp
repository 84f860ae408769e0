/*
 * Gives each entity a slot and a generation, which together tell a reference later whether its
 * entity is gone. Tables are pooled for reuse, and the innermost Use on a thread decides which one
 * new entities join.
 */
#include "core/Entity.h"

#include <memory>

namespace sw {
namespace {

struct TablePool {
  std::vector<std::unique_ptr<EntityTable>> all;
  std::vector<EntityTable*> free;
};

// Never destroyed: references may outlive every engine, and entities made
// during static destruction still find a table.
TablePool& Pool() {
  static TablePool* pool = new TablePool;
  return *pool;
}

thread_local EntityTable* t_inUse = nullptr;

}  // namespace

EntityTable& EntityTable::Take() {
  TablePool& pool = Pool();
  if (!pool.free.empty()) {
    EntityTable* t = pool.free.back();
    pool.free.pop_back();
    return *t;
  }
  pool.all.push_back(std::unique_ptr<EntityTable>(new EntityTable));
  return *pool.all.back();
}

void EntityTable::Give(EntityTable& table) {
  Pool().free.push_back(&table);
}

EntityTable::Use::Use(EntityTable& table) : previous_(t_inUse) {
  t_inUse = &table;
}

EntityTable::Use::~Use() {
  t_inUse = previous_;
}

EntityTable& EntityTable::InUse() {
  if (t_inUse) return *t_inUse;
  // Taken once per thread and not given back, so no engine receives it later.
  thread_local EntityTable* own = &Take();
  return *own;
}

uint32_t EntityTable::Acquire() {
  if (!freeSlots_.empty()) {
    const uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  generations_.push_back(1);
  return static_cast<uint32_t>(generations_.size() - 1);
}

void EntityTable::Release(uint32_t slot) {
  // A reference taken at generation 1 stops matching here, before the slot can be reused at
  // generation 2.
  ++generations_[slot];
  freeSlots_.push_back(slot);
}

Entity::Entity() : Entity(EntityTable::InUse()) {}

// The generation is read from the slot just acquired, so the members must stay declared in this
// order.
Entity::Entity(EntityTable& table)
    : table_(&table), slot_(table.Acquire()), generation_(table.generations_[slot_]) {}

Entity::Entity(const Entity&) : Entity(EntityTable::InUse()) {}

Entity::~Entity() {
  table_->Release(slot_);
}

}  // namespace sw
