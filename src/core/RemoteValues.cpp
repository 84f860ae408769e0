/*
 * Holds tuning values from a JSON object and answers them by key as text, integer or boolean, or
 * with the caller's default. A load drops the old values first and keeps new ones only once the
 * text has parsed to an object, then picks the device's variant again. The getters share Find,
 * which looks in that variant before the common values, and Unreadable, which reports a value of
 * the wrong type.
 */
#include "core/RemoteValues.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/TextFile.h"

#include "core/Log.h"

namespace sw {
namespace {

// Tuning files hold a handful of short values; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// What a message shows of a value: its JSON text, cut.
std::string Shown(const JsonValue& v) {
  constexpr size_t kShown = 40;
  std::string text = WriteJson(v);
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  return text;
}

// A long key is cut before it becomes JSON, so the work stays small; the JSON form adds quotes and
// escapes, and Shown then cuts once more.
std::string ShownKey(std::string_view key) {
  constexpr size_t kShown = 40;
  return Shown(
      JsonValue(key.size() > kShown ? std::string(key.substr(0, kShown)) + "..." : std::string(key)));
}

}  // namespace

JsonRemoteValues::JsonRemoteValues(JsonValue values) : values_(std::move(values)) {}

bool JsonRemoteValues::LoadFile(const std::filesystem::path& file, std::string& error) {
  values_ = JsonValue::Object{};
  reported_.clear();
  std::string text;
  const FileRead read = ReadTextFile(file, text, kMaxFileBytes);
  if (!read && read.status != FileRead::Status::TooLarge) {
    error = file.string() + ": cannot be read (" + read.reason + ")";
    return false;
  }
  // Only TooLarge is left here; it gets its own message so that the limit (1024 KiB) is named.
  if (!read) {
    error = file.string() + ": larger than " + std::to_string(kMaxFileBytes >> 10) +
            " KiB; a file of tuning values is a few hundred bytes";
    return false;
  }
  return LoadText(text, file.string(), error);
}

bool JsonRemoteValues::LoadText(std::string_view text, const std::string& sourceName, std::string& error) {
  values_ = JsonValue::Object{};
  reported_.clear();
  if (text.size() > kMaxFileBytes) {
    error = sourceName + ": larger than " + std::to_string(kMaxFileBytes >> 10) +
            " KiB; a file of tuning values is a few hundred bytes";
    return false;
  }
  std::string problem;
  auto parsed = ReadJson(text, &problem);
  if (!parsed) {
    // Syntax errors and numbers beyond a double (1e400) alike.
    error = sourceName + ": " + problem;
    return false;
  }
  if (!parsed->isObject()) {
    error = sourceName + ": expected a JSON object of tuning values, got " + Shown(*parsed);
    return false;
  }
  values_ = std::move(*parsed);
  // variant_ is an index into the list just replaced, so it is worked out afresh for the same
  // device; without a device or variants it becomes -1.
  AssignDevice(device_);
  return true;
}

int VariantOfDevice(const JsonValue& variants, const std::string& device) {
  if (!variants.isArray() || device.empty()) return -1;
  const auto& list = variants.asArray();
  // An entry lacking a positive share, a text name or a values object counts as 0: it is never
  // chosen but still takes up an index.
  auto share = [](const JsonValue& v) {
    const JsonValue* s = v.find("share");
    const JsonValue* name = v.find("name");
    const JsonValue* values = v.find("values");
    const bool usable =
        s && s->isNumber() && s->asDouble() > 0 && name && name->isString() && values && values->isObject();
    return usable ? s->asDouble() : 0.0;
  };
  double total = 0;
  for (const auto& v : list) total += share(v);
  if (total <= 0) return -1;
  uint64_t h = 1469598103934665603ull;
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
  // change the hash between platforms.
  for (char c : device) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // With shares 1 and 3 the total is 4: bucket 2499 lies at 0.9996 and falls in the first, bucket
  // 2500 at 1.0 in the second. Reordering the list or changing a share can therefore move devices
  // to another variant.
  const double position = static_cast<double>(h % 10000) / 10000.0 * total;
  double upTo = 0;
  int last = -1;
  for (size_t i = 0; i < list.size(); ++i) {
    if (share(list[i]) <= 0) continue;
    last = static_cast<int>(i);
    upTo += share(list[i]);
    if (position < upTo) return last;
  }
  return last;
}

std::string ValuesHash(const JsonValue& values) {
  uint64_t h = 1469598103934665603ull;
  for (char c : WriteJson(values)) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  static const char* digits = "0123456789abcdef";
  std::string out = "h";
  // Sixteen steps of four bits, highest first, so leading zeros are kept and the length is fixed.
  for (int shift = 60; shift >= 0; shift -= 4) out += digits[(h >> shift) & 15];
  return out;
}

void JsonRemoteValues::AssignDevice(const std::string& device) {
  device_ = device;
  const JsonValue* variants = values_.find("variants");
  variant_ = variants ? VariantOfDevice(*variants, device) : -1;
}

// The name is read without checks because VariantOfDevice chooses only entries that have a text
// name and a values object.
std::string JsonRemoteValues::Variant() const {
  return variant_ < 0 ? "" : OwnVariant().find("name")->asString();
}

const JsonValue& JsonRemoteValues::OwnVariant() const {
  return values_.find("variants")->asArray()[static_cast<size_t>(variant_)];
}

// A key in the variant hides the common one even when its value is unreadable; the getter then
// answers the default, not the common value.
const JsonValue* JsonRemoteValues::Find(std::string_view key) const {
  if (variant_ >= 0)
    if (const JsonValue* own = OwnVariant().find("values")->find(key)) return own;
  return values_.find(key);
}

void JsonRemoteValues::Unreadable(std::string_view key, const JsonValue& value, const std::string& expected,
                                  const std::string& defaultText) const {
  // insert tells whether the key is new; loading clears the set, so a key can be reported again
  // for new values.
  if (!reported_.insert(std::string(key)).second) return;
  Log::Current().Line("Remote value " + ShownKey(key) + " is " + Shown(value) + ", not " + expected +
                      "; using the default " + defaultText);
}

std::string JsonRemoteValues::GetString(std::string_view key, const std::string& defaultValue) const {
  const auto* v = Find(key);
  if (!v) return defaultValue;
  if (v->isString()) return v->asString();
  Unreadable(key, *v, "a text", Shown(JsonValue(defaultValue)));
  return defaultValue;
}

int JsonRemoteValues::GetInt(std::string_view key, int defaultValue) const {
  const auto* v = Find(key);
  if (!v) return defaultValue;
  // Each accepted form ends up in n, and one range check below serves them all.
  std::optional<int64_t> n;
  if (v->isInteger()) {
    n = v->asInteger();
  } else if (v->isNumber()) {
    const double d = v->asDouble();
    // The bound is tested before the cast, since casting a double beyond int64_t is undefined. It
    // lets 2147483648 through, which the range check then refuses.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= 2147483648.0) n = static_cast<int64_t>(d);
  } else if (v->isString()) {
    std::string_view s = v->asString();
    // from_chars takes no plus sign, so one is removed here; the later test for a minus refuses
    // "+-3". Text must be used up to its end, so "1.5" and "150 " fail as well.
    const bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    int64_t parsed = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), parsed);
    if (!s.empty() && !(plus && s.front() == '-') && r.ec == std::errc() && r.ptr == s.data() + s.size())
      n = parsed;
  }
  if (n && *n >= INT32_MIN && *n <= INT32_MAX) return static_cast<int>(*n);
  Unreadable(key, *v, "a whole number from " + std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX),
             std::to_string(defaultValue));
  return defaultValue;
}

bool JsonRemoteValues::GetBool(std::string_view key, bool defaultValue) const {
  const auto* v = Find(key);
  if (!v) return defaultValue;
  // A JSON number is not accepted: 1 answers the default, while the text "1" is true.
  if (v->isBool()) return v->asBool();
  if (v->isString()) {
    std::string s = v->asString();
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  }
  Unreadable(key, *v, "true or false (or the text true, false, 1 or 0)", defaultValue ? "true" : "false");
  return defaultValue;
}

}  // namespace sw
