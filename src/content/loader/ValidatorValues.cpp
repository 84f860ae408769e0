/*
 * Reads single JSON values for the other Validator methods and words the problems found in them.
 * The readers that return a bool share one pattern: they test the value, report a refusal with its
 * path and return false, and they write out only on success, so a caller's default survives a
 * refusal. An object is taken apart in steps: Object confirms the type, Unknown reports stray
 * fields, and Optional or Require fetches a field for a reader such as Int, Name or Place. Once
 * problems_ is full, Expect and Unknown only call Skip.
 */
#include "content/loader/Validator.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <tuple>

#include "content/loader/ContentLimits.h"
#include "content/loader/ContentMessages.h"
#include "core/ProductShape.h"

namespace sw::loader {

void Validator::Expect(const std::string& path, const std::string& expected, const json& got) {
  if (problems_->full()) return problems_->Skip();
  Error(path, "expected " + expected + ", got " + Describe(got));
}

// Returns a pointer into the object, valid as long as the JSON is neither changed nor destroyed. A
// field that is present with the value null is not absent: it comes back as a pointer, and the
// reader it is handed to then refuses it for its type.
const json* Validator::Optional(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const json* Validator::Require(const json& object, const std::string& path, const char* key,
                               const std::string& expected) {
  const json* v = Optional(object, key);
  if (!v) Error(path, "the field \"" + std::string(key) + "\" is missing; expected " + expected);
  return v;
}

// Reports the fields an object may not have, so that a misspelt field is
// never taken for an absent one.
void Validator::Unknown(const json& object, const std::string& path,
                        std::initializer_list<const char*> known) {
  const std::vector<std::string> names(known.begin(), known.end());
  for (const auto& [key, value] : object.items())
    if (std::find(names.begin(), names.end(), key) == names.end() && problems_->full())
      problems_->Skip();
    else if (std::find(names.begin(), names.end(), key) == names.end())
      Error(Join(path, key),
            "unknown field" + Hint(key, names, hintBudget_) + "; the fields here are " + List(names));
}

bool Validator::Object(const json& v, const std::string& path, const std::string& expected) {
  if (v.is_object()) return true;
  Expect(path, expected, v);
  return false;
}

// Accepts whole numbers only; 3.0 is a floating-point value to the JSON library and is refused.
// Both bounds are inclusive, and hi must be 0 or more because it is compared as unsigned.
bool Validator::Int(const json& v, const std::string& path, int lo, int hi, int& out,
                    const std::string& expected) {
  std::optional<std::int64_t> n;
  if (v.is_number_unsigned()) {
    const std::uint64_t u = v.get<std::uint64_t>();
    // A value above hi becomes hi + 1 in 64 bits, which is enough to fail the range test below.
    // Casting it directly could turn a huge number into a negative one: 18446744073709551615 would
    // become -1 and pass wherever lo allows that.
    n = u > static_cast<std::uint64_t>(hi) ? std::int64_t{hi} + 1 : static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    n = v.get<std::int64_t>();
  }
  if (!n || *n < lo || *n > hi) {
    Expect(path, expected, v);
    return false;
  }
  out = static_cast<int>(*n);
  return true;
}

bool Validator::Int(const json& v, const std::string& path, int lo, int hi, int& out) {
  return Int(v, path, lo, hi, out, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
}

bool Validator::ShapeCode(const json& v, const std::string& path, int& out) {
  // The type test is needed because the JSON library compares numbers by value, so 1.0 would equal
  // 1 and pass as a shape code.
  const bool ok = (v.is_number_unsigned() || v.is_number_integer()) && (v == 0 || v == 1 || v == 3);
  if (!ok) {
    Expect(path, std::string("a key shape ") + kShapeCodes, v);
    return false;
  }
  out = v.get<int>();
  return true;
}

bool Validator::Bool(const json& v, const std::string& path, bool& out) {
  if (!v.is_boolean()) {
    Expect(path, "true or false", v);
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool Validator::Color(const json& v, const std::string& path, Rgba& out) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
  bool ok = s && s->size() == 7 && (*s)[0] == '#';
  // The loop starts only when the length is 7, so the indexing stays in bounds, and it stops at
  // the first bad digit. Once it has passed, hex cannot return -1 inside channel.
  for (size_t i = 1; ok && i < 7; ++i) ok = hex((*s)[i]) >= 0;
  if (!ok) {
    Expect(path, "a colour written \"#RRGGBB\" (six hexadecimal digits, e.g. \"#FF8800\")", v);
    return false;
  }
  // Two digits make one channel from 0 to 1: in "#FF8800" the pair FF gives 255 / 255 = 1, 88
  // gives 136 / 255, about 0.533, and 00 gives 0.
  auto channel = [&](size_t at) {
    return static_cast<float>(hex((*s)[at]) * 16 + hex((*s)[at + 1])) / 255.0f;
  };
  out = Rgba(channel(1), channel(3), channel(5), 1);
  return true;
}

void Validator::Colors(const json& v, const std::string& path, std::vector<Rgba>& out) {
  if (!v.is_array() || v.empty() || v.size() > static_cast<size_t>(kMaxColors)) {
    Expect(path, "a list of 1 to " + std::to_string(kMaxColors) + " colours written \"#RRGGBB\"", v);
    return;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    Rgba c;
    if (Color(v[i], At(path, i), c)) out.push_back(c);
  }
}

// What an item name (or the text of a fixed key) may hold: capitals,
// digits, single spaces inside and printable punctuation. Lowercase is
// refused because keys show their letters in capitals and names are
// compared exactly: "Milk" and "MILK" would look alike and never match.
// '<' and '>' would open markup in the typing screen and the paper.
std::optional<std::string> Validator::NameProblem(const std::string& name) {
  // This test comes first because front() and back() further down need at least one character.
  if (name.empty()) return "is empty";
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c > 0x7E)
      return "holds a character that is not printable ASCII at position " + std::to_string(i + 1) +
             "; use capitals, digits, spaces and the punctuation of a keyboard";
    if (c == '<' || c == '>') return "holds '<' or '>', which the text display reads as markup";
  }
  if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    // The loop above has already returned for anything but printable ASCII, so shifting a to z is
    // enough: "Milk" gives the suggestion "MILK". Spaces and length are tested later, so a
    // suggested name can still fail on those.
    std::string upper = name;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return "holds lowercase letters; names are written in capitals (keys show capitals and names match "
           "exactly): write " +
           Quote(upper);
  }
  if (name.front() == ' ' || name.back() == ' ') return "begins or ends with a space, which no key can show";
  if (name.find("  ") != std::string::npos) return "holds two spaces in a row, which no key can show";
  if (name.size() > kMaxNameLength)
    return "has " + std::to_string(name.size()) + " characters; at most " + std::to_string(kMaxNameLength) +
           " stay readable on the item and its keys";
  return std::nullopt;
}

bool Validator::Name(const json& v, const std::string& path, std::string& out, const std::string& what) {
  if (!v.is_string()) {
    Expect(path, what + " (a text in capitals)", v);
    return false;
  }
  const std::string& s = v.get_ref<const std::string&>();
  if (auto problem = NameProblem(s)) {
    Error(path, "the " + what + " " + Quote(s) + " " + *problem);
    return false;
  }
  out = s;
  return true;
}

bool Validator::Shape(const json& v, const std::string& path, std::string& out) {
  const std::vector<std::string>& shapes = ProductShape::All();
  const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
  if (s && ProductShape::Known(*s)) {
    out = *s;
    return true;
  }
  Expect(path, "one of the shapes " + List(shapes) + (s ? Hint(*s, shapes, hintBudget_) : ""), v);
  return false;
}

namespace {

std::vector<std::string> PartedShapes() {
  std::vector<std::string> names;
  for (const ProductShape& s : ProductShape::Table())
    if (!s.part.empty()) names.push_back(s.name);
  return names;
}

}  // namespace

void Validator::Look(const json& object, const std::string& path, ProductLook& look) {
  // The shape is read first because the accent is judged by the shape in force: the object's own,
  // or the one look already held when the object gives none. Absent and refused fields leave look
  // as it was.
  if (const json* s = Optional(object, "shape")) Shape(*s, Join(path, "shape"), look.shape);
  if (const json* c = Optional(object, "color")) Color(*c, Join(path, "color"), look.color);
  if (const json* a = Optional(object, "accent")) {
    const ProductShape* shape = ProductShape::Find(look.shape);
    Rgba accent;
    if (shape && shape->part.empty())
      Error(Join(path, "accent"), "the shape " + Quote(look.shape) +
                                      " has one colour; an accent colours the cap, lid, stems or tray of " +
                                      List(PartedShapes()));
    else if (Color(*a, Join(path, "accent"), accent))
      look.accent = accent;
  }
}

// A limit as a designer writes it: 10, 0.1.
std::string Validator::Bound(double d) {
  char text[32];
  // %g drops trailing zeros, where std::to_string would give 0.100000. It changes to exponents
  // from 1000000 upward, printing 1e+06, so a bound of that size would not read as a designer
  // writes it.
  std::snprintf(text, sizeof text, "%g", d);
  return text;
}

bool Validator::Number(const json& v, const std::string& path, double lo, double hi, float& out,
                       const std::string& unit) {
  // Whole numbers pass as well. The bounds are inclusive and are compared as double, before the
  // value is narrowed to float, so a 0.1 in the JSON meets a bound of 0.1 exactly.
  if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
    Expect(path, "a number from " + Bound(lo) + " to " + Bound(hi) + unit, v);
    return false;
  }
  out = v.get<float>();
  return true;
}

