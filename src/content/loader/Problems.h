#pragma once

#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/loader/ContentLimits.h"

namespace sw::loader {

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

}  // namespace sw::loader
