#pragma once

#include <string>

#include "core/SettingsStore.h"

namespace sw {

// Settings kept in the browser's local storage as one JSON object of
// integers under `storageKey`, written whole on every change so a closed tab
// loses nothing. Text that is not such an object is moved aside to
// "<storageKey>.corrupt", reported once on the console, and the store starts
// from defaults. Where local storage is unavailable (blocked, private mode
// quotas) the values live for the page's lifetime only.
class LocalStorageSettingsStore : public SettingsStore {
 public:
  explicit LocalStorageSettingsStore(std::string storageKey = "shelfword.settings");

  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  std::map<std::string, int> All() const override;

  // False after a write was refused (the value is still kept in memory).
  bool lastWriteOk() const { return lastWriteOk_; }

 private:
  void Load();
  void Save();

  std::string storageKey_;
  MemorySettingsStore values_;
  bool lastWriteOk_ = true;
};

}  // namespace sw
