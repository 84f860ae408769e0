#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "core/JsonValue.h"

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
  // The device the values are for: it picks the variant (below).
  virtual void AssignDevice(const std::string&) {}
  // The values in force, for the publisher's events: their version (an
  // ETag, else a hash of them) and the variant this device is in.
  virtual std::string Version() const { return ""; }
  virtual std::string Variant() const { return ""; }
};

// Which of `variants` a device is in: a JSON list of {"name": TEXT,
// "share": N > 0, "values": {...}}, each device falling into one by a
// stable hash of its id (FNV-1a, 64 bits, into 10,000 buckets shared out
// in proportion to the shares). -1 when the list holds no usable variant.
int VariantOfDevice(const JsonValue& variants, const std::string& device);
// A hash of the values (FNV-1a, 64 bits, of their JSON text): "h" and 16
// hex digits.
std::string ValuesHash(const JsonValue& values);

// Values from a JSON object. Remote-configuration services deliver many
// values as text, so besides JSON's own types an integer may be a decimal
// text ("150", "-3") and a boolean the text true, false, 1 or 0 in any case.
// A whole number written with a fraction part (150.0) is an integer too.
// A value present but unreadable as the type asked for answers the default
// and writes one line naming the key on the platform log (once per key).
// An empty object answers every default.
//
// The values may hold "variants" (VariantOfDevice): once a device is
// assigned, the values of its variant come before the others, so that
// two groups of players can play with, say, two "move_counts_add" lists
// and the publisher compares them.
class JsonRemoteValues : public RemoteValues {
 public:
  JsonRemoteValues() = default;
  explicit JsonRemoteValues(JsonValue values);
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
  void AssignDevice(const std::string& device) override;
  std::string Version() const override { return ValuesHash(values_); }
  std::string Variant() const override;

 private:
  // The variant this device is in; only when variant_ >= 0.
  const JsonValue& OwnVariant() const;
  const JsonValue* Find(std::string_view key) const;
  void Unreadable(std::string_view key, const JsonValue& value, const std::string& expected,
                  const std::string& defaultText) const;

  JsonValue values_ = JsonValue::Object{};
  std::string device_;
  int variant_ = -1;
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace sw
