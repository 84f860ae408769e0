#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/loader/LevelSpan.h"
#include "content/loader/Validator.h"

namespace sw::loader {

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

  const LevelDef* Get(size_t index, const std::vector<ContentError>** problems) const override;
  const std::string& Environment(size_t index) const override;

 private:
  struct Read {
    bool done = false;
    std::optional<LevelDef> level;
    std::vector<ContentError> problems;
  };

  void Build(size_t index, Read& r) const;

  // A long session on a large file reads every level in turn: only the
  // latest kKeptLevels read stay built (a file of fewer keeps all of them),
  // so memory follows that count, not the levels played. A level is only
  // looked at while one is built or checked, long before so many others are
  // read after it.
  static constexpr size_t kKeptLevels = 128;
  void Keep(size_t index) const;

  std::string name_;
  std::string text_;
  std::vector<LevelSpan> spans_;
  mutable Validator validator_;
  mutable std::mutex mutex_;
  mutable std::vector<Read> read_;
  mutable std::deque<size_t> kept_;
};

}  // namespace sw::loader
