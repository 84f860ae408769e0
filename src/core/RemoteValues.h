#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sw {

class Log;

// Remote tuning values by key. A missing key or a value that cannot be read
// as the type asked for answers the default.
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

// Values from a JSON object. Remote-configuration services deliver many
// values as text, so besides JSON's own types an integer may be a decimal
// text ("150", "-3") and a boolean the text true, false, 1 or 0 in any case.
// A whole number written with a fraction part (150.0) is an integer too.
// A value present but unreadable as the type asked for answers the default
// and writes one line naming the key on the platform log (once per key).
// An empty object answers every default.
class JsonRemoteValues : public RemoteValues {
 public:
  JsonRemoteValues() = default;
  explicit JsonRemoteValues(nlohmann::json values) : values_(std::move(values)) {}
  // Reads a JSON object from a file. A file that cannot be read, is larger
  // than a tuning file can be, is not JSON (numbers out of range included)
  // or not an object answers false with `error` naming the file and what is
  // wrong, and keeps no values: every default applies.
  bool LoadFile(const std::filesystem::path& file, std::string& error);
  // The same for text already in memory; `sourceName` names it in `error`.
  bool LoadText(std::string_view text, const std::string& sourceName, std::string& error);

  std::string GetString(std::string_view key, const std::string& defaultValue) const override;
  int GetInt(std::string_view key, int defaultValue) const override;
  bool GetBool(std::string_view key, bool defaultValue) const override;

 private:
  const nlohmann::json* Find(std::string_view key) const;
  void Unreadable(std::string_view key, const nlohmann::json& value, const std::string& expected,
                  const std::string& defaultText) const;

  nlohmann::json values_ = nlohmann::json::object();
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace sw
