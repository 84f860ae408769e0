/*
 * Scans the text once by recursive descent and records where each element of the root's list of
 * levels begins and ends. Value picks a reader by the first character, Container goes back to
 * Value for what it holds, and all of them move the shared cursor at_ forward. The first failure
 * clears ok_ and ends the scan, so the spans are complete only when Find returns true.
 */
#include "content/loader/LevelFinder.h"

#include <cctype>

#include "content/loader/ContentLimits.h"

namespace sw::loader {

bool LevelFinder::Find() {
  Space();
  if (!Peek('{') || !Value(0, false)) return false;
  Space();
  // Space can fail too, on a comment left open, so ok_ is tested after it. Text after the root
  // object leaves at_ short of the end.
  return ok_ && at_ == text_.size() && levelsFound_;
}

void LevelFinder::Space() {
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
bool LevelFinder::String(std::string_view& raw, bool& plain) {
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
        // The cursor is on the 'u', so the last of the four digits is at at_ + 4 and must exist.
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

bool LevelFinder::Digits() {
  const size_t begin = at_;
  while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
  return at_ > begin;
}

bool LevelFinder::Number() {
  const size_t begin = at_;
  if (Peek('-')) ++at_;
  // A leading zero stands alone: 012 ends after the 0, and the container then fails on the 1,
  // where it needs a comma or its closing bracket. The 'e' of 1e5 fails the same way.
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

bool LevelFinder::Word(std::string_view word) {
  if (text_.substr(at_, word.size()) != word) return Fail();
  at_ += word.size();
  return true;
}

// The value at `at_`, nested `depth` deep (the root object 0, the list of
// levels 1, a level 2); `level` when it is one of the levels.
bool LevelFinder::Value(size_t depth, bool level) {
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

bool LevelFinder::Container(size_t depth, bool object, bool level) {
  // Value and Container call each other, so this limit also bounds the use of the stack.
  if (depth + 4 >= kMaxDepth) return Fail();
  const char close = object ? '}' : ']';
  // Only the root's keys change inLevels_, so it still holds the answer for the root field being
  // read.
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
      // Keys are compared as raw text, so an escaped spelling of "levels" or "environment" would
      // go unnoticed.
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
    // Nothing deeper adds a span, so back() is still this level's when its environment and its end
    // are filled in.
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
    // In {"levels":[{}]} the list opens at 10 and at_ is 14 after it, so close_ is 13 and inside()
    // gives 11 to 13, here also the span of the one level.
    if (depth == 0 && inLevels_) close_ = at_ - 1;
    Space();
    if (Peek(',')) {
      // After a comma another key or value must follow: a closing bracket starts neither, so a
      // trailing comma fails.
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

}  // namespace sw::loader
