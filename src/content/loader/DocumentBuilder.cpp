#include "content/loader/DocumentBuilder.h"

#include <algorithm>
#include <iterator>

#include "content/loader/ContentLimits.h"
#include "content/loader/ContentMessages.h"

namespace sw::loader {

namespace {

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

}  // namespace

// The text is the level at `path`, nested `depth` deep in its file.
void DocumentBuilder::BuildAt(std::string path, size_t depth) {
  basePath_ = std::move(path);
  baseDepth_ = depth;
}

// `skip` is a part of the text the parser passes over.
bool DocumentBuilder::Parse(std::pair<size_t, size_t> skip) {
  const char* begin = text_.data();
  read_ = begin;
  const char* skipFrom = skip.first < skip.second ? begin + skip.first : nullptr;
  // Comments are allowed: designers annotate levels by hand.
  return json::sax_parse(ReadingIterator(begin, &read_, skipFrom, begin + skip.second),
                         ReadingIterator(begin + text_.size(), &read_), this, json::input_format_t::json,
                         true, true);
}

bool DocumentBuilder::string(string_t& v) {
  if (!frames_.empty() && frames_.back().skipped && frames_.size() == kLevelDepth + 1 &&
      frames_.back().key == "environment") {
    spans_->back().environment = v;
    spans_->back().namesEnvironment = true;
  }
  return Add(std::move(v));
}

bool DocumentBuilder::key(string_t& k) {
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

bool DocumentBuilder::parse_error(std::size_t position, const std::string&,
                                  const nlohmann::detail::exception& ex) {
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

// The library's message without its numbered prefix and its position.
std::string DocumentBuilder::SyntaxMessage(std::string_view what) {
  if (auto bracket = what.find("] "); what.starts_with("[json.exception.") && bracket != what.npos)
    what.remove_prefix(bracket + 2);
  if (what.starts_with("parse error at line "))
    if (auto colon = what.find(": "); colon != what.npos) what.remove_prefix(colon + 2);
  constexpr size_t kShownDetail = 160;
  std::string message = "invalid JSON: " + std::string(what.substr(0, kShownDetail));
  if (what.size() > kShownDetail) message += "...";
  if (what.starts_with("number overflow")) message += "; the numbers of a level file are small whole numbers";
  return message;
}

// A level passed over keeps no paths; they are made when a message needs one.
std::string DocumentBuilder::PathOf(size_t frame) const {
  const Frame& f = frames_[frame];
  if (!f.skipped) return f.path;
  const Frame& parent = frames_[frame - 1];
  const std::string base = PathOf(frame - 1);
  return parent.array ? At(base, parent.count) : Join(base, parent.key);
}

std::string DocumentBuilder::ChildPath() const {
  if (frames_.empty()) return basePath_;
  const Frame& f = frames_.back();
  const std::string path = PathOf(frames_.size() - 1);
  return f.array ? At(path, f.count) : Join(path, f.key);
}

bool DocumentBuilder::SkipsChild() const {
  if (frames_.empty()) return false;
  if (frames_.back().skipped) return true;
  return spans_ && frames_.size() == kLevelDepth && !frames_.front().array &&
         frames_.front().key == "levels" && frames_.back().array;
}

// Puts a value into the open list or object. The returned node stays valid
// while it is open: its parent grows only after it is closed.
json* DocumentBuilder::Place(json v) {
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

void DocumentBuilder::Counted() {
  if (!frames_.empty() && frames_.back().array) ++frames_.back().count;
}

bool DocumentBuilder::Add(json v) {
  if (SkipsChild()) {
    if (frames_.size() == kLevelDepth) spans_->push_back({0, 0, std::move(v), {}, false});
  } else {
    Place(std::move(v));
  }
  Counted();
  return true;
}

bool DocumentBuilder::Open(json v) {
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

bool DocumentBuilder::Close() {
  if (frames_.back().skipped && frames_.size() == kLevelDepth + 1)
    spans_->back().end = static_cast<size_t>(read_ - text_.data());
  frames_.pop_back();
  Counted();
  return true;
}

}  // namespace sw::loader
