#include "level/LevelManagerScript.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <string_view>

#include "core/AnalyticsService.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/RemoteValues.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "level/LevelScript.h"
#include "rules/LevelLoop.h"
#include "ui/DailyStreak.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

bool IsNumberSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// A decimal 32-bit integer with optional white space around it and an
// optional leading sign; anything else (empty, stray characters, out of
// range) does not parse.
std::optional<int> ParseInt(std::string_view s) {
  while (!s.empty() && IsNumberSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberSpace(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  long long magnitude = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  const long long value = negative ? -magnitude : magnitude;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Splits at every comma, empty pieces kept.
std::vector<std::string_view> SplitCommas(std::string_view s) {
  std::vector<std::string_view> pieces;
  size_t begin = 0;
  for (;;) {
    const size_t comma = s.find(',', begin);
    pieces.push_back(
        s.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin));
    if (comma == std::string_view::npos) return pieces;
    begin = comma + 1;
  }
}

}  // namespace

void LevelManagerScript::OnCreate() {
  Instance = this;
  realLvl = -1;

  RemoteValues& remote = engine().remote();
  lvlConfig = remote.GetString("levelorder", "");
  moveCountsAdd = remote.GetString("move_counts_add", "");
  moveEnabled = remote.GetBool("move_enabled", true);
  // A negative price would pay for hints.
  hintPrice = std::clamp(remote.GetInt("hint_price", 100), 0, kMaxHintPrice);

  for (const Ref<LevelScript>& level : levels) level->object().SetActive(false);

  BuildLevelOrder();
  BuildMoveCounts();
  levelOrderDefault = levelOrder_;

  // A stored level below 1 (a damaged store) would map before the first
  // entry of the order; it plays level 1 instead.
  currentLvl = progress::NextLevel(engine().settings());
  totalLevelCount_ = static_cast<int>(levelOrder_.size());

  if (currentLvl >= static_cast<int>(levelOrder_.size()) && loopStartingLevel >= 1) RemoveLoopEntries();

  environmentList_.clear();
  for (const Ref<LevelScript>& level : levels) {
    const Ref<SceneObject>& env = level->environment;
    if (!env || std::find(environmentList_.begin(), environmentList_.end(), env) != environmentList_.end())
      continue;
    environmentList_.push_back(env);
    env->SetActive(false);
  }

  if (UIManager2::Instance)
    WriteHintPrice();
  else
    engine().log().Line("UIManager2 is not registered yet: the hint price is written when the levels start");
}

void LevelManagerScript::BuildLevelOrder() {
  const int count = static_cast<int>(levels.size());
  levelOrder_.clear();
  if (!lvlConfig.empty()) {
    for (std::string_view piece : SplitCommas(lvlConfig)) {
      const std::optional<int> n = ParseInt(piece);
      if (n && *n >= 1 && *n <= count) levelOrder_.push_back(*n);
    }
  } else {
    for (int n = 1; n <= count; ++n) levelOrder_.push_back(n);
  }

  // An order with no entries, or one too short for the loop start, has no
  // level to map onto. Such a remote order is replaced by the full order
  // and the loop start is brought below its length. A scene without level
  // roots has nothing to fall back to (StartLevel reports it).
  if (count == 0) return;
  if (!levelOrder_.empty() && loopStartingLevel >= 0 &&
      loopStartingLevel < static_cast<int>(levelOrder_.size()))
    return;
  levelOrder_.clear();
  for (int n = 1; n <= count; ++n) levelOrder_.push_back(n);
  loopStartingLevel = std::clamp(loopStartingLevel, 0, count - 1);
  engine().log().Line("Level order unusable: playing levels 1.." + std::to_string(count) +
                      " with loop start " + std::to_string(loopStartingLevel));
}

void LevelManagerScript::BuildMoveCounts() {
  moveCounts_.clear();
  if (moveCountsAdd.empty()) {
    moveCounts_.assign(levels.size(), 0);
    return;
  }
  for (std::string_view piece : SplitCommas(moveCountsAdd)) {
    const int value = ParseInt(piece).value_or(0);
    if (value >= -99) moveCounts_.push_back(std::min(value, kMaxMoveAddition));
  }
}

// The leading entries are dropped once per scene load, and never all of
// them: in normal play the order reaches its loop point only once, and a
// level chosen in the selector must not shorten it again (which could empty
// it and leave no root to map onto).
void LevelManagerScript::RemoveLoopEntries() {
  const int size = static_cast<int>(levelOrder_.size());
  if (size != totalLevelCount_ || loopStartingLevel >= size) return;
  levelOrder_.erase(levelOrder_.begin(), levelOrder_.begin() + loopStartingLevel);
}

// Level numbers within the first pass map onto the same index. A level
// chosen in the selector after the order was shortened can fall past its
// end; it takes the looping mapping, which names the same root as long as
// the order is the default one.
int LevelManagerScript::MapToOrder(int level) const {
  const int size = static_cast<int>(levelOrder_.size());
  if (level >= 1 && level < totalLevelCount_ && level - 1 < size) return level - 1;
  return level_loop::LoopPlace(level, loopStartingLevel, size);
}

SceneObject& LevelManagerScript::RootAt(int orderIndex) const {
  return levels[static_cast<size_t>(levelOrder_[static_cast<size_t>(orderIndex)] - 1)]->object();
}

void LevelManagerScript::WriteHintPrice() {
  UIManager2::Instance->hintPrice->text = std::to_string(hintPrice);
  hintPriceWritten_ = true;
}

void LevelManagerScript::OnStart() {
  if (!hintPriceWritten_) WriteHintPrice();
  StartLevel(currentLvl, true);
}

void LevelManagerScript::StartLevel(int startingLevel, bool fromStart) {
  startingLevel = std::clamp(startingLevel, 1, kMaxLevel);
  gameState = GameState::LevelStarted;
  result_ = {startingLevel, Outcome::Playing};
  UIManager2::Instance->gamePanel->SetActive(true);
  if (levelOrder_.empty()) {
    engine().log().Line("No level to start: the scene has no level roots");
    return;
  }

  LeaveDaily();
  // The level left is given back: a long level file keeps only what plays.
  if (realLvl >= 0 && !fromStart) {
    SceneObject& left = RootAt(realLvl);
    left.SetActive(false);
    scene().ReleaseContent(left);
  }
  currentLvl = startingLevel;
  if (replaying_)
    engine().analytics().ReplayStarted(startingLevel);
  else
    engine().analytics().LevelStarted(startingLevel);

  if (currentLvl == static_cast<int>(levelOrder_.size()) && loopStartingLevel > 0) RemoveLoopEntries();

  realLvl = MapToOrder(currentLvl);

  if (!fromStart && realLvl == static_cast<int>(levelOrder_.size()) - 1) {
    engine().log().Line("RESTART SCENE");
    engine().RequestSceneReload();
  }

  for (const Ref<SceneObject>& env : environmentList_) env->SetActive(false);
  const Ref<LevelScript>& level = levels[static_cast<size_t>(levelOrder_[static_cast<size_t>(realLvl)] - 1)];
  if (level->environment) level->environment->SetActive(true);
  level->object().SetActive(true);

  UIManager2::Instance->SetLevelText(currentLvl);
  engine().log().Line("Level started:" + std::to_string(startingLevel));
  levelStarted.Emit(currentLvl);
}

void LevelManagerScript::LeaveDaily() {
  if (!daily_) return;
  daily_ = false;
  dailyFirstWin_ = false;
  if (!dailyLevel) return;
  dailyLevel->object().SetActive(false);
  scene().ReleaseContent(dailyLevel->object());
}

void LevelManagerScript::StartDaily() {
  if (!dailyLevel || levelOrder_.empty()) return;
  LeaveDaily();
  replaying_ = false;
  gameState = GameState::LevelStarted;
  currentLvl = dailyFrom;
  result_ = {currentLvl, Outcome::Playing};
  UIManager2::Instance->gamePanel->SetActive(true);
  if (realLvl >= 0) {
    SceneObject& left = RootAt(realLvl);
    left.SetActive(false);
    scene().ReleaseContent(left);
  }
  daily_ = true;
  engine().analytics().ReplayStarted(dailyFrom);
  for (const Ref<SceneObject>& env : environmentList_) env->SetActive(false);
  if (dailyLevel->environment) dailyLevel->environment->SetActive(true);
  dailyLevel->object().SetActive(true);
  UIManager2::Instance->SetDailyText();
  engine().log().Line("Daily started:" + std::to_string(dailyDay));
  levelStarted.Emit(currentLvl);
}

bool LevelManagerScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run, {{"StartDaily", &LevelManagerScript::StartDaily}});
}

