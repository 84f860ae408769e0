/*
 * Answers level lookups from the vector of finished levels or from a reader that supplies them on
 * demand; a set reader takes precedence, so SetLevels must drop it.
 */
#include "content/GameContent.h"

namespace sw {

const LevelDef* GameContent::Level(size_t index) const {
  if (index >= LevelCount()) return nullptr;
  if (!reader_) return &levels_[index];
  const std::vector<ContentError>* problems = nullptr;
  return reader_->Get(index, &problems);
}

const std::vector<ContentError>& GameContent::LevelProblems(size_t index) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<ContentError> none;
  if (!reader_ || index >= reader_->Count()) return none;
  const std::vector<ContentError>* problems = nullptr;
  // Called only for the problems, which are thus found even if Level was never asked.
  reader_->Get(index, &problems);
  return problems ? *problems : none;
}

const std::string& GameContent::LevelEnvironment(size_t index) const {
  static const std::string none;
  if (index >= LevelCount()) return none;
  return reader_ ? reader_->Environment(index) : levels_[index].environment;
}

LevelDef& GameContent::AddLevel(LevelDef level) {
  // The reference holds only until levels_ next grows or is replaced.
  return levels_.emplace_back(std::move(level));
}

void GameContent::SetLevels(std::vector<LevelDef> levels) {
  reader_.reset();
  levels_ = std::move(levels);
}

void GameContent::ReadLevelsFrom(std::shared_ptr<const LevelSource> reader) {
  // With levels_ empty, EditLevel throws for any index.
  levels_.clear();
  reader_ = std::move(reader);
}

}  // namespace sw
