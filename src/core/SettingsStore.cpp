/*
 * Reads and writes integer settings in an in-memory map.
 */
#include "core/SettingsStore.h"

namespace sw {

int MemorySettingsStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  // A missing key yields the default without storing it, so HasKey stays false.
  return it == values_.end() ? defaultValue : it->second;
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
}

bool MemorySettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

}  // namespace sw
