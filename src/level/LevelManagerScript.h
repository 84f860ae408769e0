#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/Signal.h"
#include "rules/Progress.h"

namespace sw {

class LevelScript;
class SceneObject;

// Decides which level root plays: the level order and its loop, the stored
// next level, remote tuning, environments, analytics and scene reloads.
//
// The scene must add UIManager2 before this component: creation writes the
// hint price into the UI manager's label. When the UI manager is not
// registered yet the label is written when this component starts instead.
class LevelManagerScript : public SceneComponent {
  SW_COMPONENT(LevelManagerScript)
 public:
  enum class GameState : int32_t { LevelStarted = 0, LevelFailed = 1, LevelCompleted = 2 };

  static inline Ref<LevelManagerScript> Instance;

  // Ranges a player can reach; stored and remote values outside them are
  // brought inside. A level a second for thirty years stays below kMaxLevel;
  // a hint never costs more coins than a balance can hold (UIManager2::kMaxCoins);
  // a level's move budget grows by at most kMaxMoveAddition (the additions
  // below -99 are dropped, as the remote format says).
  static constexpr int kMaxLevel = progress::kMaxLevel;
  static constexpr int kMaxHintPrice = 1'000'000'000;
  static constexpr int kMaxMoveAddition = 9999;

  std::vector<Ref<LevelScript>> levels;
  std::vector<int> levelOrderDefault;
  std::string lvlConfig;
  std::string moveCountsAdd;
  int currentLvl = 1;
  int realLvl = -1;
  int loopStartingLevel = 1;
  // The running level's result as the interface and the dump show it: a
  // view of result().
  GameState gameState = GameState::LevelStarted;
  // Announced at the end of every level start with the level's number.
  Signal<int> levelStarted;
  bool moveEnabled = true;
  int hintPrice = 100;

  void StartLevel(int startingLevel, bool fromStart);
  // Records the win (once) and starts the next level.
  void NextLevel();
  // Record the running level's result: the first call of a level counts,
  // later ones (and the other result) change nothing. True when this call
  // decided the level.
  bool LevelCompleted();
  void RestartLevel();
  // Records the loss once; `sendEvent` false keeps its event back for
  // SendLevelFailed (while the game-over card offers a continue).
  bool LevelFailed(bool sendEvent = true);
  void SendLevelFailed();
  // A decided loss taken back: the level plays on (a bought continue).
  void ResumeLevel();
  // The running level is won or lost, whether or not its card shows yet.
  bool ResultDecided() const { return result_.decided(); }
  const LevelRecord& result() const { return result_; }
  // Announced as the level's result is recorded (before its card shows):
  // once a level, or again after a continue took a loss back.
  Signal<LevelRecord> resultDecided;
  void LevelSelectorSelected(int idx);
  // Plays a won level again (from the map): the stored next level stays as
  // it is, and the level's events are sent as replay events. Its success
  // card goes on to the stored next level.
  void StartReplay(int level);
  bool replaying() const { return replaying_; }
  // The daily puzzle's level root (none without one), the day it is made
  // for (days since 1970-01-01 of the player's calendar) and the authored
  // level it is dealt from, which its events name.
  Ref<LevelScript> dailyLevel;
  int dailyDay = 0;
  int dailyFrom = 1;
  // Plays the daily puzzle: the stored next level stays as it is, its
  // events are sent as replay events of dailyFrom, its win extends the
  // streak (DailyStreak) and its success card goes on to the stored next
  // level. It pays its combos, and the win coins on the day's first win only.
  void StartDaily();
  bool playingDaily() const { return daily_; }
  // The running win pays the win coins: a first play, or the day's first
  // daily win.
  bool paysWinCoins() const { return !replaying_ && (!daily_ || dailyFirstWin_); }
  int GetMoveCount() const;

  const std::vector<int>& levelOrder() const { return levelOrder_; }
  const std::vector<int>& moveCounts() const { return moveCounts_; }
  int totalLevelCount() const { return totalLevelCount_; }
  const std::vector<Ref<SceneObject>>& environmentList() const { return environmentList_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 private:
  void BuildLevelOrder();
  void BuildMoveCounts();
  void RemoveLoopEntries();
  int MapToOrder(int level) const;
  SceneObject& RootAt(int orderIndex) const;
  void WriteHintPrice();
  // The daily puzzle's root is put away and its content given back.
  void LeaveDaily();

  std::vector<int> levelOrder_;
  std::vector<int> moveCounts_;
  int totalLevelCount_ = 0;
  std::vector<Ref<SceneObject>> environmentList_;
  bool Record(Outcome outcome);

  bool hintPriceWritten_ = false;
  LevelRecord result_;
  bool replaying_ = false;
  bool daily_ = false;
  bool dailyFirstWin_ = false;
};

}  // namespace sw
