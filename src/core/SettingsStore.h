#pragma once

#include <map>
#include <string>
#include <string_view>

namespace sw {

// Persistent integers by key. Booleans are stored as 1 (on) and 0 (off).
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual std::map<std::string, int> All() const = 0;
};

// A store that lives only as long as the process (tests, throwaway runs).
class MemorySettingsStore : public SettingsStore {
 public:
  int GetInt(std::string_view key, int defaultValue) const override;
  void SetInt(std::string_view key, int value) override;
  bool HasKey(std::string_view key) const override;
  std::map<std::string, int> All() const override { return {values_.begin(), values_.end()}; }

 protected:
  std::map<std::string, int, std::less<>> values_;
};

}  // namespace sw
