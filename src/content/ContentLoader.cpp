#include "content/ContentLoader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>

#include <nlohmann/json.hpp>

#include "core/ProductShape.h"
#include "core/TextFile.h"
#include "keyboard/KeyShape.h"
#include "ui/LessonTip.h"

namespace sw {
namespace {

using json = nlohmann::json;

// Bounds that keep a hand-written file from building an absurd scene. A level
// file is small (a few hundred kilobytes for hundreds of levels), so anything
// far larger is a mistake, and deep nesting is never meaningful.
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;
constexpr size_t kMaxDepth = 32;
constexpr int kMaxLevels = 1000;
constexpr int kMaxItemsPerShelf = 16;
constexpr int kMaxMoveCount = 999;
constexpr int kMaxColors = 64;
constexpr size_t kMaxEnvironmentName = 40;
// The item label is 1.6 units wide; beyond 14 capitals its text shrinks below
// what a phone screen shows legibly.
constexpr size_t kMaxNameLength = 14;
// With the shop camera a fourth row of slots, and the Enter and delete keys
// in front of it, falls below the bottom edge of the screen.
constexpr int kMaxSlotRows = 3;
// A file reports its first kMaxProblems problems in full and then only how
// many more there are: one mistake repeated a million times (a script gone
// wrong) is as clear from a hundred lines and costs no more than the file.
constexpr size_t kMaxProblems = 100;
// Names, keys and texts are shown cut to this many characters.
constexpr size_t kShown = 40;
constexpr const char* kTutorialName = "ONION";
constexpr int kTutorialKeyWordCount = 2;

const char* const kShapeCodes = "0 (one slot), 1 (two slots side by side) or 3 (two by two)";

std::string Quote(std::string_view s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c > 0x7E) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > kShown) out += "...";
  return out + "\"";
}

// A short description of a value for messages; never the whole of a list or
// an object, which may be huge.
std::string Describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return v.get<bool>() ? "true" : "false";
    case json::value_t::number_integer:
      return std::to_string(v.get<std::int64_t>());
    case json::value_t::number_unsigned:
      return std::to_string(v.get<std::uint64_t>());
    case json::value_t::number_float: {
      // The shortest text that reads back as the same number, with a
      // fraction part so that 8.0 is not mistaken for the whole number 8.
      const double d = v.get<double>();
      char text[40];
      for (int precision = 6; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, d);
        if (std::strtod(text, nullptr) == d) break;
      }
      std::string out = text;
      if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
      return out;
    }
    case json::value_t::string:
      return Quote(v.get_ref<const std::string&>());
    case json::value_t::array:
      return v.empty() ? "an empty list" : "a list";
    case json::value_t::object:
      return v.empty() ? "an empty object" : "an object";
    default:
      return "a value of another kind";
  }
}

bool IsIdentifier(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

std::string Join(const std::string& path, std::string_view key) {
  if (!IsIdentifier(key) || key.size() > kShown) return path + "[" + Quote(key) + "]";
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string At(const std::string& path, size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

// Edit distance ignoring case, a swap of two neighbouring letters counting
// as one edit (the commonest typo), for "did you mean" hints.
size_t Distance(std::string_view a, std::string_view b) {
  auto same = [&](size_t i, size_t j) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a[i]) == lower(b[j]);
  };
  const size_t w = b.size() + 1;
  std::vector<size_t> d((a.size() + 1) * w);
  for (size_t i = 0; i <= a.size(); ++i) d[i * w] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t best = std::min({d[(i - 1) * w + j] + 1, d[i * w + j - 1] + 1,
                              d[(i - 1) * w + j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
      if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1))
        best = std::min(best, d[(i - 2) * w + j - 2] + 1);
      d[i * w + j] = best;
    }
  return d[a.size() * w + b.size()];
}

// " (did you mean X?)" when a candidate is close enough to be a likely typo.
// `budget` bounds the comparison work over a whole file, so a file of many
// thousands of misspelt names still loads at once (later ones get no hint).
std::string Hint(std::string_view word, const std::vector<std::string>& candidates, size_t& budget) {
  if (word.size() > 64) return "";
  const size_t allowed = word.size() <= 4 ? 1 : 2;
  const std::string* best = nullptr;
  size_t bestDistance = allowed + 1;
  for (const std::string& c : candidates) {
    const size_t gap = c.size() > word.size() ? c.size() - word.size() : word.size() - c.size();
    const size_t cost = gap > allowed ? 1 : (word.size() + 1) * (c.size() + 1);
    if (cost > budget) break;
    budget -= cost;
    if (gap > allowed) continue;
    if (const size_t d = Distance(word, c); d < bestDistance) {
      bestDistance = d;
      best = &c;
    }
  }
  return best ? " (did you mean " + Quote(*best) + "?)" : "";
}

std::string List(const std::vector<std::string>& words) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i) out += i + 1 == words.size() ? " and " : ", ";
    out += Quote(words[i]);
  }
  return out;
}

// How many keys of a shape the keyboard's slot search places one after the
// other on an empty grid.
int KeysThatFit(int shape, int slots, int wanted) {
  std::vector<bool> full(static_cast<size_t>(slots), false);
  int placed = 0;
  for (; placed < wanted; ++placed) {
    const int at = KeyShape::FindSlot(shape, slots, [&](int i) { return full[static_cast<size_t>(i)]; });
    if (at < 0) break;
    for (int d : KeyShape::Offsets(shape)) full[static_cast<size_t>(at + d)] = true;
  }
  return placed;
}

// The problems of one file: the first kMaxProblems in full, the rest
// counted. Callers that would build a long message ask full() first.
class Problems {
 public:
  Problems(std::vector<ContentError>& out, const std::string& file) : out_(out), file_(file) {}

  bool full() const { return kept_ >= kMaxProblems; }
  size_t count() const { return kept_ + more_; }
  void Add(std::string path, int line, int column, std::string message) {
    if (full()) {
      ++more_;
      return;
    }
    out_.push_back({file_, std::move(path), line, column, std::move(message)});
    ++kept_;
  }
  // One more problem, not described because the list is full.
  void Skip() { ++more_; }
  // Closes the list with the count of problems not shown.
  void Finish() {
    if (more_ > 0)
      out_.push_back({file_, "", 0, 0,
                      "and " + std::to_string(more_) + " more problem(s) like those above, not listed",
                      more_});
  }

 private:
  std::vector<ContentError>& out_;
  const std::string& file_;
  size_t kept_ = 0;
  size_t more_ = 0;
};

// Hands the parser the text and keeps count of how far it has read, so that
// the builder knows where a list or an object starts and ends.
class ReadingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // Reaching `skipFrom`, it goes on at `skipTo`: the parser never sees what lies between.
  ReadingIterator(const char* at, const char** read, const char* skipFrom = nullptr,
                  const char* skipTo = nullptr)
      : at_(at), read_(read), skipFrom_(skipFrom), skipTo_(skipTo) {}
  reference operator*() const { return *at_; }
  ReadingIterator& operator++() {
    if (++at_ == skipFrom_) at_ = skipTo_;
    *read_ = at_;
    return *this;
  }
  bool operator==(const ReadingIterator& other) const { return at_ == other.at_; }
  bool operator!=(const ReadingIterator& other) const { return at_ != other.at_; }

 private:
  const char* at_;
  const char** read_;
  const char* skipFrom_;
  const char* skipTo_;
};

// Where one level stands in the file text, found while the file is read:
// the level's text, or its value when it is no list or object.
struct LevelSpan {
  size_t begin = 0;
  size_t end = 0;
  std::optional<json> value;
  std::string environment;  // the "environment" it names, unchecked
  bool namesEnvironment = false;
};

// A quick pass over a level file that finds its levels without building
// anything. It takes only plain JSON: strings of ASCII, without escapes where
// their text counts, numbers of up to 15 characters without exponent,
// nesting well within kMaxDepth, "levels" once. On anything else it gives up,
// and the parser, reading every byte itself, says what is wrong or reads it.
class LevelFinder {
 public:
  explicit LevelFinder(std::string_view text) : text_(text) {}

