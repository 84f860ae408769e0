#include "play/GameScript.h"

#include <algorithm>

#include "core/AnalyticsService.h"
#include "core/Animator.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/StableSort.h"
#include "core/Widgets.h"
#include "keyboard/KeyScript.h"
#include "level/CoinWallet.h"
#include "level/LevelManagerScript.h"
#include "rules/LevelPlay.h"
#include "rules/Tutorial.h"
#include "rules/WordRules.h"
#include "shelves/ItemScript.h"
#include "ui/UIManager2.h"
#include "ui/UpgradeShop.h"

namespace sw {
namespace {

constexpr float kTouchRayLength = 100;
constexpr uint32_t kKeyLayerMask = 1u << Layers::kKeys;

SceneObject& HandOf(const UIManager2& ui) {
  return *ui.tutorialHand->object().parent();
}

int Balance() {
  const CoinWallet* wallet = CoinWallet::Instance.get();
  return wallet ? wallet->balance() : 0;
}

}  // namespace

bool GameScript::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"ItemSort", &GameScript::ItemSort}, {"ShowTut", &GameScript::ShowTut}});
}

// The authored item list names every item of the level, hidden ones too, in
// the level's order: listing its names before any item registers gives each
// name its colour from the level data, whatever order the items start in.
void GameScript::OnCreate() {
  for (const Ref<ItemScript>& item : itemList)
    if (item && std::find(wordColorList.begin(), wordColorList.end(), item->itemName) == wordColorList.end())
      wordColorList.push_back(item->itemName);
}

// The hint's price follows the upgrades bought (a discount); the controller
// last enabled answers. The wallet pays the combos this controller announces.
void GameScript::OnEnable() {
  Instance = this;
  if (UpgradeShop* shop = UpgradeShop::Instance.get())
    shop->purchased.Connect(*this, [this](const UpgradeShop::Purchase&) {
      if (Instance.get() == this) UpdateHint();
    });
  if (CoinWallet* wallet = CoinWallet::Instance.get()) wallet->PayCombos(*this);
}

void GameScript::OnStart() {
  LevelManagerScript& levels = *LevelManagerScript::Instance;
  UIManager2& ui = *UIManager2::Instance;

  // Four frame steps later every item of the level has started and listed itself.
  Invoke("ItemSort", 4 * engine().clock().deltaTime);
  for (KeyTextClass& keys : keyTextList) keys.FillMaterialIndex();
  if (isTutorial) Invoke("ShowTut", 0.5f);
  missspellShowed = engine().settings().GetInt("miss", 0) == 1;

  const UpgradeShop* shop = UpgradeShop::Instance.get();
  freeHint = shop && shop->FreeHintOn(levels.currentLvl);
  if (!ownLessons && levels.currentLvl >= 2 && engine().settings().GetInt("hint", 0) == 0 &&
      Balance() >= HintPrice()) {
    HandOf(ui).SetActive(true);
    ui.PointHandAt(*ui.HintBt);
    ui.tutorialHand->object().GetComponent<Animator>()->SetTrigger("tap");
  }

  // A large negative remote addition can leave a budget of zero or less: the
  // label shows it and the first sent word fails the level.
  if (levels.moveEnabled) {
    _totalMoveCount = totalMoveCount + levels.GetMoveCount() + (shop ? shop->ExtraMoves() : 0);
    ui.movesPanel->SetActive(true);
    ui.SetMovesLeft(_totalMoveCount - moveCount);
    engine().analytics().MovesLeft(_totalMoveCount - moveCount);
    engine().analytics().BudgetInForce(MoveBudget{levels.GetMoveCount(), _totalMoveCount});
  } else {
    ui.movesPanel->SetActive(false);
    engine().analytics().MovesLeft(std::nullopt);
    engine().analytics().BudgetInForce(std::nullopt);
  }

  ui.progress->fillAmount = 0;
  UpdateHint();
}

