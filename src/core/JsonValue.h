#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sw {

// One JSON value: null, true/false, an integer, a double, a string, an array
// or an object with its keys in byte order (so written text does not depend
// on the order values were set). Small on purpose: the web build carries it
// instead of a general JSON library.
class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Object = std::map<std::string, JsonValue, std::less<>>;
  enum class Kind : uint8_t { Null, Bool, Integer, Double, String, Array, Object };

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool b) : value_(b) {}
  JsonValue(int i) : value_(int64_t{i}) {}
  JsonValue(int64_t i) : value_(i) {}
  JsonValue(double d) : value_(d) {}
  JsonValue(std::string s) : value_(std::move(s)) {}
  JsonValue(std::string_view s) : value_(std::string(s)) {}
  JsonValue(const char* s) : value_(std::string(s)) {}
  JsonValue(Array a) : value_(std::move(a)) {}
  JsonValue(Object o) : value_(std::move(o)) {}

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInteger() const { return kind() == Kind::Integer; }
  // An integer or a double.
  bool isNumber() const { return isInteger() || kind() == Kind::Double; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }

  // Each accessor expects its kind; the caller checks first.
  bool asBool() const { return std::get<bool>(value_); }
  int64_t asInteger() const { return std::get<int64_t>(value_); }
  // An integer or a double as a double.
  double asDouble() const;
  const std::string& asString() const { return std::get<std::string>(value_); }
  const Array& asArray() const { return std::get<Array>(value_); }
  Array& asArray() { return std::get<Array>(value_); }
  const Object& asObject() const { return std::get<Object>(value_); }
  Object& asObject() { return std::get<Object>(value_); }

  // The member `key` of an object, or nullptr (also when this is no object).
  const JsonValue* find(std::string_view key) const;
  // The member `key`, made null first if missing; this becomes an object if
  // it was null.
  JsonValue& operator[](std::string_view key);

  friend bool operator==(const JsonValue&, const JsonValue&) = default;

 private:
  std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> value_;
};

}  // namespace sw