int LevelManagerScript::GetMoveCount() const {
  // The daily puzzle's budget is its own: the tuning of levels leaves it be.
  if (daily_) return 0;
  const int index = currentLvl - 1;
  if (index < 0 || index >= static_cast<int>(moveCounts_.size())) return 0;
  return moveCounts_[static_cast<size_t>(index)];
}

void LevelManagerScript::NextLevel() {
  LevelCompleted();
  if (replaying_ || daily_) {
    replaying_ = false;
    StartLevel(progress::NextLevel(engine().settings()), false);
    return;
  }
  StartLevel(progress::After(currentLvl), false);
}

void LevelManagerScript::StartReplay(int level) {
  replaying_ = level < engine().settings().GetInt("clvl", 1);
  StartLevel(level, false);
}

// A result is recorded once, as soon as it is decided: the result card comes
// a moment later, and whatever the player does in between (a restart, a
// reload, quitting) must not lose the stored level or the event.
bool LevelManagerScript::Record(Outcome outcome) {
  if (!result_.Decide(outcome)) return false;
  result_.level = currentLvl;
  gameState = outcome == Outcome::Won ? GameState::LevelCompleted : GameState::LevelFailed;
  return true;
}

bool LevelManagerScript::LevelCompleted() {
  if (!Record(Outcome::Won)) return false;
  engine().log().Line("Level completed:" + std::to_string(currentLvl));
  if (daily_) {
    DailyStreak streak(engine().settings());
    dailyFirstWin_ = !streak.WonOn(dailyDay);
    streak.Won(dailyDay);
  }
  if (replaying_ || daily_) {
    engine().analytics().ReplayCompleted(currentLvl);
    resultDecided.Emit(result_);
    return true;
  }
  progress::SetNextLevel(engine().settings(), progress::After(currentLvl));
  engine().analytics().LevelCompleted(currentLvl);
  resultDecided.Emit(result_);
  return true;
}