KeyScript* GameScript::KeyUnderPointer() {
  Camera* camera = object().GetComponent<Camera>();
  if (!camera) return nullptr;
  const InputState& input = engine().input();
  const Ray ray = camera->ScreenPointToRay(Vec3(input.pointerX, input.pointerY, 0));
  if (!Physics::Raycast(scene(), ray, kTouchRayLength, kKeyLayerMask, hit) || !hit.object) return nullptr;
  KeyScript* key = hit.object->GetComponent<KeyScript>();
  return key && !key->created ? key : nullptr;
}

// A press is taken only on the frame the touch goes down; a held touch
// keeps whatever key it rests on pressed down without typing. While a modal
// panel is open the touch belongs to the panel alone.
void GameScript::OnUpdate() {
  if (!gameStart || success) return;
  if (const UIManager2* ui = UIManager2::Instance.get(); ui && ui->ModalPanelShown()) return;
  const InputState& input = engine().input();
  if (input.pointerHeld) {
    if (KeyScript* key = KeyUnderPointer()) key->isClick = true;
  }
  if (input.pointerDown) {
    if (KeyScript* key = KeyUnderPointer()) {
      key->Pressed();
      key->isClick = true;
    }
  }
}

void GameScript::ShowTut() {
  UIManager2& ui = *UIManager2::Instance;
  HandOf(ui).SetActive(true);
  ui.tutorialHand->object().GetComponent<Animator>()->SetTrigger("tap");
  for (const Ref<KeyScript>& key : keyList)
    if (key && key->letter == tutorial::NextKey("")) ui.PointHandAtKey(*key);
}

void GameScript::ItemSort() {
  StableSort(itemList.begin(), itemList.end(),
             [](const Ref<ItemScript>& a, const Ref<ItemScript>& b) { return a->order > b->order; });
  totalItemCount = static_cast<int>(itemList.size());
}

// Before the sort has counted any item there is no share to show: an empty
// level reads as done, anything else as not started.
void GameScript::UpdateProgress() {
  Image& bar = *UIManager2::Instance->progress;
  if (totalItemCount <= 0) {
    bar.fillAmount = itemList.empty() ? 1.0f : 0.0f;
    return;
  }
  bar.fillAmount = 1.0f - static_cast<float>(itemList.size()) / static_cast<float>(totalItemCount);
}

void GameScript::Success() {
  const bool limited = LevelManagerScript::Instance->moveEnabled;
  if (Decide(static_cast<int>(itemList.size()), limited, moveCount, _totalMoveCount) != Outcome::Won) return;
  UIManager2& ui = *UIManager2::Instance;
  if (LevelManagerScript::Instance->LevelCompleted()) ui.ShowSuccessCard(kResultDelay, 0);
  gameStart = false;
  success = true;
  HandOf(ui).SetActive(false);
  UpdateHint();
}

void GameScript::Moved() {
  ++moveCount;
  UIManager2::Instance->SetMovesLeft(_totalMoveCount - moveCount);
  if (LevelManagerScript::Instance->moveEnabled) engine().analytics().MovesLeft(_totalMoveCount - moveCount);
  CheckFail();
}

void GameScript::CheckFail() {
  if (!word_rules::OutOfMoves(LevelManagerScript::Instance->moveEnabled, moveCount, _totalMoveCount)) return;
  UIManager2& ui = *UIManager2::Instance;
  if (LevelManagerScript::Instance->LevelFailed(!ui.ContinueStands())) ui.ShowGameOverCard(kResultDelay);
  ui.SetMovesLeft(0);
  HandOf(ui).SetActive(false);
  success = true;
  UpdateHint();
}

void GameScript::ContinueWithMoves(int moves) {
  _totalMoveCount += moves;
  success = false;
  const int left = _totalMoveCount - moveCount;
  UIManager2::Instance->SetMovesLeft(left);
  engine().analytics().MovesLeft(left);
  UpdateHint();
}

void GameScript::UpdateHint() {
  hintChanged.Emit({HintPrice(), freeHint, !success});
}

int GameScript::HintPrice() const {
  if (freeHint) return 0;
  const int price = LevelManagerScript::Instance->hintPrice;
  const UpgradeShop* shop = UpgradeShop::Instance.get();
  return shop ? std::max(0, price - shop->HintDiscount()) : price;
}

}  // namespace sw