  bool Find() {
    Space();
    if (!Peek('{') || !Value(0, false)) return false;
    Space();
    return ok_ && at_ == text_.size() && levelsFound_;
  }

  std::vector<LevelSpan>& spans() { return spans_; }
  // What lies inside the brackets of the list of levels.
  std::pair<size_t, size_t> inside() const { return {open_ + 1, close_}; }

 private:
  bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
  bool Fail() { return ok_ = false; }

  void Space() {
    while (ok_ && at_ < text_.size()) {
      const char c = text_[at_];
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++at_;
      } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
        while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
      } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
        const size_t end = text_.find("*/", at_ + 2);
        if (end == std::string_view::npos) return void(Fail());
        at_ = end + 2;
      } else {
        return;
      }
    }
  }

  // A string; `plain` says whether it holds no escape.
  bool String(std::string_view& raw, bool& plain) {
    const size_t begin = ++at_;
    plain = true;
    while (at_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        raw = text_.substr(begin, at_ - begin);
        ++at_;
        return true;
      }
      if (c < 0x20 || c >= 0x80) return Fail();
      if (c == '\\') {
        plain = false;
        if (++at_ >= text_.size()) return Fail();
        const char e = text_[at_];
        if (e == 'u') {
          if (at_ + 4 >= text_.size()) return Fail();
          for (size_t i = 1; i <= 4; ++i)
            if (!std::isxdigit(static_cast<unsigned char>(text_[at_ + i]))) return Fail();
          // Surrogate pairs are for the parser to check.
          if (text_[at_ + 1] == 'd' || text_[at_ + 1] == 'D') return Fail();
          at_ += 4;
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return Fail();
        }
      }
      ++at_;
    }
    return Fail();
  }

  bool Digits() {
    const size_t begin = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > begin;
  }

  bool Number() {
    const size_t begin = at_;
    if (Peek('-')) ++at_;
    if (Peek('0'))
      ++at_;
    else if (!Digits())
      return Fail();
    if (Peek('.')) {
      ++at_;
      if (!Digits()) return Fail();
    }
    // Longer numbers may overflow; the parser says how.
    return at_ - begin <= 15 || Fail();
  }

  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return Fail();
    at_ += word.size();
    return true;
  }

  // The value at `at_`, nested `depth` deep (the root object 0, the list of
  // levels 1, a level 2); `level` when it is one of the levels.
  bool Value(size_t depth, bool level) {
    if (at_ >= text_.size()) return Fail();
    const char c = text_[at_];
    if (c == '{' || c == '[') return Container(depth, c == '{', level);
    if (c == '"') {
      std::string_view raw;
      bool plain = false;
      return String(raw, plain);
    }
    if (c == 't') return Word("true");
    if (c == 'f') return Word("false");
    if (c == 'n') return Word("null");
    return Number();
  }

  bool Container(size_t depth, bool object, bool level) {
    if (depth + 4 >= kMaxDepth) return Fail();
    const char close = object ? '}' : ']';
    const bool levels = depth == 1 && !object && inLevels_;
    ++at_;
    Space();
    if (Peek(close)) {
      ++at_;
      return true;
    }
    while (ok_) {
      std::string_view key;
      if (object) {
        bool plain = false;
        if (!Peek('"') || !String(key, plain)) return Fail();
        if (depth <= 2 && !plain) return Fail();
        Space();
        if (!Peek(':')) return Fail();
        ++at_;
        Space();
      }
      if (depth == 0) {
        inLevels_ = key == "levels";
        if (inLevels_ && (levelsFound_ || !Peek('['))) return Fail();
        if (inLevels_) open_ = at_;
        levelsFound_ |= inLevels_;
      }
      if (levels) spans_.push_back({at_, 0, std::nullopt, {}, false});
      if (level && key == "environment" && Peek('"')) {
        std::string_view name;
        bool plain = false;
        if (!String(name, plain)) return false;
        spans_.back().environment = name;
        spans_.back().namesEnvironment = plain;
        if (!plain) return Fail();
      } else if (!Value(depth + 1, levels)) {
        return false;
      }
      if (levels) spans_.back().end = at_;
      if (depth == 0 && inLevels_) close_ = at_ - 1;
      Space();
      if (Peek(',')) {
        ++at_;
        Space();
        continue;
      }
      if (!Peek(close)) return Fail();
      ++at_;
      return true;
    }
    return false;
  }

  std::string_view text_;
  size_t at_ = 0;
  bool ok_ = true;
  bool inLevels_ = false;
  bool levelsFound_ = false;
  size_t open_ = 0;
  size_t close_ = 0;
  std::vector<LevelSpan> spans_;
};

// Builds the document through the parser's event interface so that the
// loader sees what a plain parse hides: a field given twice, and nesting
// deeper than any level file needs (stopped before it costs memory). Asked
// to, it leaves the levels out of the document and notes where each one
// stands; it can also build one level from its text alone.
class DocumentBuilder final : public nlohmann::json_sax<json> {
 public:
  DocumentBuilder(std::string_view text, Problems& problems) : text_(text), problems_(problems) {}

  // Reads the levels' places instead of building them.
  void SpanLevels(std::vector<LevelSpan>& spans) { spans_ = &spans; }
  // The text is the level at `path`, nested `depth` deep in its file.
  void BuildAt(std::string path, size_t depth) {
    basePath_ = std::move(path);
    baseDepth_ = depth;
  }

  // `skip` is a part of the text the parser passes over.
  bool Parse(std::pair<size_t, size_t> skip = {0, 0}) {
    const char* begin = text_.data();
    read_ = begin;
    const char* skipFrom = skip.first < skip.second ? begin + skip.first : nullptr;
    // Comments are allowed: designers annotate levels by hand.
    return json::sax_parse(ReadingIterator(begin, &read_, skipFrom, begin + skip.second),
                           ReadingIterator(begin + text_.size(), &read_), this, json::input_format_t::json,
                           true, true);
  }

  const json& root() const { return root_; }

