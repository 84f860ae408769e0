#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/ParseJson.h"

namespace sw::test {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

std::string LibraryText(const nlohmann::json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Text the game writes and reads back: the reader takes it, and the writer
// gives back what the library the desktop tools use gives, on one line and
// indented, so files and events keep their bytes.
TEST(JsonText, ReadsAndWritesLikeTheLibrary) {
  const char* cases[] = {
      "{}",
      "[]",
      "null",
      "true",
      "0",
      "-0",
      "-12",
      "9223372036854775807",
      "-9223372036854775808",
      "1.5",
      "-0.0",
      "2.0",
      "0.1",
      "0.001",
      "0.0001",
      "1e-05",
      "123456789012345.0",
      "1e15",
      "1e16",
      "1.7976931348623157e308",
      "5e-324",
      "3.14159265358979",
      "1E2",
      "\"\"",
      "\"tab\\t nl\\n cr\\r bs\\b ff\\f quote\\\" slash\\\\ solidus\\/ \\u0001 \\u001f \\u007f\"",
      "\"caf\\u00e9 \xE2\x82\xAC \xF0\x9F\x8D\x9E \\ud83c\\udf5e\"",
      "{\"b\":1,\"a\":[1,2,{\"c\":null}],\"\":{}}",
      "{\"a\":1,\"a\":2}",
      " \t\r\n[ 1 , 2 ]\n",
      "\xEF\xBB\xBF{\"bom\":true}",
      "{\"s_text\":150,\"s_palette\":1,\"clvl\":2,\"nested\":{\"x\":[[],{}]}}",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    std::string error;
    const auto ours = ReadJson(text, &error);
    ASSERT_TRUE(ours) << error;
    const auto library = ParseJson(text);
    ASSERT_FALSE(library.is_discarded());
    for (const int indent : {-1, 2}) EXPECT_EQ(WriteJson(*ours, indent), LibraryText(library, indent));
    EXPECT_EQ(ReadJson(WriteJson(*ours)), ours) << "a second reading of the written text";
  }
}

// Strings made in the game may hold any bytes (a player's name, a device
// string): broken UTF-8 is written with U+FFFD in the same places.
TEST(JsonText, WritesBrokenUtf8AsTheLibraryDoes) {
  const std::string cases[] = {
      "\x80",
      "a\xC3",
      "\xC3(",
      "\xE2\x82",
      "\xE2\x82(",
      "\xED\xA0\x80",
      "\xF0\x8F\xBF\xBF",
      "\xF4\x90\x80\x80",
      "\xC0\xAF",
      "\xFF\xFE",
      "ok\xF0\x9F\x8D",
      "\xF0\x9F\x8D\x9E\x9E",
  };
  for (const std::string& s : cases) {
    SCOPED_TRACE(testing::PrintToString(s));
    JsonValue ours = JsonValue::Object{};
    ours["k"] = JsonValue(s);
    EXPECT_EQ(WriteJson(ours), LibraryText(nlohmann::json{{"k", s}}, -1));
  }
}

// A double takes the fewest digits that read back to it, also where the
// library's writer gives a longer form of the same value (about 2 in 10,000
// short decimals).
TEST(JsonText, WritesTheFewestDigitsThatReadBack) {
  for (const char* text : {"0.000649", "0.001298", "0.073067", "2.5", "1e-07", "1.5e+300"}) {
    const auto value = ReadJson(text);
    ASSERT_TRUE(value) << text;
    EXPECT_EQ(WriteJson(*value), text);
  }
}

TEST(JsonText, WritesNonFiniteDoublesAsNull) {
  EXPECT_EQ(WriteJson(JsonValue(JsonValue::Array{JsonValue(1.0 / 0.0), JsonValue(-1.0 / 0.0)})),
            "[null,null]");
}

// Text the reader refuses, as the library's reader does, with the place of
// the fault.
TEST(JsonText, RefusesWhatTheLibraryRefuses) {
  struct Case {
    std::string text;
    std::string where;
  } cases[] = {
      {"", "line 1, column 1: expected a value"},
      {"   ", "line 1, column 4: expected a value"},
      {"{", "line 1, column 2: expected a string as an object key"},
      {"{\"a\" 1}", "line 1, column 6: expected ':'"},
      {"{\"a\":1,}", "line 1, column 8: expected a string"},
      {"[1,]", "line 1, column 4: expected a value"},
      {"[1 2]", "line 1, column 4: expected ',' or ']'"},
      {"{\"a\":1}\n  x", "line 2, column 3: unexpected text after the document"},
      {"{} {}", "line 1, column 4: unexpected text after the document"},
      {"{\"a\": 1}\0garbage"s, "line 1, column 9: a NUL byte"},
      {"\"a\0b\""s, "line 1, column 3: a NUL byte"},
      {"1e400", "line 1, column 1: the number 1e400 is beyond a double"},
      {"[\n-1e999]", "line 2, column 1: the number -1e999 is beyond a double"},
      {"01", "line 1, column 2: unexpected text"},
      {"-", "line 1, column 2: expected a digit"},
      {"1.", "line 1, column 3: expected a digit after the decimal point"},
      {"1e", "line 1, column 3: expected a digit in the exponent"},
      {".5", "line 1, column 1: expected a value"},
      {"+1", "line 1, column 1: expected a value"},
      {"tru", "line 1, column 1: expected a value"},
      {"NaN", "line 1, column 1: expected a value"},
      {"'a'", "line 1, column 1: expected a value"},
      {"\"abc", "line 1, column 5: a string breaks off"},
      {"\"a\tb\"", "line 1, column 3: a control character"},
      {"\"\\x\"", "line 1, column 3: an unknown escape"},
      {"\"\\u12\"", "line 1, column 6: a \\u escape needs four hexadecimal digits"},
      {"\"\\udc00\"", "a lone low surrogate"},
      {"\"\\ud800\"", "a high surrogate needs a low surrogate"},
      {"\"\\ud800\\u0041\"", "a high surrogate needs a low surrogate"},
      {"\"\xC3(\"", "line 1, column 2: a string that is not valid UTF-8"},
      {"\"\xED\xA0\x80\"", "a string that is not valid UTF-8"},
      {"// comment\n{}", "line 1, column 1: expected a value"},
  };
  for (const auto& [text, where] : cases) {
    SCOPED_TRACE(testing::PrintToString(text));
    std::string error;
    EXPECT_FALSE(ReadJson(text, &error));
    EXPECT_THAT(error, HasSubstr(where));
    EXPECT_TRUE(ParseJson(text).is_discarded()) << "the library's reader takes it";
  }
}

// Deep nesting is refused before the stack runs out; the depth any file of
// the game uses is read.
TEST(JsonText, RefusesNestingPastItsLimit) {
  const auto nested = [](int depth) {
    const auto n = static_cast<size_t>(depth);
    return std::string(n, '[') + std::string(n, ']');
  };
  EXPECT_TRUE(ReadJson(nested(kMaxJsonDepth)));
  std::string error;
  EXPECT_FALSE(ReadJson(nested(kMaxJsonDepth + 1), &error));
  EXPECT_THAT(error, HasSubstr("line 1, column 257: nested deeper than 256 levels"));
  EXPECT_FALSE(ReadJson(std::string(100000, '['), &error));
}

TEST(JsonText, KeepsIntegersApartFromDoubles) {
  const auto value = ReadJson("{\"i\":3,\"d\":3.0,\"big\":9223372036854775808}");
  ASSERT_TRUE(value);
  EXPECT_TRUE(value->find("i")->isInteger());
  EXPECT_EQ(value->find("i")->asInteger(), 3);
  EXPECT_EQ(value->find("d")->kind(), JsonValue::Kind::Double);
  EXPECT_EQ(value->find("big")->kind(), JsonValue::Kind::Double);
  EXPECT_EQ(value->find("missing"), nullptr);
}

}  // namespace
}  // namespace sw::test
