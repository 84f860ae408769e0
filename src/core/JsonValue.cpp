/*
 * Holds the lookups and the number conversion; Object's transparent comparator lets find search by
 * string_view without building a string.
 */
#include "core/JsonValue.h"

namespace sw {

double JsonValue::asDouble() const {
  if (isInteger()) return static_cast<double>(asInteger());
  return std::get<double>(value_);
}

const JsonValue* JsonValue::find(std::string_view key) const {
  if (!isObject()) return nullptr;
  const auto& members = asObject();
  const auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

JsonValue& JsonValue::operator[](std::string_view key) {
  // Only null turns into an object; with another kind, asObject() throws std::bad_variant_access.
  if (isNull()) value_ = Object{};
  auto& members = asObject();
  const auto it = members.find(key);
  if (it != members.end()) return it->second;
  return members.emplace(std::string(key), JsonValue{}).first->second;
}

}  // namespace sw
