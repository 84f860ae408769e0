// Remote tuning values on any bytes, read by the level manager
// ("levelorder", "move_counts_add", "move_enabled", "hint_price") over a
// stored level and coin balance, with a level count and loop start, all
// taken from the input's first six bytes; then levels are won, restarted
// and chosen in the selector, so the order's mapping and its loop run too.
// The scene holds the two managers and bare level roots: the rest of the
// game plays no part in this and would only slow each input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/Animator.h"
#include "core/Engine.h"
#include "core/RemoteValues.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "level/CoinWallet.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "ui/UIManager2.h"

namespace {

using namespace sw;

// The UI manager's widgets that the level manager and the coin path use,
// and the wallet it shows.
void AddUi(Scene& s) {
  s.CreateObject("Wallet").AddComponent<CoinWallet>();
  SceneObject& canvas = s.CreateObject("Canvas");
  UIManager2& ui = canvas.AddComponent<UIManager2>();
  auto object = [&](const char* name, SceneObject* parent) -> SceneObject& {
    return s.CreateObject(name, parent ? parent : &canvas);
  };
  auto text = [&](const char* name, SceneObject* parent) {
    return Ref<Text>(object(name, parent).AddComponent<Text>());
  };
  ui.gamePanel = object("GamePanel", nullptr);
  ui.successPanel = object("SuccessPanel", nullptr);
  ui.gameOverPanel = object("GameOverPanel", nullptr);
  ui.settingsPanel = object("SettingsPanel", nullptr);
  ui.levelText = text("LevelText", ui.gamePanel.get());
  ui.coinPanel = object("CoinPanel", ui.gamePanel.get());
  ui.coinPanelText = text("CoinText", ui.coinPanel.get());
  ui.earrningCoinPanel = object("EarningPanel", ui.gamePanel.get());
  ui.earrningCoin = text("EarningText", ui.earrningCoinPanel.get());
  ui.progressPanel = object("ProgressPanel", ui.gamePanel.get());
  ui.progress = object("Progress", ui.progressPanel.get()).AddComponent<Image>();
  SceneObject& message = object("MessagePanel", nullptr);
  ui.messagePanelAnimator = message.AddComponent<Animator>();
  ui.messageText = text("MessageText", &message);
  ui.tutorialPanel = object("TutorialPanel", nullptr);
  ui.HintBt = object("HintButton", ui.gamePanel.get());
  ui.HintBt->AddComponent<Button>();
  ui.movesPanel = object("MovesPanel", ui.gamePanel.get());
  ui.movesLeftCount = text("MovesLeft", ui.movesPanel.get());
  ui.hintPrice = text("HintPrice", ui.HintBt.get());
  ui.levelSelector = object("LevelSelector", nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return -1;
  int32_t stored = 1;
  std::memcpy(&stored, data, 4);
  const int levelCount = data[4] % 40;
  const int loopStart = static_cast<int8_t>(data[5]) % 45;
  data += 6;
  size -= 6;

  auto remote = std::make_unique<JsonRemoteValues>();
  std::string error;
  remote->LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", error);
  auto settings = std::make_unique<MemorySettingsStore>();
  settings->SetInt("clvl", stored);
  settings->SetInt("gc", stored);
  Services services;
  services.remote = std::move(remote);
  services.settings = std::move(settings);
  Engine engine(std::move(services), [&](Scene& s) {
    AddUi(s);
    LevelManagerScript& levels = s.CreateObject("LevelManager").AddComponent<LevelManagerScript>();
    levels.loopStartingLevel = loopStart;
    for (int i = 1; i <= levelCount; ++i)
      levels.levels.push_back(s.CreateObject("Level " + std::to_string(i)).AddComponent<LevelScript>());
  });

  for (int round = 0; round < 6; ++round) {
    engine.Step(1.0f / 60, {});
    LevelManagerScript* levels = LevelManagerScript::Instance.get();
    UIManager2* ui = UIManager2::Instance.get();
    if (!levels || !ui) __builtin_trap();
    if (levels->currentLvl < 1 || levels->currentLvl > LevelManagerScript::kMaxLevel) __builtin_trap();
    if (levels->hintPrice < 0 || ui->coin < 0 || ui->coin > UIManager2::kMaxCoins) __builtin_trap();
    if (levelCount > 0 && levels->realLvl >= static_cast<int>(levels->levelOrder().size())) __builtin_trap();
    ui->AddCoin(stored, false, -1);
    if (round == 3) {
      levels->RestartLevel();
    } else if (round == 4) {
      levels->LevelSelectorSelected(static_cast<int>(static_cast<uint32_t>(stored) % 64));
    } else {
      levels->LevelCompleted();
      levels->NextLevel();
    }
    levels->GetMoveCount();
  }
  return 0;
}
