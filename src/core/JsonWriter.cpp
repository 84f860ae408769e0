/*
 * Turns a tree of JsonValue into text by appending to a single string that is handed down by
 * reference. WriteJson starts the string, Write picks a form by kind and calls itself for elements
 * and members, and strings, keys and doubles go to their own helpers. Nothing is kept between
 * calls, and input that JSON cannot hold is replaced in the output rather than reported.
 */
#include "core/JsonWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sw {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at `i`, or 0: the byte at `i`
// starts no valid sequence, or the sequence breaks off before its end (then
// `*valid` is how many of its bytes were valid).
size_t Utf8SequenceAt(std::string_view s, size_t i, size_t* valid) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  *valid = 0;
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  // C0 and C1 are left out: they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // A lower second byte would be an overlong form of a code point below U+0800; F0 gets the same
    // guard below for U+10000.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  *valid = 1;
  for (size_t k = 1; k < length; ++k) {
    if (i + k >= s.size()) return 0;
    const unsigned char b = byte(i + k);
    // Only the second byte has a range that depends on the lead. For E2 82 41 the loop accepts 82,
    // then fails on 41 and leaves `*valid` at 2.
    if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    ++*valid;
  }
  return length;
}

void WriteString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    size_t valid = 0;
    if (const size_t length = Utf8SequenceAt(s, i, &valid)) {
      out.append(s.substr(i, length));
      i += length;
    } else {
      // One replacement for the broken start, then the byte that broke it
      // is read again: it may begin a sequence of its own.
      out += kReplacement;
      // A bad lead byte leaves `valid` at 0, so the step must be at least 1 or the loop would
      // never end. E2 82 41 skips two bytes and then writes "A" after the replacement.
      i += valid == 0 ? 1 : valid;
    }
  }
  out += '"';
}

void WriteDouble(std::string& out, double x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  if (x == 0) {
    // Negative zero compares equal to 0, so only the sign bit tells them apart.
    out += std::signbit(x) ? "-0.0" : "0.0";
    return;
  }
  // The fewest digits that read back to x, as d.ddde±x, laid out again
  // below. (Not every standard library here has a shortest to_chars.)
  char buffer[40];
  int length = 0;
  // Precision counts the digits after the first, so the last try has 17 significant digits, which
  // is enough for any double to read back exactly. 0.1 already stops at "1e-01".
  for (int precision = 0; precision <= 16; ++precision) {
    length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, x);
    if (std::strtod(buffer, nullptr) == x) break;
  }
  std::string_view text(buffer, static_cast<size_t>(length));
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  const size_t e = text.find('e');
  std::string digits;
  for (const char c : text.substr(0, e))
    if (c != '.') digits += c;
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  const int k = static_cast<int>(digits.size());
  // The value is 0.digits times ten to the n: 12.5 prints as "1.25e+01", giving digits "125" and n
  // = 2.
  const int n = exponent + 1;  // where the decimal point goes
  // Whole numbers: 1500 has digits "15" and n = 4, so two zeros are added for "1500.0".
  if (k <= n && n <= 15) {
    out += digits;
    out.append(static_cast<size_t>(n - k), '0');
    out += ".0";
  } else if (0 < n && n <= 15) {
    out.append(digits, 0, static_cast<size_t>(n));
    out += '.';
    out.append(digits, static_cast<size_t>(n));
  } else if (-4 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-n), '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'e';
    const int shown = n - 1;
    out += shown < 0 ? '-' : '+';
    const int magnitude = std::abs(shown);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  }
}

// `depth` is the level of the value itself: its children go one level deeper and its closing
// bracket returns to `depth`. The caller has already written any line break and key before it.
void Write(std::string& out, const JsonValue& value, int indent, int depth) {
  // Call this only with `indent` at 0 or more; a negative product would turn into a huge count of
  // spaces.
  const auto newline = [&](int level) {
    out += '\n';
    out.append(static_cast<size_t>(indent * level), ' ');
  };
  switch (value.kind()) {
    case JsonValue::Kind::Null:
      out += "null";
      break;
    case JsonValue::Kind::Bool:
      out += value.asBool() ? "true" : "false";
      break;
    case JsonValue::Kind::Integer:
      out += std::to_string(value.asInteger());
      break;
    case JsonValue::Kind::Double:
      WriteDouble(out, value.asDouble());
      break;
    case JsonValue::Kind::String:
      WriteString(out, value.asString());
      break;
    case JsonValue::Kind::Array: {
      const auto& elements = value.asArray();
      if (elements.empty()) {
        out += "[]";
        break;
      }
      out += '[';
      bool first = true;
      for (const auto& element : elements) {
        if (!first) out += ',';
        first = false;
        if (indent >= 0) newline(depth + 1);
        Write(out, element, indent, depth + 1);
      }
      if (indent >= 0) newline(depth);
      out += ']';
      break;
    }
    case JsonValue::Kind::Object: {
      const auto& members = value.asObject();
      if (members.empty()) {
        out += "{}";
        break;
      }
      out += '{';
      bool first = true;
      for (const auto& [key, member] : members) {
        if (!first) out += ',';
        first = false;
        if (indent >= 0) newline(depth + 1);
        // Keys take the same escaping and UTF-8 repair as string values.
        WriteString(out, key);
        out += indent >= 0 ? ": " : ":";
        Write(out, member, indent, depth + 1);
      }
      if (indent >= 0) newline(depth);
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string WriteJson(const JsonValue& value, int indent) {
  std::string out;
  Write(out, value, indent, 0);
  return out;
}

}  // namespace sw
