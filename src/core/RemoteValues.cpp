#include "core/RemoteValues.h"

#include <cstdint>

#include "core/TextFile.h"

namespace sw {

bool JsonRemoteValues::LoadFile(const std::filesystem::path& file, std::string& error) {
  values_ = nlohmann::json::object();
  std::string text;
  if (!ReadTextFile(file, text)) {
    error = file.string() + ": cannot be read";
    return false;
  }
  try {
    auto parsed = nlohmann::json::parse(text);
    if (!parsed.is_object()) {
      error = file.string() + ": expected a JSON object of tuning values";
      return false;
    }
    values_ = std::move(parsed);
  } catch (const nlohmann::json::parse_error& e) {
    error = file.string() + ": " + e.what();
    return false;
  }
  return true;
}

const nlohmann::json* JsonRemoteValues::Find(std::string_view key) const {
  auto it = values_.find(std::string(key));
  return it == values_.end() ? nullptr : &*it;
}

std::string JsonRemoteValues::GetString(std::string_view key, const std::string& defaultValue) const {
  const auto* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

int JsonRemoteValues::GetInt(std::string_view key, int defaultValue) const {
  const auto* v = Find(key);
  if (!v || !v->is_number_integer()) return defaultValue;
  const auto n = v->get<long long>();
  return n >= INT32_MIN && n <= INT32_MAX ? static_cast<int>(n) : defaultValue;
}

bool JsonRemoteValues::GetBool(std::string_view key, bool defaultValue) const {
  const auto* v = Find(key);
  return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

}  // namespace sw
