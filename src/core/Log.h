#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sw {

// The platform log: plain lines, kept in memory (tests and the simulator
// read them) and optionally echoed to standard error.
class Log {
 public:
  void Line(std::string_view text);
  const std::vector<std::string>& lines() const { return lines_; }
  void Clear() {
    dropped_ += lines_.size();
    lines_.clear();
  }
  // Lines written so far, including those no longer kept; lines()[i] is
  // line number dropped() + i.
  size_t total() const { return dropped_ + lines_.size(); }
  size_t dropped() const { return dropped_; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;

  bool echo = false;
  // Lines beyond this many drop the oldest half, so long headless runs stay
  // bounded (a level writes some forty lines).
  size_t keepAtMost = 10000;

  // The log of the engine whose call runs on this thread (Engine::Current);
  // outside any, a log of the thread's own.
  static Log& Current();

 private:
  std::vector<std::string> lines_;
  size_t dropped_ = 0;
};

}  // namespace sw