  bool null() override { return Add(nullptr); }
  bool boolean(bool v) override { return Add(v); }
  bool number_integer(number_integer_t v) override { return Add(v); }
  bool number_unsigned(number_unsigned_t v) override { return Add(v); }
  bool number_float(number_float_t v, const string_t&) override { return Add(v); }
  bool string(string_t& v) override {
    if (!frames_.empty() && frames_.back().skipped && frames_.size() == kLevelDepth + 1 &&
        frames_.back().key == "environment") {
      spans_->back().environment = v;
      spans_->back().namesEnvironment = true;
    }
    return Add(std::move(v));
  }
  bool binary(binary_t&) override { return Add(nullptr); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& k) override {
    Frame& f = frames_.back();
    // A level passed over is checked when it is built from its text.
    if (!f.skipped && f.node->contains(k)) {
      if (problems_.full())
        problems_.Skip();
      else
        problems_.Add(Join(f.path, k), 0, 0, "this field is given twice in one object; keep one");
    }
    f.key = k;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    // The position counts the characters read, the offending one included.
    const size_t end = std::min(position, text_.size());
    size_t lineStart = 0;
    int line = 1;
    for (size_t i = 0; i + 1 < end; ++i)
      if (text_[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    const int column = static_cast<int>(std::max<size_t>(end, lineStart + 1) - lineStart);
    problems_.Add("", line, column, SyntaxMessage(ex.what()));
    return false;
  }

 private:
  // The root object, the list of levels, then a level.
  static constexpr size_t kLevelDepth = 2;

  struct Frame {
    json* node;  // null while a level is passed over
    std::string path;
    std::string key;
    bool array = false;
    size_t count = 0;  // of a list: the values it holds so far
    bool skipped = false;
  };

  // The library's message without its numbered prefix and its position.
  static std::string SyntaxMessage(std::string_view what) {
    if (auto bracket = what.find("] "); what.starts_with("[json.exception.") && bracket != what.npos)
      what.remove_prefix(bracket + 2);
    if (what.starts_with("parse error at line "))
      if (auto colon = what.find(": "); colon != what.npos) what.remove_prefix(colon + 2);
    constexpr size_t kShownDetail = 160;
    std::string message = "invalid JSON: " + std::string(what.substr(0, kShownDetail));
    if (what.size() > kShownDetail) message += "...";
    if (what.starts_with("number overflow"))
      message += "; the numbers of a level file are small whole numbers";
    return message;
  }

  // A level passed over keeps no paths; they are made when a message needs one.
  std::string PathOf(size_t frame) const {
    const Frame& f = frames_[frame];
    if (!f.skipped) return f.path;
    const Frame& parent = frames_[frame - 1];
    const std::string base = PathOf(frame - 1);
    return parent.array ? At(base, parent.count) : Join(base, parent.key);
  }

  std::string ChildPath() const {
    if (frames_.empty()) return basePath_;
    const Frame& f = frames_.back();
    const std::string path = PathOf(frames_.size() - 1);
    return f.array ? At(path, f.count) : Join(path, f.key);
  }

  bool SkipsChild() const {
    if (frames_.empty()) return false;
    if (frames_.back().skipped) return true;
    return spans_ && frames_.size() == kLevelDepth && !frames_.front().array &&
           frames_.front().key == "levels" && frames_.back().array;
  }

  // Puts a value into the open list or object. The returned node stays valid
  // while it is open: its parent grows only after it is closed.
  json* Place(json v) {
    if (frames_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.array) {
      f.node->push_back(std::move(v));
      return &f.node->back();
    }
    json& slot = (*f.node)[f.key];
    slot = std::move(v);
    return &slot;
  }

  void Counted() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
  }

  bool Add(json v) {
    if (SkipsChild()) {
      if (frames_.size() == kLevelDepth) spans_->push_back({0, 0, std::move(v), {}, false});
    } else {
      Place(std::move(v));
    }
    Counted();
    return true;
  }

  bool Open(json v) {
    const bool skip = SkipsChild();
    if (frames_.size() + baseDepth_ >= kMaxDepth) {
      problems_.Add(ChildPath(), 0, 0,
                    "lists and objects are nested more than " + std::to_string(kMaxDepth) +
                        " deep here; a level file needs no more than 6");
      return false;
    }
    const bool array = v.is_array();
    if (skip) {
      if (frames_.size() == kLevelDepth)
        spans_->push_back({static_cast<size_t>(read_ - text_.data()) - 1, 0, std::nullopt, {}, false});
      frames_.push_back({nullptr, {}, {}, array, 0, true});
      return true;
    }
    std::string path = ChildPath();
    json* node = Place(std::move(v));
    frames_.push_back({node, std::move(path), {}, array, 0, false});
    return true;
  }

  bool Close() {
    if (frames_.back().skipped && frames_.size() == kLevelDepth + 1)
      spans_->back().end = static_cast<size_t>(read_ - text_.data());
    frames_.pop_back();
    Counted();
    return true;
  }

  std::string_view text_;
  Problems& problems_;
  json root_;
  std::vector<Frame> frames_;
  std::vector<LevelSpan>* spans_ = nullptr;
  std::string basePath_;
  size_t baseDepth_ = 0;
  const char* read_ = nullptr;
};

// Where an item of a level stands in the file, for messages about its name.
struct ItemSite {
  std::string name;
  std::string path;
};

// Walks the parsed document, fills the content and reports every problem. A
// wrong value is reported once; checks that depend on it are skipped rather
// than piling up follow-on errors.
class Validator {
 public:
  explicit Validator(Problems& problems) : problems_(&problems) {}

  // The whole file. With `spans` the levels are not read, only counted:
  // each is checked by ReadLevel when it is first asked for.
  void Game(const json& root, GameContent& out, const std::vector<LevelSpan>* spans) {
    if (!root.is_object()) {
      Expect("", "the whole file to be one object {\"levels\": ..., \"products\": ..., ...}", root);
      return;
    }
    Unknown(
        root, "",
        {"loopStartingLevel", "keyColors", "comboColors", "environments", "products", "levels", "upgrades"});

    if (const json* v = Require(root, "", "keyColors", "a list of \"#RRGGBB\" key colours"))
      Colors(*v, "keyColors", out.keyColors);
    colorCount_ = static_cast<int>(out.keyColors.size());
    if (const json* v = Optional(root, "comboColors")) Colors(*v, "comboColors", comboDefault_);
    if (const json* v = Require(root, "", "environments", "a list of environments")) Environments(*v, out);
    if (const json* v = Require(root, "", "products", "an object naming every product")) Products(*v);
    std::vector<LevelDef> built;
    size_t levels = 0;
    if (const json* v = Require(root, "", "levels", "a list of levels")) {
      // Passed over, the levels left the list empty; it is described as it is in the file.
      const size_t count = spans && v->is_array() ? spans->size() : v->size();
      if (!v->is_array() || count == 0 || count > static_cast<size_t>(kMaxLevels))
        Expect("levels", "a list of 1 to " + std::to_string(kMaxLevels) + " levels",
               v->is_array() && count > 0 ? json::array({nullptr}) : *v);
      else if (spans)
        levels = count;
      else
        for (size_t i = 0; i < v->size(); ++i) built.push_back(Level((*v)[i], At("levels", i)));
    }
    if (!spans) levels = built.size();

    if (const json* v = Optional(root, "upgrades")) Upgrades(*v, out.upgrades);

    const int last = std::max(static_cast<int>(levels) - 1, 0);
    loopOk_ = true;
    if (const json* v = Optional(root, "loopStartingLevel"); v && levels == 0) {
      loopOk_ = Int(*v, "loopStartingLevel", 0, std::numeric_limits<int>::max(), out.loopStartingLevel);
    } else if (v) {
      loopOk_ = Int(*v, "loopStartingLevel", 0, last, out.loopStartingLevel,
                    "a whole number from 0 to " + std::to_string(last) +
                        " (the levels before it are not replayed once every level has been played)");
    } else if (levels > 0 && out.loopStartingLevel > last) {
      Error("loopStartingLevel",
            "is missing, and its default 1 names no level to loop to in a file of one level; give 0");
      loopOk_ = false;
    }
    loopStartingLevel_ = out.loopStartingLevel;
    for (size_t i = 0; i < built.size(); ++i) LoopCheck(built[i], i);
    for (LevelDef& level : built) out.AddLevel(std::move(level));
    levelBudget_ = hintBudget_;
  }

  // One level of a file whose other parts Game has read, its problems going
  // to `problems`. Every level gets the same budget of hints, so what is
  // said about it does not depend on which levels were read before.
  LevelDef ReadLevel(const json& v, size_t index, Problems& problems) {
    Problems* const outer = problems_;
    problems_ = &problems;
    hintBudget_ = levelBudget_;
    LevelDef level = Level(v, At("levels", index));
    LoopCheck(level, index);
    problems_ = outer;
    return level;
  }

  // The name of the environment of a level that names none.
  const std::string& FirstEnvironment() const {
    static const std::string none;
    return environmentNames_.empty() ? none : environmentNames_.front();
  }

 private:
  // A tutorial level is never replayed when the levels loop.
  void LoopCheck(const LevelDef& level, size_t index) {
    const int i = static_cast<int>(index);
    if (loopOk_ && i >= loopStartingLevel_ && level.isTutorial)
      Error("loopStartingLevel", "the tutorial level " + std::to_string(i + 1) +
                                     " would be replayed when the levels loop; set loopStartingLevel to " +
                                     std::to_string(i + 1) + " or more");
  }

  void Error(const std::string& path, std::string message) { problems_->Add(path, 0, 0, std::move(message)); }

  void Expect(const std::string& path, const std::string& expected, const json& got) {
    if (problems_->full()) return problems_->Skip();
    Error(path, "expected " + expected + ", got " + Describe(got));
  }

