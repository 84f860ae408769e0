#include "core/Entity.h"

namespace sw {
namespace {

struct SlotTable {
  std::vector<uint32_t> generations;
  std::vector<uint32_t> freeSlots;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Entity::Entity() { Acquire(); }
Entity::Entity(const Entity&) { Acquire(); }

void Entity::Acquire() {
  SlotTable& t = Table();
  if (!t.freeSlots.empty()) {
    slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(t.generations.size());
    t.generations.push_back(1);
  }
  generation_ = t.generations[slot_];
}

Entity::~Entity() {
  SlotTable& t = Table();
  ++t.generations[slot_];
  t.freeSlots.push_back(slot_);
}

bool Entity::Alive(uint32_t slot, uint32_t generation) {
  const SlotTable& t = Table();
  return slot < t.generations.size() && t.generations[slot] == generation;
}

}  // namespace sw
