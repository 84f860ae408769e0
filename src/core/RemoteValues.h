#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sw {

class Log;

// Remote tuning values by key. A missing key or a value of another type
// answers the default.
class RemoteValues {
 public:
  virtual ~RemoteValues() = default;
  virtual std::string GetString(std::string_view key, const std::string& defaultValue) const = 0;
  virtual int GetInt(std::string_view key, int defaultValue) const = 0;
  virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
  // Called by the engine right before each scene is built (so before the
  // level manager reads the values): values that arrived in the background
  // since the last call take effect here and nowhere else.
  virtual void TakeUpdates(Log&) {}
};

// Values from a JSON object (strings, integers, booleans). An empty object
// answers every default.
class JsonRemoteValues : public RemoteValues {
 public:
  JsonRemoteValues() = default;
  explicit JsonRemoteValues(nlohmann::json values) : values_(std::move(values)) {}
  // Reads a JSON object from a file. On failure answers false, fills `error`
  // and keeps no values.
  bool LoadFile(const std::filesystem::path& file, std::string& error);

  std::string GetString(std::string_view key, const std::string& defaultValue) const override;
  int GetInt(std::string_view key, int defaultValue) const override;
  bool GetBool(std::string_view key, bool defaultValue) const override;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace sw