  static const json* Optional(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  const json* Require(const json& object, const std::string& path, const char* key,
                      const std::string& expected) {
    const json* v = Optional(object, key);
    if (!v) Error(path, "the field \"" + std::string(key) + "\" is missing; expected " + expected);
    return v;
  }

  // Reports the fields an object may not have, so that a misspelt field is
  // never taken for an absent one.
  void Unknown(const json& object, const std::string& path, std::initializer_list<const char*> known) {
    const std::vector<std::string> names(known.begin(), known.end());
    for (const auto& [key, value] : object.items())
      if (std::find(names.begin(), names.end(), key) == names.end() && problems_->full())
        problems_->Skip();
      else if (std::find(names.begin(), names.end(), key) == names.end())
        Error(Join(path, key),
              "unknown field" + Hint(key, names, hintBudget_) + "; the fields here are " + List(names));
  }

  bool Object(const json& v, const std::string& path, const std::string& expected) {
    if (v.is_object()) return true;
    Expect(path, expected, v);
    return false;
  }

  bool Int(const json& v, const std::string& path, int lo, int hi, int& out, const std::string& expected) {
    std::optional<std::int64_t> n;
    if (v.is_number_unsigned()) {
      const std::uint64_t u = v.get<std::uint64_t>();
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

  bool Int(const json& v, const std::string& path, int lo, int hi, int& out) {
    return Int(v, path, lo, hi, out,
               "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  }

  bool ShapeCode(const json& v, const std::string& path, int& out) {
    const bool ok = (v.is_number_unsigned() || v.is_number_integer()) && (v == 0 || v == 1 || v == 3);
    if (!ok) {
      Expect(path, std::string("a key shape ") + kShapeCodes, v);
      return false;
    }
    out = v.get<int>();
    return true;
  }

  bool Bool(const json& v, const std::string& path, bool& out) {
    if (!v.is_boolean()) {
      Expect(path, "true or false", v);
      return false;
    }
    out = v.get<bool>();
    return true;
  }

  bool Color(const json& v, const std::string& path, Rgba& out) {
    auto hex = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
    bool ok = s && s->size() == 7 && (*s)[0] == '#';
    for (size_t i = 1; ok && i < 7; ++i) ok = hex((*s)[i]) >= 0;
    if (!ok) {
      Expect(path, "a colour written \"#RRGGBB\" (six hexadecimal digits, e.g. \"#FF8800\")", v);
      return false;
    }
    auto channel = [&](size_t at) {
      return static_cast<float>(hex((*s)[at]) * 16 + hex((*s)[at + 1])) / 255.0f;
    };
    out = Rgba(channel(1), channel(3), channel(5), 1);
    return true;
  }

  void Colors(const json& v, const std::string& path, std::vector<Rgba>& out) {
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
  static std::optional<std::string> NameProblem(const std::string& name) {
    if (name.empty()) return "is empty";
    for (size_t i = 0; i < name.size(); ++i) {
      const auto c = static_cast<unsigned char>(name[i]);
      if (c < 0x20 || c > 0x7E)
        return "holds a character that is not printable ASCII at position " + std::to_string(i + 1) +
               "; use capitals, digits, spaces and the punctuation of a keyboard";
      if (c == '<' || c == '>') return "holds '<' or '>', which the text display reads as markup";
    }
    if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
      std::string upper = name;
      for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      return "holds lowercase letters; names are written in capitals (keys show capitals and names match "
             "exactly): write " +
             Quote(upper);
    }
    if (name.front() == ' ' || name.back() == ' ')
      return "begins or ends with a space, which no key can show";
    if (name.find("  ") != std::string::npos) return "holds two spaces in a row, which no key can show";
    if (name.size() > kMaxNameLength)
      return "has " + std::to_string(name.size()) + " characters; at most " + std::to_string(kMaxNameLength) +
             " stay readable on the item and its keys";
    return std::nullopt;
  }

  bool Name(const json& v, const std::string& path, std::string& out, const std::string& what) {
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

  void Environments(const json& v, GameContent& out) {
    if (!v.is_array() || v.empty()) {
      Expect("environments", "a list of at least one environment {\"name\", \"wall\", \"floor\", \"shelf\"}",
             v);
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string path = At("environments", i);
      if (!Object(v[i], path, "an environment {\"name\", \"wall\", \"floor\", \"shelf\"}")) continue;
      Unknown(v[i], path, {"name", "wall", "floor", "shelf"});
      EnvironmentDef env;
      bool named = false;
      if (const json* name = Require(v[i], path, "name", "the environment's name")) {
        const std::string namePath = Join(path, "name");
        const std::string* s = name->is_string() ? &name->get_ref<const std::string&>() : nullptr;
        if (!s || s->empty() || s->size() > kMaxEnvironmentName ||
            std::any_of(s->begin(), s->end(), [](char c) { return c < 0x20 || c > 0x7E; }))
          Expect(namePath,
                 "a name of 1 to " + std::to_string(kMaxEnvironmentName) + " printable ASCII characters",
                 *name);
        else if (std::find(environmentNames_.begin(), environmentNames_.end(), *s) != environmentNames_.end())
          Error(namePath,
                "the environment " + Quote(*s) + " is defined twice; environment names must differ");
        else
          named = true;
        if (named) env.name = *s;
      }
      if (const json* c = Optional(v[i], "wall")) Color(*c, Join(path, "wall"), env.wall);
      if (const json* c = Optional(v[i], "floor")) Color(*c, Join(path, "floor"), env.floor);
      if (const json* c = Optional(v[i], "shelf")) Color(*c, Join(path, "shelf"), env.shelf);
      if (named) {
        environmentNames_.push_back(env.name);
        out.environments.push_back(env);
      }
    }
  }

  bool Shape(const json& v, const std::string& path, std::string& out) {
    const std::vector<std::string>& shapes = ProductShape::All();
    const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
    if (s && ProductShape::Known(*s)) {
      out = *s;
      return true;
    }
    Expect(path, "one of the shapes " + List(shapes) + (s ? Hint(*s, shapes, hintBudget_) : ""), v);
    return false;
  }

  void Look(const json& object, const std::string& path, ProductLook& look) {
    if (const json* s = Optional(object, "shape")) Shape(*s, Join(path, "shape"), look.shape);
    if (const json* c = Optional(object, "color")) Color(*c, Join(path, "color"), look.color);
  }

  void Products(const json& v) {
    catalogueOk_ = v.is_object() && !v.empty();
    if (!catalogueOk_) {
      Expect("products", "an object with one entry per product, e.g. {\"ONION\": {\"shape\": \"fruit\"}}", v);
      return;
    }
    for (const auto& [name, entry] : v.items()) {
      const std::string path = Join("products", name);
      bool ok = true;
      if (auto problem = NameProblem(name)) {
        Error(path, "the product name " + Quote(name) + " " + *problem);
        ok = false;
      }
      if (!Object(entry, path, "the product's look {\"shape\", \"color\"}")) continue;
      Unknown(entry, path, {"shape", "color"});
      ProductLook look;
      Look(entry, path, look);
      if (!ok) continue;
      products_[name] = look;
      productNames_.push_back(name);
    }
  }

  // One item: a product name, or an object naming the product with an
  // optional sort order and a look of its own.
  std::optional<ItemDef> Item(const json& v, const std::string& path, std::string& namePath) {
    ItemDef item;
    namePath = path;
    const json* name = &v;
    if (v.is_object()) {
      Unknown(v, path, {"name", "order", "shape", "color"});
      name = Require(v, path, "name", "the product's name");
      namePath = Join(path, "name");
      if (const json* order = Optional(v, "order"))
        Int(*order, Join(path, "order"), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
            item.order, "a whole number (items of higher order come first in the level's item list)");
    } else if (!v.is_string()) {
      Expect(path, "a product name or an item {\"name\", \"order\", \"shape\", \"color\"}", v);
      return std::nullopt;
    }
    if (!name || !Name(*name, namePath, item.name, "item name")) return std::nullopt;
    auto product = products_.find(item.name);
    if (product == products_.end() && catalogueOk_) {
      Error(namePath, Quote(item.name) + " is not in the product catalogue" +
                          Hint(item.name, productNames_, hintBudget_) +
                          "; add it to \"products\" or correct the name");
      return std::nullopt;
    }
    if (product != products_.end()) item.look = product->second;
    if (v.is_object()) Look(v, path, item.look);
    return item;
  }

  std::vector<ShelfDef> Shelves(const json& v, const std::string& path, std::vector<ItemSite>& sites) {
    std::vector<ShelfDef> shelves;
    if (!v.is_array() || v.empty() || v.size() > static_cast<size_t>(kMaxShelves)) {
      Expect(path, "a list of 1 to " + std::to_string(kMaxShelves) + " shelves", v);
      return shelves;
    }
    for (size_t s = 0; s < v.size(); ++s) {
      const std::string shelfPath = At(path, s);
      ShelfDef& shelf = shelves.emplace_back();
      if (!v[s].is_array() || v[s].size() < 2 || v[s].size() > static_cast<size_t>(kMaxItemsPerShelf)) {
        Expect(shelfPath,
               "a shelf: a list of 2 to " + std::to_string(kMaxItemsPerShelf) +
                   " items, front first (a shelf always shows two items)",
               v[s]);
        continue;
      }
      for (size_t i = 0; i < v[s].size(); ++i) {
        std::string namePath;
        if (auto item = Item(v[s][i], At(shelfPath, i), namePath)) {
          sites.push_back({item->name, namePath});
          shelf.items.push_back(std::move(*item));
        }
      }
    }
    return shelves;
  }

  // A list of texts, shapes or colour indices of a fixed key list.
  template <class T, class Read>
  bool KeyField(const json* v, const std::string& path, const std::string& expected, std::vector<T>& out,
                Read read) {
    if (!v) return true;
    if (!v->is_array()) {
      Expect(path, expected, *v);
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < v->size(); ++i) {
      T value{};
      if (read((*v)[i], At(path, i), value))
        out.push_back(value);
      else
        ok = false;
    }
    return ok;
  }

  void KeyLists(const json& v, const std::string& path, LevelDef& level, int slots, int colors) {
    if (!v.is_array()) {
      Expect(path, "a list of fixed key lists {\"keyString\", \"keyType\", \"materialIndex\"}", v);
      return;
    }
    for (size_t e = 0; e < v.size(); ++e) {
      const std::string at = At(path, e);
      if (!Object(v[e], at, "a fixed key list {\"keyString\", \"keyType\", \"materialIndex\"}")) continue;
      Unknown(v[e], at, {"keyString", "keyType", "materialIndex"});
      const json* letters = Require(v[e], at, "keyString", "the text of each key");
      const json* types = Require(v[e], at, "keyType", "the shape (0, 1 or 3) of each key");
      const json* materials = Optional(v[e], "materialIndex");
      const int lastColor = std::max(colors, 1) - 1;
      KeyListDef list;
      bool ok = letters && types;
      ok &= KeyField(
          letters, Join(at, "keyString"), "a list of key texts", list.keyString,
          [&](const json& x, const std::string& p, std::string& out) { return Name(x, p, out, "key text"); });
      ok &= KeyField(types, Join(at, "keyType"), std::string("a list of key shapes ") + kShapeCodes,
                     list.keyType,
                     [&](const json& x, const std::string& p, int& out) { return ShapeCode(x, p, out); });
      ok &= KeyField(materials, Join(at, "materialIndex"), "a list of key colour indices", list.materialIndex,
                     [&](const json& x, const std::string& p, int& out) {
                       return Int(x, p, 0, lastColor, out,
                                  "a key colour index from 0 to " + std::to_string(lastColor) +
                                      " (a position in \"keyColors\")");
                     });
      if (ok && list.keyType.size() != list.keyString.size()) {
        Error(Join(at, "keyType"), "has " + std::to_string(list.keyType.size()) + " shapes for " +
                                       std::to_string(list.keyString.size()) +
                                       " keys; give one shape per key");
        ok = false;
      }
      if (ok && list.materialIndex.size() > list.keyString.size()) {
        Error(Join(at, "materialIndex"), "has " + std::to_string(list.materialIndex.size()) +
                                             " colours for " + std::to_string(list.keyString.size()) +
                                             " keys; give at most one per key (missing ones are 0)");
        ok = false;
      }
      if (ok) {
        int cells = 0;
        for (size_t i = 0; i < list.keyString.size(); ++i) {
          cells += KeyShape::SlotCount(list.keyType[i]);
          if (list.keyString[i].size() > KeyShape::MaxLetters(list.keyType[i]))
            Error(At(Join(at, "keyString"), i),
                  "the key text " + Quote(list.keyString[i]) + " is too long for a " +
                      KeyShape::Name(list.keyType[i]) + " key, which shows at most " +
                      std::to_string(KeyShape::MaxLetters(list.keyType[i])) + " letters");
        }
        if (slots > 0 && cells > slots)
          Error(at, "these keys take " + std::to_string(cells) + " slots but the keyboard has " +
                        std::to_string(slots));
      }
      level.keyTextList.push_back(std::move(list));
    }
  }

  // The key words of every name of a level must be readable on its keys.
  void KeyWordChecks(const std::vector<ItemSite>& sites, int keyWordCount, int shape) {
    std::set<std::string> seen;
    for (const ItemSite& site : sites) {
      if (!seen.insert(site.name).second) continue;
      const std::vector<std::string> words = CutKeyWords(site.name, keyWordCount);
      const std::string cut = Quote(site.name) + " is cut into the key words " + List(words) +
                              " with keyWordCount " + std::to_string(keyWordCount) + "; ";
      for (const std::string& w : words) {
        if (w.front() == ' ' || w.back() == ' ') {
          Error(site.path,
                cut +
                    "a key word may not begin or end with a space (its key cannot show it): change "
                    "keyWordCount or the name");
          break;
        }
        if (w.size() > KeyShape::MaxLetters(shape)) {
          Error(site.path, cut + "a " + KeyShape::Name(shape) + " key shows at most " +
                               std::to_string(KeyShape::MaxLetters(shape)) +
                               " letters: raise keyWordCount, use a wider keyShape or a shorter name");
          break;
        }
      }
    }
  }

  void Tutorial(const LevelDef& level, const std::string& path, bool keyWordCountOk) {
    if (keyWordCountOk && level.keyWordCount != kTutorialKeyWordCount)
      Error(Join(path, "keyWordCount"),
            "a tutorial level needs keyWordCount 2, so that ONION is cut into the keys \"ONI\" and \"ON\" "
            "that the "
            "tutorial hand points at; it is " +
                std::to_string(level.keyWordCount));
    const bool onionInFront = std::any_of(level.shelves.begin(), level.shelves.end(), [](const ShelfDef& s) {
      return !s.items.empty() && s.items.front().name == kTutorialName;
    });
    if (!onionInFront && !level.shelves.empty())
      Error(
          Join(path, "shelves"),
          "a tutorial level needs an ONION at the front of a shelf: the tutorial hand shows its keys \"ONI\" "
          "and \"ON\" and then Enter");
  }

  LevelDef Level(const json& v, const std::string& path) {
    LevelDef level;
    if (!Object(v, path, "a level {\"totalMoveCount\", \"shelves\", ...}")) return level;
    Unknown(v, path,
            {"environment", "totalMoveCount", "isTutorial", "Sticker_Mode", "keyWordCount", "keyShape",
             "slotRows", "shelves", "keyTextList", "comboColors", "cameraFocus", "tutorialHands", "swipe",
             "triggers", "tip"});

    if (const json* e = Optional(v, "environment")) {
      const std::string* s = e->is_string() ? &e->get_ref<const std::string&>() : nullptr;
      if (s && std::find(environmentNames_.begin(), environmentNames_.end(), *s) != environmentNames_.end())
        level.environment = *s;
      else if (!environmentNames_.empty())
        Expect(Join(path, "environment"),
               "the name of an environment: " + List(environmentNames_) +
                   (s ? Hint(*s, environmentNames_, hintBudget_) : ""),
               *e);
    } else if (!environmentNames_.empty()) {
      level.environment = environmentNames_.front();
    }

    if (const json* m = Require(v, path, "totalMoveCount", "the level's move budget, a whole number from 1"))
      Int(*m, Join(path, "totalMoveCount"), 1, kMaxMoveCount, level.totalMoveCount);
    if (const json* b = Optional(v, "isTutorial")) Bool(*b, Join(path, "isTutorial"), level.isTutorial);
    if (const json* b = Optional(v, "Sticker_Mode")) Bool(*b, Join(path, "Sticker_Mode"), level.Sticker_Mode);
    if (const json* t = Optional(v, "tip")) {
      if (t->is_string() && LessonTip::Known(t->get<std::string>()))
        level.tip = t->get<std::string>();
      else
        Expect(Join(path, "tip"), "a lesson tip, one of " + LessonTip::KnownList(), *t);
    }

    bool keyWordCountOk = true, shapeOk = true, rowsOk = true;
    if (const json* k = Optional(v, "keyWordCount"))
      keyWordCountOk =
          Int(*k, Join(path, "keyWordCount"), 1, static_cast<int>(kMaxNameLength), level.keyWordCount,
              "a whole number from 1 to " + std::to_string(kMaxNameLength) +
                  " (the most key words one name is cut into)");
    if (const json* s = Optional(v, "keyShape"))
      shapeOk = ShapeCode(*s, Join(path, "keyShape"), level.keyShape);
    if (const json* r = Optional(v, "slotRows"))
      rowsOk = Int(*r, Join(path, "slotRows"), 1, kMaxSlotRows, level.slotRows,
                   "a whole number of rows of four slots from 1 to " + std::to_string(kMaxSlotRows));

    // Two-by-two keys fit only into pairs of rows, and the keyboard counts the
    // slots of a third row as free space, so it would make keys with no slot
    // to go to. Otherwise the grid must hold every key of the first name laid
    // out, or the keyboard would break all keys and lay out again without end.
    if (shapeOk && rowsOk && level.keyShape == 3 && level.slotRows != 2) {
      Error(Join(path, "slotRows"), "two-by-two keys (keyShape 3) need exactly 2 rows of slots, got " +
                                        std::to_string(level.slotRows));
    } else if (shapeOk && rowsOk && keyWordCountOk) {
      const int fit = KeysThatFit(level.keyShape, level.slotRows * 4, level.keyWordCount);
      if (fit < level.keyWordCount)
        Error(path, "the keyboard must hold the " + std::to_string(level.keyWordCount) +
                        " keys of one name, but " + std::to_string(level.slotRows) +
                        " row(s) of four slots hold only " + std::to_string(fit) + " " +
                        KeyShape::Name(level.keyShape) + " keys: add slotRows or lower keyWordCount");
    }

    std::vector<ItemSite> sites;
    if (const json* s = Require(v, path, "shelves", "a list of shelves, each a list of items front first"))
      level.shelves = Shelves(*s, Join(path, "shelves"), sites);
    if (keyWordCountOk && shapeOk) KeyWordChecks(sites, level.keyWordCount, level.keyShape);
    if (level.isTutorial) Tutorial(level, path, keyWordCountOk);

    if (const json* k = Optional(v, "keyTextList"))
      KeyLists(*k, Join(path, "keyTextList"), level, rowsOk ? level.slotRows * 4 : 0, colorCount_);

    // The places the optional components point at must exist in this level.
    const int slots = rowsOk ? level.slotRows * 4 : 0;
    const int shelves = static_cast<int>(level.shelves.size());
    if (const json* c = Optional(v, "cameraFocus"))
      CameraFocus(*c, Join(path, "cameraFocus"), shelves, level);
    if (const json* h = Optional(v, "tutorialHands"))
      Hands(*h, Join(path, "tutorialHands"), slots, shelves, level);
    if (const json* w = Optional(v, "swipe")) {
      // Both would move the camera; the player looks along a swipe level's shelves themself.
      if (Optional(v, "cameraFocus"))
        Error(Join(path, "swipe"),
              "a level with swipe settings has no \"cameraFocus\"; give it one or the other");
      else
        Swipe(*w, Join(path, "swipe"), level);
    }
    if (const json* t = Optional(v, "triggers")) Triggers(*t, Join(path, "triggers"), shelves, level);

    if (const json* c = Optional(v, "comboColors"))
      Colors(*c, Join(path, "comboColors"), level.comboColors);
    else if (!comboDefault_.empty())
      level.comboColors = comboDefault_;
    else
      Error(path, "no combo colours: give the level \"comboColors\" or the file a top-level \"comboColors\"");
    return level;
  }

  // A limit as a designer writes it: 10, 0.1.
  static std::string Bound(double d) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", d);
    return text;
  }

  bool Number(const json& v, const std::string& path, double lo, double hi, float& out,
              const std::string& unit) {
    if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
      Expect(path, "a number from " + Bound(lo) + " to " + Bound(hi) + unit, v);
      return false;
    }
    out = v.get<float>();
    return true;
  }

  // "slot N" and "shelf N" count from 1 as a designer counts them; "enter",
  // "delete" and "hint" name the keys and the hint button.
  bool Place(const json& v, const std::string& path, int slots, int shelves, bool shelvesOnly,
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
      if (r.ec != std::errc() || r.ptr != s->data() + s->size() || n < 1 || n > count) break;
      out.kind = kind;
      out.index = n - 1;
      return true;
    }
    Expect(path, expected, v);
    return false;
  }

  void CameraFocus(const json& v, const std::string& path, int shelves, LevelDef& level) {
    if (!Object(v, path, "a camera flight {\"shelves\": [N] or [N, M], \"delay\": seconds}")) return;
    Unknown(v, path, {"shelves", "delay"});
    CameraFocusDef focus;
    bool ok = true;
    if (const json* list = Require(v, path, "shelves", "the one or two shelves the camera flies over")) {
      if (!list->is_array() || list->empty() || list->size() > 2) {
        Expect(Join(path, "shelves"), "a list of one or two shelf numbers", *list);
        ok = false;
      } else {
        for (size_t i = 0; i < list->size(); ++i) {
          int n = 0;
          if (Int((*list)[i], At(Join(path, "shelves"), i), 1, std::max(shelves, 1), n,
                  "a shelf number from 1 to " + std::to_string(shelves)))
            focus.shelves.push_back(n - 1);
          else
            ok = false;
        }
      }
    } else {
      ok = false;
    }
    if (const json* d = Optional(v, "delay"))
      ok &= Number(*d, Join(path, "delay"), 0, 10, focus.delay, " (seconds after the level starts)");
    if (ok) level.cameraFocus = focus;
  }

  void Hands(const json& v, const std::string& path, int slots, int shelves, LevelDef& level) {
    static const std::vector<std::string> gestures = {"tap",
                                                      "tapAndHold",
                                                      "swipe",
                                                      "sweep",
                                                      "horizontalSweep",
                                                      "verticalSweep",
                                                      "swipeLeftToRight",
                                                      "swipeRightToLeft",
                                                      "swipeTopToBottom",
                                                      "swipeBottomToTop",
                                                      "infinity"};
    constexpr size_t kMaxSteps = 4;
    if (!v.is_array() || v.empty() || v.size() > kMaxSteps) {
      Expect(path, "a list of 1 to " + std::to_string(kMaxSteps) + " steps {\"gesture\", \"at\", ...}", v);
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string at = At(path, i);
      if (!Object(v[i], at, "a step {\"gesture\", \"at\", \"to\", \"delay\", \"holdTime\", \"speed\"}"))
        continue;
      Unknown(v[i], at, {"gesture", "at", "to", "delay", "holdTime", "speed"});
      HandStepDef step;
      bool ok = true;
      if (const json* g = Require(v[i], at, "gesture", "the gesture the hand shows")) {
        const std::string* s = g->is_string() ? &g->get_ref<const std::string&>() : nullptr;
        auto it = s ? std::find(gestures.begin(), gestures.end(), *s) : gestures.end();
        if (it == gestures.end()) {
          Expect(Join(at, "gesture"),
                 "one of the gestures " + List(gestures) + (s ? Hint(*s, gestures, hintBudget_) : ""), *g);
          ok = false;
        } else {
          step.gesture = static_cast<int>(it - gestures.begin());
        }
      } else {
        ok = false;
      }
      if (const json* p = Require(v[i], at, "at", "where the hand shows the gesture"))
        ok &= Place(*p, Join(at, "at"), slots, shelves, false, step.at);
      else
        ok = false;
      // A swipe and a sweep run between two places; no other gesture has an end.
      const bool between = step.gesture == 2 || step.gesture == 3;
      const json* to = Optional(v[i], "to");
      if (ok && between && !to) {
        Error(at, "the field \"to\" is missing; a " + gestures[static_cast<size_t>(step.gesture)] +
                      " runs from \"at\" to \"to\"");
        ok = false;
      } else if (ok && !between && to) {
        Error(Join(at, "to"), "only a swipe or a sweep has an end; a " +
                                  gestures[static_cast<size_t>(step.gesture)] + " shows where \"at\" is");
        ok = false;
      } else if (to) {
        ok &= Place(*to, Join(at, "to"), slots, shelves, false, step.to);
      }
      if (const json* d = Optional(v[i], "delay"))
        ok &= Number(*d, Join(at, "delay"), 0, 30, step.delay, " (seconds before the hand moves)");
      if (const json* h = Optional(v[i], "holdTime"))
        ok &= Number(*h, Join(at, "holdTime"), 0, 10, step.holdTime,
                     " (seconds of touching the screen that end the step)");
      if (const json* sp = Optional(v[i], "speed"))
        ok &= Number(*sp, Join(at, "speed"), 0.1, 5, step.speed, " (gestures a second)");
      if (ok) level.tutorialHands.push_back(step);
    }
  }

  void Swipe(const json& v, const std::string& path, LevelDef& level) {
    if (!Object(v, path, "the swipe settings {\"speed\", \"limit\", \"multiply\", \"twoD\"}")) return;
    Unknown(v, path, {"speed", "limit", "multiply", "twoD"});
    SwipeDef swipe;
    bool ok = true;
    if (const json* x = Optional(v, "speed"))
      ok &= Number(*x, Join(path, "speed"), 0.1, 100, swipe.speed, " (how fast the view follows the finger)");
    if (const json* x = Optional(v, "limit"))
      ok &= Number(*x, Join(path, "limit"), 0, 10000, swipe.limit, " (scene units, 0 for no limit)");
    if (const json* x = Optional(v, "multiply"))
      ok &= Number(*x, Join(path, "multiply"), 0.0001, 10, swipe.multiply, " (scene units per pixel)");
    if (const json* x = Optional(v, "twoD")) ok &= Bool(*x, Join(path, "twoD"), swipe.twoD);
    if (ok) level.swipe = swipe;
  }

  void Triggers(const json& v, const std::string& path, int shelves, LevelDef& level) {
    static const std::vector<std::string> types = {"Kill",   "EmotionField", "MergeUp",         "MergeDown",
                                                   "Finish", "SpeedUp",      "AnimatorTrigger", "Obstacle"};
    constexpr size_t kMaxTriggers = 12;
    if (!v.is_array() || v.size() > kMaxTriggers) {
      Expect(path,
             "a list of at most " + std::to_string(kMaxTriggers) + " trigger markers {\"type\", \"at\", ...}",
             v);
      return;
    }
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string at = At(path, i);
      if (!Object(
              v[i], at,
              "a trigger marker {\"type\", \"at\", \"enterData\", \"exitData\", \"text\", \"hideOnEnter\"}"))
        continue;
      Unknown(v[i], at, {"type", "at", "enterData", "exitData", "text", "hideOnEnter"});
      TriggerDef t;
      bool ok = true;
      if (const json* k = Optional(v[i], "type")) {
        const std::string* s = k->is_string() ? &k->get_ref<const std::string&>() : nullptr;
        auto it = s ? std::find(types.begin(), types.end(), *s) : types.end();
        if (it == types.end()) {
          Expect(Join(at, "type"),
                 "one of the kinds " + List(types) + (s ? Hint(*s, types, hintBudget_) : ""), *k);
          ok = false;
        } else {
          t.type = static_cast<int>(it - types.begin());
        }
      }
      PlaceDef place;
      if (const json* p = Require(v[i], at, "at", "the shelf the marker stands on")) {
        ok &= Place(*p, Join(at, "at"), 0, shelves, true, place);
        t.shelf = place.index;
      } else {
        ok = false;
      }
      constexpr int kBig = 1'000'000;
      if (const json* x = Optional(v[i], "enterData"))
        ok &= Int(*x, Join(at, "enterData"), -kBig, kBig, t.enterData);
      if (const json* x = Optional(v[i], "exitData"))
        ok &= Int(*x, Join(at, "exitData"), -kBig, kBig, t.exitData);
      if (const json* x = Optional(v[i], "text")) {
        const std::string* s = x->is_string() ? &x->get_ref<const std::string&>() : nullptr;
        if (!s || s->size() > 40 ||
            std::any_of(s->begin(), s->end(), [](char c) { return c < 0x20 || c > 0x7E; })) {
          Expect(Join(at, "text"), "a text of at most 40 printable ASCII characters", *x);
          ok = false;
        } else {
          t.text = *s;
        }
      }
      if (const json* x = Optional(v[i], "hideOnEnter"))
        ok &= Bool(*x, Join(at, "hideOnEnter"), t.hideOnEnter);
      if (ok) level.triggers.push_back(t);
    }
  }

  // The upgrade shop's offers. An id names the offer's stored level, so it
  // keeps to what a settings key is made of, and ids must differ.
  void Upgrades(const json& v, std::vector<UpgradeDef>& out) {
    constexpr size_t kMaxOffers = 6, kMaxId = 24, kMaxTitle = 16;
    if (!v.is_array() || v.size() > kMaxOffers) {
      Expect("upgrades",
             "a list of at most " + std::to_string(kMaxOffers) +
                 " upgrades {\"id\", \"title\", \"effect\", \"amount\", \"price\", ...}",
             v);
      return;
    }
    const std::vector<std::string> effects = {"extraMoves", "hintDiscount", "freeHint"};
    std::vector<std::string> ids;
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string path = At("upgrades", i);
      if (!Object(v[i], path, "an upgrade {\"id\", \"title\", \"effect\", \"amount\", \"price\", ...}"))
        continue;
      Unknown(v[i], path, {"id", "title", "effect", "amount", "price", "fixedPrice", "maxLevel"});
      UpgradeDef u;
      bool ok = true;
      if (const json* id = Require(v[i], path, "id", "the upgrade's id")) {
        const std::string* s = id->is_string() ? &id->get_ref<const std::string&>() : nullptr;
        const bool word =
            s && !s->empty() && s->size() <= kMaxId && std::all_of(s->begin(), s->end(), [](char c) {
              return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
            });
        if (!word) {
          Expect(Join(path, "id"),
                 "an id of 1 to " + std::to_string(kMaxId) +
                     " small letters, digits or '_' (it names the stored level)",
                 *id);
          ok = false;
        } else if (std::find(ids.begin(), ids.end(), *s) != ids.end()) {
          Error(Join(path, "id"), "the upgrade id " + Quote(*s) + " is given twice; ids must differ");
          ok = false;
        } else {
          u.id = *s;
          ids.push_back(u.id);
        }
      } else {
        ok = false;
      }
      // Without a title the shop names the effect in the player's language.
      if (const json* t = Optional(v[i], "title")) {
        const std::string* s = t->is_string() ? &t->get_ref<const std::string&>() : nullptr;
        if (!s || s->empty() || s->size() > kMaxTitle || NameProblem(*s)) {
          Expect(Join(path, "title"),
                 "a title of 1 to " + std::to_string(kMaxTitle) + " capitals, digits, spaces or punctuation",
                 *t);
          ok = false;
        } else {
          u.title = *s;
        }
      }
      int effect = -1;
      if (const json* e = Require(v[i], path, "effect", "what the upgrade does")) {
        const std::string* s = e->is_string() ? &e->get_ref<const std::string&>() : nullptr;
        auto it = s ? std::find(effects.begin(), effects.end(), *s) : effects.end();
        if (it == effects.end()) {
          Expect(Join(path, "effect"),
                 "one of the effects " + List(effects) + (s ? Hint(*s, effects, hintBudget_) : ""), *e);
          ok = false;
        } else {
          effect = static_cast<int>(it - effects.begin());
          u.effect = static_cast<UpgradeDef::Effect>(effect);
        }
      } else {
        ok = false;
      }
      if (const json* a = Require(v[i], path, "amount", "how much one level of the upgrade gives")) {
        // Moves a level gets, coins the hint costs less, or levels between free hints.
        const int top = effect == 0 ? 5 : effect == 1 ? 1000 : 20;
        const char* unit = effect == 0 ? " (extra moves at every level's start, per level bought)"
                           : effect == 1
                               ? " (coins off the hint's price, per level bought)"
                               : " (levels from one free hint to the next at the first level bought)";
        if (effect >= 0)
          ok &= Int(*a, Join(path, "amount"), 1, top, u.amount,
                    "a whole number from 1 to " + std::to_string(top) + unit);
      } else {
        ok = false;
      }
      if (const json* p = Require(v[i], path, "price", "the price of its first level in coins"))
        ok &= Int(*p, Join(path, "price"), 1, 1'000'000, u.price);
      else
        ok = false;
      if (const json* f = Optional(v[i], "fixedPrice"))
        ok &= Bool(*f, Join(path, "fixedPrice"), u.fixedPrice);
      if (const json* m = Optional(v[i], "maxLevel"))
        ok &= Int(*m, Join(path, "maxLevel"), 1, 10, u.maxLevel);
      if (ok) out.push_back(u);
    }
  }

  Problems* problems_;
  std::vector<std::string> environmentNames_;
  std::map<std::string, ProductLook> products_;
  std::vector<std::string> productNames_;
  // Without a usable catalogue every item would be reported as unknown.
  bool catalogueOk_ = false;
  size_t hintBudget_ = 5'000'000;
  size_t levelBudget_ = 0;  // what is left of it once the rest of the file is read
  int colorCount_ = 0;
  std::vector<Rgba> comboDefault_;
  int loopStartingLevel_ = 1;
  bool loopOk_ = true;
};

// The levels of a file whose other parts are read and checked: each is built
// from its text, and checked, the first time it is asked for, and kept.
class FileLevels final : public LevelSource {
 public:
  FileLevels(std::string name, std::string text, std::vector<LevelSpan> spans, Validator validator)
      : name_(std::move(name)),
        text_(std::move(text)),
        spans_(std::move(spans)),
        validator_(std::move(validator)),
        read_(spans_.size()) {}

