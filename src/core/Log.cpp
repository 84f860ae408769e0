/*
 * Appends lines to a bounded memory log, answers queries on the lines still kept, and picks the
 * log for the calling thread.
 */
#include "core/Log.h"

#include <algorithm>
#include <cstdio>

#include "core/Engine.h"

namespace sw {

void Log::Line(std::string_view text) {
  if (lines_.size() >= keepAtMost) {
    // With keepAtMost at 200000 this drops 100001 lines, leaving 99999 before the new one.
    const size_t drop = keepAtMost / 2 + 1;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  lines_.emplace_back(text);
  if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

// Matches a whole line, not a part of one.
bool Log::Contains(std::string_view text) const {
  return std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

size_t Log::Count(std::string_view text) const {
  return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), text));
}

Log& Log::Current() {
  if (Engine* e = Engine::Current()) return e->log();
  thread_local Log own;
  return own;
}

}  // namespace sw
