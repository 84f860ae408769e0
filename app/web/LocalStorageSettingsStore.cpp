/*
 * Answers settings reads from memory and mirrors the values to one local storage entry. The
 * constructor loads that entry once; after that storage is only written, so a change made by
 * another tab is not seen and the next SetInt overwrites it.
 */
#include "LocalStorageSettingsStore.h"

#include <limits>

#include "BrowserStorage.h"
#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace sw {

LocalStorageSettingsStore::LocalStorageSettingsStore(std::string storageKey)
    : storageKey_(std::move(storageKey)) {
  Load();
}

int LocalStorageSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}

void LocalStorageSettingsStore::SetInt(std::string_view key, int value) {
  values_.SetInt(key, value);
  Save();
}

bool LocalStorageSettingsStore::HasKey(std::string_view key) const {
  return values_.HasKey(key);
}

std::map<std::string, int> LocalStorageSettingsStore::All() const {
  return values_.All();
}

void LocalStorageSettingsStore::Load() {
  const auto text = browser::StorageGet(storageKey_);
  if (!text) return;
  const auto doc = ReadJson(*text);
  bool valid = doc && doc->isObject();
  // All values are checked before one is taken, so a single bad one, such as 3000000000 (above
  // 2147483647), leaves values_ empty, not half filled.
  if (valid) {
    for (const auto& [key, value] : doc->asObject()) {
      if (!value.isInteger() || value.asInteger() < std::numeric_limits<int>::min() ||
          value.asInteger() > std::numeric_limits<int>::max()) {
        valid = false;
        break;
      }
    }
  }
  if (!valid) {
    // This copies the text; the original entry stays until the next Save replaces it.
    browser::StorageSet(storageKey_ + ".corrupt", *text);
    browser::ConsoleWarn("settings: stored settings are not an object of integers; kept as " + storageKey_ +
                         ".corrupt, starting from defaults");
    return;
  }
  for (const auto& [key, value] : doc->asObject()) values_.SetInt(key, static_cast<int>(value.asInteger()));
}

void LocalStorageSettingsStore::Save() {
  JsonValue doc = JsonValue::Object{};
  for (const auto& [key, value] : values_.All()) doc[key] = value;
  const bool ok = browser::StorageSet(storageKey_, WriteJson(doc));
  // Compared before lastWriteOk_ is updated, so a run of refusals warns once and a success rearms
  // the warning.
  if (!ok && lastWriteOk_) browser::ConsoleWarn("settings: the browser refused to store the settings");
  lastWriteOk_ = ok;
}

}  // namespace sw