  size_t Count() const override { return spans_.size(); }

  const LevelDef* Get(size_t index, const std::vector<ContentError>** problems) const override {
    // Engines on several threads may share one content.
    std::lock_guard<std::mutex> lock(mutex_);
    Read& r = read_[index];
    if (!r.done) {
      Build(index, r);
      r.done = true;
      Keep(index);
    }
    *problems = &r.problems;
    return r.level ? &*r.level : nullptr;
  }

  const std::string& Environment(size_t index) const override {
    const LevelSpan& span = spans_[index];
    return span.namesEnvironment ? span.environment : validator_.FirstEnvironment();
  }

 private:
  struct Read {
    bool done = false;
    std::optional<LevelDef> level;
    std::vector<ContentError> problems;
  };

  void Build(size_t index, Read& r) const {
    Problems problems(r.problems, name_);
    const LevelSpan& span = spans_[index];
    LevelDef level;
    if (span.value) {
      level = validator_.ReadLevel(*span.value, index, problems);
    } else {
      DocumentBuilder builder(std::string_view(text_).substr(span.begin, span.end - span.begin), problems);
      builder.BuildAt(At("levels", index), 2);
      if (builder.Parse()) level = validator_.ReadLevel(builder.root(), index, problems);
    }
    problems.Finish();
    if (problems.count() == 0) r.level = std::move(level);
  }

