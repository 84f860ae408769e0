#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/SettingsStore.h"

namespace sw {

// Settings kept as a small JSON object of integers in a file. Every write
// replaces the file atomically (temporary file, flushed, renamed), so a kill
// at any moment leaves either the old or the new file; a failed write
// removes its temporary file and is reported with the system's reason. A
// file that was read but is not such an object is moved aside to
// "<name>.corrupt", reported once through `report`, and the store starts
// from defaults. A file that cannot be opened or read is another matter:
// its progress may be whole, so it is left untouched, the reason is
// reported, and the store starts from defaults without ever saving over it.
class JsonSettingsStore : public SettingsStore {
 public:
  using Reporter = std::function<void(const std::string&)>;
  explicit JsonSettingsStore(std::filesystem::path file, Reporter report = {});

  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  std::map<std::string, int> All() const override;

  const std::filesystem::path& file() const { return file_; }
  // False after a write failed (the value is still kept in memory).
  bool lastWriteOk() const { return lastWriteOk_; }
  // True when the file could not be read and is left alone: writes only
  // change the values in memory.
  bool keepsFile() const { return keepFile_; }

 private:
  void Load();
  void Save();

  std::filesystem::path file_;
  Reporter report_;
  MemorySettingsStore values_;
  bool lastWriteOk_ = true;
  bool keepFile_ = false;
};

// The user's data directory: $XDG_DATA_HOME/shelfword, else
// ~/.local/share/shelfword, else ./shelfword-data.
std::filesystem::path DefaultDataDirectory();

}  // namespace sw
