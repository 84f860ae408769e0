#include "core/RemoteValues.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/ParseJson.h"
#include "core/TextFile.h"

#include "core/Log.h"

namespace sw {
namespace {

// Tuning files hold a handful of short values; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// What a message shows of a value: its JSON text, cut.
std::string Shown(const nlohmann::json& v) {
  constexpr size_t kShown = 40;
  std::string text = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kShown) text = text.substr(0, kShown) + "...";
  return text;
}

std::string ShownKey(std::string_view key) {
  constexpr size_t kShown = 40;
  return Shown(
      nlohmann::json(key.size() > kShown ? std::string(key.substr(0, kShown)) + "..." : std::string(key)));
}

}  // namespace

bool JsonRemoteValues::LoadFile(const std::filesystem::path& file, std::string& error) {
  values_ = nlohmann::json::object();
  reported_.clear();
  std::string text;
  const FileRead read = ReadTextFile(file, text, kMaxFileBytes);
  if (!read && read.status != FileRead::Status::TooLarge) {
    error = file.string() + ": cannot be read (" + read.reason + ")";
    return false;
  }
  if (!read) {
    error = file.string() + ": larger than " + std::to_string(kMaxFileBytes >> 10) +
            " KiB; a file of tuning values is a few hundred bytes";
    return false;
  }
  return LoadText(text, file.string(), error);
}

bool JsonRemoteValues::LoadText(std::string_view text, const std::string& sourceName, std::string& error) {
  values_ = nlohmann::json::object();
  reported_.clear();
  if (text.size() > kMaxFileBytes) {
    error = sourceName + ": larger than " + std::to_string(kMaxFileBytes >> 10) +
            " KiB; a file of tuning values is a few hundred bytes";
    return false;
  }
  std::string problem;
  auto parsed = ParseJson(text, &problem);
  if (parsed.is_discarded()) {
    // Syntax errors and numbers beyond a double (1e400) alike.
    error = sourceName + ": " + problem;
    return false;
  }
  if (!parsed.is_object()) {
    error = sourceName + ": expected a JSON object of tuning values, got " + Shown(parsed);
    return false;
  }
  values_ = std::move(parsed);
  AssignDevice(device_);
  return true;
}

int VariantOfDevice(const nlohmann::json& variants, const std::string& device) {
  if (!variants.is_array() || device.empty()) return -1;
  auto share = [](const nlohmann::json& v) {
    const auto s = v.is_object() ? v.find("share") : v.end();
    const bool usable = v.is_object() && s != v.end() && s->is_number() && s->get<double>() > 0 &&
                        v.contains("name") && v["name"].is_string() && v.contains("values") &&
                        v["values"].is_object();
    return usable ? s->get<double>() : 0.0;
  };
  double total = 0;
  for (const auto& v : variants) total += share(v);
  if (total <= 0) return -1;
  uint64_t h = 1469598103934665603ull;
  for (char c : device) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  const double position = static_cast<double>(h % 10000) / 10000.0 * total;
  double upTo = 0;
  int last = -1;
  for (size_t i = 0; i < variants.size(); ++i) {
    if (share(variants[i]) <= 0) continue;
    last = static_cast<int>(i);
    upTo += share(variants[i]);
    if (position < upTo) return last;
  }
  return last;
}

std::string ValuesHash(const nlohmann::json& values) {
  uint64_t h = 1469598103934665603ull;
  for (char c : values.dump()) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  static const char* digits = "0123456789abcdef";
  std::string out = "h";
  for (int shift = 60; shift >= 0; shift -= 4) out += digits[(h >> shift) & 15];
  return out;
}

void JsonRemoteValues::AssignDevice(const std::string& device) {
  device_ = device;
  const auto variants = values_.find("variants");
  variant_ = variants == values_.end() ? -1 : VariantOfDevice(*variants, device);
}

std::string JsonRemoteValues::Variant() const {
  return variant_ < 0 ? "" : values_["variants"][static_cast<size_t>(variant_)]["name"].get<std::string>();
}

const nlohmann::json* JsonRemoteValues::Find(std::string_view key) const {
  if (variant_ >= 0) {
    const auto& own = values_["variants"][static_cast<size_t>(variant_)]["values"];
    if (auto it = own.find(std::string(key)); it != own.end()) return &*it;
  }
  auto it = values_.find(std::string(key));
  return it == values_.end() ? nullptr : &*it;
}

void JsonRemoteValues::Unreadable(std::string_view key, const nlohmann::json& value,
                                  const std::string& expected, const std::string& defaultText) const {
  if (!reported_.insert(std::string(key)).second) return;
  Log::Current().Line("Remote value " + ShownKey(key) + " is " + Shown(value) + ", not " + expected +
                      "; using the default " + defaultText);
}

std::string JsonRemoteValues::GetString(std::string_view key, const std::string& defaultValue) const {
  const auto* v = Find(key);
  if (!v) return defaultValue;
  if (v->is_string()) return v->get<std::string>();
  Unreadable(key, *v, "a text", Shown(nlohmann::json(defaultValue)));
  return defaultValue;
}

int JsonRemoteValues::GetInt(std::string_view key, int defaultValue) const {
  const auto* v = Find(key);
  if (!v) return defaultValue;
  std::optional<int64_t> n;
  if (v->is_number_unsigned()) {
    const auto u = v->get<uint64_t>();
    if (u <= INT32_MAX) n = static_cast<int64_t>(u);
  } else if (v->is_number_integer()) {
    n = v->get<int64_t>();
  } else if (v->is_number_float()) {
    const double d = v->get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= 2147483648.0) n = static_cast<int64_t>(d);
  } else if (v->is_string()) {
    std::string_view s = v->get_ref<const std::string&>();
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
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_string()) {
    std::string s = v->get<std::string>();
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  }
  Unreadable(key, *v, "true or false (or the text true, false, 1 or 0)", defaultValue ? "true" : "false");
  return defaultValue;
}

}  // namespace sw