  // A long session on a large file reads every level in turn: only the
  // latest kKeptLevels read stay built (a file of fewer keeps all of them),
  // so memory follows that count, not the levels played. A level is only
  // looked at while one is built or checked, long before so many others are
  // read after it.
  static constexpr size_t kKeptLevels = 128;
  void Keep(size_t index) const {
    kept_.push_back(index);
    if (kept_.size() <= kKeptLevels) return;
    read_[kept_.front()] = Read{};
    kept_.pop_front();
  }

  std::string name_;
  std::string text_;
  std::vector<LevelSpan> spans_;
  mutable Validator validator_;
  mutable std::mutex mutex_;
  mutable std::vector<Read> read_;
  mutable std::deque<size_t> kept_;
};

bool TooLarge(std::uintmax_t size, const std::string& name, std::vector<ContentError>& errors) {
  if (size <= kMaxFileBytes) return false;
  errors.push_back({name, "", 0, 0,
                    "the file is " + std::to_string(size) + " bytes; a level file is expected below " +
                        std::to_string(kMaxFileBytes >> 20) + " MiB"});
  return true;
}

// Reads `text`; `owned` holds the same text when the caller gives it up, so
// that levels read later need no copy.
bool Parse(std::string_view text, std::string* owned, const std::string& sourceName, GameContent& out,
           std::vector<ContentError>& errors, LevelReading reading) {
  if (TooLarge(text.size(), sourceName, errors)) return false;
  Problems problems(errors, sourceName);
  // The parser reads a NUL byte as the end of the input; say what it is.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    const size_t lineStart = text.rfind('\n', nul);
    const size_t column = nul - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    problems.Add(
        "",
        static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n')) + 1,
        static_cast<int>(column), "the file holds a NUL byte (0x00) here; a level file is text");
    return false;
  }
  const bool lazy = reading == LevelReading::WhenFirstAsked;
  std::vector<LevelSpan> spans;
  DocumentBuilder builder(text, problems);
  // A plain file has its levels found by the quick pass, and the parser
  // reads the rest; any other is read by the parser through and through.
  LevelFinder finder(text);
  bool parsed = false;
  if (lazy && finder.Find()) {
    spans = std::move(finder.spans());
    parsed = builder.Parse(finder.inside());
  } else {
    if (lazy) builder.SpanLevels(spans);
    parsed = builder.Parse();
  }
  if (!parsed) {
    if (problems.count() == 0) problems.Add("", 1, 1, "invalid JSON");
    problems.Finish();
    return false;
  }
  GameContent content;
  content.source = sourceName;
  Validator validator(problems);
  validator.Game(builder.root(), content, lazy ? &spans : nullptr);
  problems.Finish();
  if (problems.count() != 0) return false;
  if (lazy) {
    content.ReadLevelsFrom(std::make_shared<FileLevels>(
        sourceName, owned ? std::move(*owned) : std::string(text), std::move(spans), std::move(validator)));
    // The first level is read now: a level that cannot be played is stood in
    // for by another, so one must be known to play.
    if (!content.Level(0)) {
      const std::vector<ContentError>& first = content.LevelProblems(0);
      errors.insert(errors.end(), first.begin(), first.end());
      return false;
    }
  }
  out = std::move(content);
  return true;
}

}  // namespace