// A scene reload would start the stored next level: a daily puzzle starts
// again once its content is given back, a moment later.
void LevelManagerScript::RestartLevel() {
  if (daily_) {
    LeaveDaily();
    UIManager2::Instance->settingsPanel->SetActive(false);
    Invoke("StartDaily", 0.05f);
    return;
  }
  engine().RequestSceneReload();
}

bool LevelManagerScript::LevelFailed(bool sendEvent) {
  if (!Record(Outcome::Lost)) return false;
  if (sendEvent) SendLevelFailed();
  resultDecided.Emit(result_);
  return true;
}

void LevelManagerScript::SendLevelFailed() {
  if (daily_)
    engine().analytics().ReplayFailed(dailyFrom);
  else if (replaying_)
    engine().analytics().ReplayFailed(currentLvl);
  else
    engine().analytics().LevelFailed(currentLvl);
}

void LevelManagerScript::ResumeLevel() {
  if (gameState != GameState::LevelFailed) return;
  gameState = GameState::LevelStarted;
  result_.outcome = Outcome::Playing;
}

void LevelManagerScript::LevelSelectorSelected(int idx) {
  if (idx < 0 || idx >= static_cast<int>(levelOrderDefault.size())) return;
  StartLevel(levelOrderDefault[static_cast<size_t>(idx)], false);
}

void LevelManagerScript::OnUpdate() {
  if (engine().input().KeyDown(Key::X)) UIManager2::Instance->ShowSuccess(0, 0);
}

}  // namespace sw
