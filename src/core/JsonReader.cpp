/*
 * Parses JSON by recursive descent, moving the byte offset at_ through the text and building the
 * JsonValue tree on the way. Document starts it, Value picks a branch by the first character, and
 * ObjectValue and ArrayValue call Value again for what they hold. A parsing method that succeeds
 * leaves at_ just past what it read, where its caller goes on. One that fails returns false
 * through Fail, which takes the place from at_; callers pass the false straight up, so the first
 * message is the one reported.
 */
#include "core/JsonReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace sw {
namespace {

// Serves a single document: at_ is never rewound to the beginning, and text_ is only a view, so
// the caller's text must outlive the reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::optional<JsonValue> Document(std::string* error) {
    JsonValue value;
    bool ok = true;
    // JSON text never holds a NUL byte; refusing it first also keeps a NUL
    // from passing for the end of the text.
    if (const size_t nul = text_.find('\0'); nul != std::string_view::npos) {
      at_ = nul;
      ok = Fail("a NUL byte, which JSON text never holds");
    } else {
      // The mark is skipped by moving at_, so its three bytes still count in error columns: the
      // character after it is column 4.
      if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
      ok = Value(value, 0);
    }
    if (ok) {
      SkipSpace();
      if (at_ < text_.size()) ok = Fail("unexpected text after the document");
    }
    if (!ok) {
      if (error) *error = problem_;
      return std::nullopt;
    }
    return value;
  }

 private:
  bool Fail(std::string_view what) {
    // Line and column (1-based, in bytes) of the current place.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    problem_ =
        "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + std::string(what);
    return false;
  }

  bool AtEnd() const { return at_ >= text_.size(); }
  // The NUL given at the end equals no character the grammar looks for, so a comparison with
  // Peek() cannot run past the text.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }

  bool Value(JsonValue& out, int depth) {
    SkipSpace();
    if (AtEnd()) return Fail("expected a value, found the end of the text");
    const char c = Peek();
    if (c == '{' || c == '[') {
      // The outermost bracket comes with depth 0, so 256 nested levels pass and the 257th is
      // refused. Each level costs stack frames, hence the check before descending.
      if (depth >= kMaxJsonDepth)
        return Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
      return c == '{' ? ObjectValue(out, depth + 1) : ArrayValue(out, depth + 1);
    }
    if (c == '"') {
      std::string s;
      if (!String(s)) return false;
      out = JsonValue(std::move(s));
      return true;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
    if (Literal("true")) return out = JsonValue(true), true;
    if (Literal("false")) return out = JsonValue(false), true;
    if (Literal("null")) return out = JsonValue(nullptr), true;
    return Fail("expected a value");
  }

  // What follows the word is not checked here: "truex" reads as true, and the caller then refuses
  // the x as text it did not expect. On a mismatch at_ stays put, so the next word can be tried.
  bool Literal(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool ObjectValue(JsonValue& out, int depth) {
    ++at_;  // '{'
    JsonValue::Object members;
    SkipSpace();
    if (Peek() == '}' && !AtEnd()) {
      ++at_;
      out = JsonValue(std::move(members));
      return true;
    }
    for (;;) {
      SkipSpace();
      // A comma loops back to here, so {"a":1,} is refused: after a comma a key must follow.
      if (Peek() != '"' || AtEnd()) return Fail("expected a string as an object key");
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (Peek() != ':' || AtEnd()) return Fail("expected ':' after an object key");
      ++at_;
      JsonValue member;
      if (!Value(member, depth)) return false;
      // A plain insert would keep the first of two equal keys; this keeps the last.
      members.insert_or_assign(std::move(key), std::move(member));
      SkipSpace();
      if (AtEnd()) return Fail("expected ',' or '}', found the end of the text");
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      if (Peek() == '}') {
        ++at_;
        out = JsonValue(std::move(members));
        return true;
      }
      return Fail("expected ',' or '}' in an object");
    }
  }

  bool ArrayValue(JsonValue& out, int depth) {
    ++at_;  // '['
    JsonValue::Array elements;
    SkipSpace();
    if (Peek() == ']' && !AtEnd()) {
      ++at_;
      out = JsonValue(std::move(elements));
      return true;
    }
    for (;;) {
      JsonValue element;
      // After a comma this meets the bracket in [1,] and refuses it, as no value starts with one.
      if (!Value(element, depth)) return false;
      elements.push_back(std::move(element));
      SkipSpace();
      if (AtEnd()) return Fail("expected ',' or ']', found the end of the text");
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      if (Peek() == ']') {
        ++at_;
        out = JsonValue(std::move(elements));
        return true;
      }
      return Fail("expected ',' or ']' in an array");
    }
  }

  bool Hex4(uint32_t& out) {
    out = 0;
    // Each digit shifts the earlier ones up four bits, so 00e9 gives 0xE9. On a bad digit at_ is
    // not advanced, and the error points at that digit.
    for (int k = 0; k < 4; ++k, ++at_) {
      const char c = Peek();
      if (AtEnd()) return Fail("a \\u escape breaks off at the end of the text");
      out <<= 4;
      if (c >= '0' && c <= '9')
        out |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        out |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        out |= static_cast<uint32_t>(c - 'A' + 10);
      else
        return Fail("a \\u escape needs four hexadecimal digits");
    }
    return true;
  }

  // Takes a code point that is no surrogate; Escape sees to that. The lead byte tells the length
  // and each later byte carries six bits: U+20AC becomes E2 82 AC.
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool Escape(std::string& out) {
    ++at_;  // '\'
    if (AtEnd()) return Fail("an escape breaks off at the end of the text");
    const char c = text_[at_++];
    switch (c) {
      case '"':
        out += '"';
        return true;
      case '\\':
        out += '\\';
        return true;
      case '/':
        out += '/';
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        // Steps back onto the character after the backslash, so the error names its column.
        --at_;
        return Fail("an unknown escape in a string");
    }
    uint32_t cp = 0;
    if (!Hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a \\u escape is a lone low surrogate");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      uint32_t low = 0;
      if (text_.substr(at_, 2) != "\\u") return Fail("a high surrogate needs a low surrogate after it");
      at_ += 2;
      if (!Hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate needs a low surrogate after it");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, cp);
    return true;
  }

  bool String(std::string& out) {
    ++at_;  // '"'
    for (;;) {
      if (AtEnd()) return Fail("a string breaks off at the end of the text");
      // Where char is signed, bytes from 0x80 up would be negative and be taken for control
      // characters below.
      const unsigned char c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c == '\\') {
        if (!Escape(out)) return false;
        continue;
      }
      if (c < 0x20) return Fail("a control character in a string must be escaped");
      if (c < 0x80) {
        out += static_cast<char>(c);
        ++at_;
        continue;
      }
      const size_t length = Utf8Length();
      if (length == 0) return Fail("a string that is not valid UTF-8");
      out.append(text_.substr(at_, length));
      at_ += length;
    }
  }

  // The length of the valid UTF-8 sequence at the current place, or 0.
  size_t Utf8Length() const {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text_[k]); };
    const unsigned char lead = byte(at_);
    size_t length = 0;
    // The bounds of the second byte, narrowed for four leads: after E0 and F0 they shut out
    // overlong forms, after ED the surrogates, and after F4 code points above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence, so none of
    // them is a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return 0;
    }
    // Must come before the loop, which reads the following bytes without a bounds check.
    if (at_ + length > text_.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char b = byte(at_ + k);
      if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return 0;
    }
    return length;
  }

  // Checks the grammar by itself before converting, because strtoll and strtod also take forms
  // JSON forbids, such as a leading plus or "inf".
  bool Number(JsonValue& out) {
    const size_t start = at_;
    bool integral = true;
    if (Peek() == '-') ++at_;
    const auto digits = [&] {
      const size_t from = at_;
      while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++at_;
      return at_ - from;
    };
    // A leading zero stands alone: in 012 the number ends after the 0, and the caller refuses the
    // 12.
    if (Peek() == '0' && !AtEnd()) {
      ++at_;
    } else if (digits() == 0) {
      return Fail("expected a digit in a number");
    }
    if (Peek() == '.' && !AtEnd()) {
      ++at_;
      integral = false;
      if (digits() == 0) return Fail("expected a digit after the decimal point");
    }
    if ((Peek() == 'e' || Peek() == 'E') && !AtEnd()) {
      ++at_;
      integral = false;
      if ((Peek() == '+' || Peek() == '-') && !AtEnd()) ++at_;
      if (digits() == 0) return Fail("expected a digit in the exponent");
    }
    // The C functions need a terminating NUL, which a view into the text does not have.
    const std::string token(text_.substr(start, at_ - start));
    if (integral) {
      errno = 0;
      char* end = nullptr;
      const long long i = std::strtoll(token.c_str(), &end, 10);
      // 9223372036854775808 is one past the largest int64_t, so strtoll sets ERANGE and the token
      // is read again as a double.
      if (errno == 0) {
        out = JsonValue(static_cast<int64_t>(i));
        return true;
      }
    }
    errno = 0;
    const double d = std::strtod(token.c_str(), nullptr);
    // ERANGE can also mean a number too close to zero, such as 1e-400; that one is kept as strtod
    // gives it, and only infinity is refused. Going back to start makes the error point at the
    // number's first character.
    if (errno == ERANGE && std::isinf(d)) {
      at_ = start;
      return Fail("the number " + token + " is beyond a double");
    }
    out = JsonValue(d);
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string problem_;
};

}  // namespace

// On success `error` is left untouched, so judge by the returned optional, not by the string.
std::optional<JsonValue> ReadJson(std::string_view text, std::string* error) {
  return Reader(text).Document(error);
}

}  // namespace sw