// "slot N" and "shelf N" count from 1 as a designer counts them; "enter",
// "delete" and "hint" name the keys and the hint button.
bool Validator::Place(const json& v, const std::string& path, int slots, int shelves, bool shelvesOnly,
                      PlaceDef& out) {
  const std::string expected = shelvesOnly
                                   ? "a shelf \"shelf N\" (N from 1 to " + std::to_string(shelves) + ")"
                                   : "a place: \"slot N\" (N from 1 to " + std::to_string(slots) +
                                         "), \"shelf N\" (N from 1 to " + std::to_string(shelves) +
                                         "), \"enter\", \"delete\" or \"hint\"";
  const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
  if (!s) {
    Expect(path, expected, v);
    return false;
  }
  if (!shelvesOnly && (*s == "enter" || *s == "delete" || *s == "hint")) {
    out.kind = *s == "enter"    ? PlaceDef::Kind::Enter
               : *s == "delete" ? PlaceDef::Kind::Delete
                                : PlaceDef::Kind::Hint;
    return true;
  }
  for (const auto& [word, kind, count] : {std::tuple{"slot ", PlaceDef::Kind::Slot, slots},
                                          std::tuple{"shelf ", PlaceDef::Kind::Shelf, shelves}}) {
    if (shelvesOnly && kind == PlaceDef::Kind::Slot) continue;
    const std::string_view prefix = word;
    if (!s->starts_with(prefix)) continue;
    int n = 0;
    const char* begin = s->data() + prefix.size();
    auto r = std::from_chars(begin, s->data() + s->size(), n);
    // The whole rest of the text must be the number. "slot 3" gives index 2, while "slot 3x" stops
    // before the end, "slot +3" does not parse and "slot 0" is below 1. A count of 0 refuses every
    // number. The break leads to the common message below.
    if (r.ec != std::errc() || r.ptr != s->data() + s->size() || n < 1 || n > count) break;
    out.kind = kind;
    out.index = n - 1;
    return true;
  }
  Expect(path, expected, v);
  return false;
}

}  // namespace sw::loader
