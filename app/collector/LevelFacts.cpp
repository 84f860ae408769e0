/*
 * Finds the level file and takes from it what the tuning compares. The file is loaded and checked
 * as a whole, then gives one entry per level in the file's order, so entry i belongs to level i +
 * 1.
 */
#include "LevelFacts.h"

#include <cstdlib>

#include "content/ContentLoader.h"
#include "content/LevelAnalysis.h"

namespace sw::collector {

std::filesystem::path DefaultLevelFile() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("SHELFWORD_LEVELS"); env && *env) return env;
  return std::filesystem::path(SW_CONTENT_DIR) / "levels.json";
}

bool LoadLevelFacts(const std::filesystem::path& file, std::vector<LevelFacts>& levels, std::string& error,
                    bool analyse) {
  GameContent content;
  std::vector<ContentError> problems;
  if (!LoadGameContent(file, content, problems)) {
    // Only the first problem is told in full; with three, the message ends in " (and 2 more)".
    error = problems.empty() ? file.string() + ": cannot be read as a level file"
                             : FormatContentError(problems.front()) +
                                   (ProblemCount(problems) > 1
                                        ? " (and " + std::to_string(ProblemCount(problems) - 1) + " more)"
                                        : "");
    return false;
  }
  // A file that does not load leaves `levels` as it was, but a level that fails below leaves only
  // those before it.
  levels.clear();
  for (size_t i = 0; i < content.LevelCount(); ++i) {
    const LevelDef* level = content.Level(i);
    if (!level) {
      error = file.string() + ": level " + std::to_string(i + 1) + " cannot be read";
      return false;
    }
    levels.push_back(
        {level->totalMoveCount, analyse ? AnalyseLevel(*level).fewestWords : 0, level->isTutorial});
  }
  return true;
}

}  // namespace sw::collector
