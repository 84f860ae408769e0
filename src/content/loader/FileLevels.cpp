/*
 * Builds and checks single levels on demand, under one lock. Get runs Build the first time an
 * index is asked for and stores the outcome, level or problems, in that index's slot of read_.
 * Keep then empties the slot built longest ago once more than kKeptLevels are filled, and that
 * level is built again when next asked for.
 */
#include "content/loader/FileLevels.h"

#include "content/loader/ContentMessages.h"
#include "content/loader/DocumentBuilder.h"
#include "content/loader/Problems.h"

namespace sw::loader {

const LevelDef* FileLevels::Get(size_t index, const std::vector<ContentError>** problems) const {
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

const std::string& FileLevels::Environment(size_t index) const {
  const LevelSpan& span = spans_[index];
  return span.namesEnvironment ? span.environment : validator_.FirstEnvironment();
}

void FileLevels::Build(size_t index, Read& r) const {
  Problems problems(r.problems, name_);
  const LevelSpan& span = spans_[index];
  LevelDef level;
  if (span.value) {
    level = validator_.ReadLevel(*span.value, index, problems);
  } else {
    DocumentBuilder builder(std::string_view(text_).substr(span.begin, span.end - span.begin), problems);
    // Depth 2 counts the root object and the list around the level, so paths and the nesting limit
    // match a read of the whole file.
    builder.BuildAt(At("levels", index), 2);
    if (builder.Parse()) level = validator_.ReadLevel(builder.root(), index, problems);
  }
  problems.Finish();
  if (problems.count() == 0) r.level = std::move(level);
}

void FileLevels::Keep(size_t index) const {
  kept_.push_back(index);
  if (kept_.size() <= kKeptLevels) return;
  // Goes by order of building, not of use: the 129th build empties the first slot, and pointers
  // Get gave for it go stale.
  read_[kept_.front()] = Read{};
  kept_.pop_front();
}

}  // namespace sw::loader