bool ParseGameContent(std::string_view text, const std::string& sourceName, GameContent& out,
                      std::vector<ContentError>& errors, LevelReading reading) {
  return Parse(text, nullptr, sourceName, out, errors, reading);
}

bool LoadGameContent(const std::filesystem::path& file, GameContent& out, std::vector<ContentError>& errors,
                     LevelReading reading) {
  const std::string name = file.string();
  std::string text;
  const FileRead read = ReadTextFile(file, text, kMaxFileBytes);
  if (read.status == FileRead::Status::TooLarge) {
    TooLarge(read.size, name, errors);
    return false;
  }
  if (!read) {
    errors.push_back({name, "", 0, 0,
                      read.missing() ? "no such file"
                      : read.status == FileRead::Status::NotRegular
                          ? "is not a regular file"
                          : "cannot be read (" + read.reason + ")"});
    return false;
  }
  return Parse(text, &text, name, out, errors, reading);
}

size_t ProblemCount(const std::vector<ContentError>& errors) {
  size_t n = 0;
  for (const ContentError& e : errors) n += e.unlisted > 0 ? e.unlisted : 1;
  return n;
}

std::string FormatContentError(const ContentError& error) {
  std::string where = error.file;
  if (!error.path.empty())
    where += ":" + error.path;
  else if (error.line > 0)
    where += ":" + std::to_string(error.line) + ":" + std::to_string(error.column);
  return where + ": " + error.message;
}

}  // namespace sw
