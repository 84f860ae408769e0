/*
 * Sells upgrades for coins and tells the rest of the game what the bought levels are worth. Offer
 * i and record i of the upgrade manager's list belong together by index, and the record is the one
 * place the current level and price are read from. OnCreate fills the records from the settings
 * store; after that only a purchase raises them, and it writes the new level back. Effects are
 * worked out from the records on each call, so a purchase counts from the next question on. Texts
 * are redrawn on opening, after a press and on a language change.
 */
#include "ui/UpgradeShop.h"

#include <algorithm>

#include "core/AnalyticsService.h"
#include "core/Audio.h"
#include "core/Engine.h"
#include "core/Operations.h"
#include "core/Preferences.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "level/CoinWallet.h"
#include "ui/InterfaceText.h"
#include "ui/UIManager2.h"
#include "ui/UpgradeManager.h"

namespace sw {
namespace {

constexpr Rgba kGood{1.0f, 0.82f, 0.25f, 1};
constexpr Rgba kRefused{1.0f, 0.4f, 0.35f, 1};

// The settings key of an offer: the id "moves" is stored under "upg_moves". An offer whose id
// changes starts again at level 0, since nothing is stored under its new key.
std::string StoredKey(const UpgradeShop::Offer& offer) {
  return std::string(UpgradeShop::kKeyPrefix) + offer.id;
}

// The entry `key` of the interface table with its "{n}" replaced by `n`.
std::string WithNumber(const Engine& engine, std::string_view key, int n) {
  std::string text = InterfaceText(engine, key);
  // Only the first "{n}" is replaced (3 is its length); a text without one passes through
  // unchanged.
  if (const size_t at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(n));
  return text;
}

std::string_view TitleKey(UpgradeShop::Effect effect) {
  switch (effect) {
    case UpgradeShop::Effect::ExtraMoves:
      return "upgrade_extra_moves";
    case UpgradeShop::Effect::HintDiscount:
      return "upgrade_hint_discount";
    case UpgradeShop::Effect::FreeHint:
      return "upgrade_free_hint";
  }
  return "";
}

}  // namespace

bool UpgradeShop::LookUpOperation(std::string_view name, int arg, bool run) {
  // Notice schedules HideNotice by this same string, so the two spellings must agree.
  return Dispatch(*this, name, arg, run,
                  {{"ShopBtClick", &UpgradeShop::ShopBtClick},
                   {"ShopCloseClick", &UpgradeShop::ShopCloseClick},
                   {"BuyClick", &UpgradeShop::BuyClick},
                   {"HideNotice", &UpgradeShop::HideNotice}});
}

// The stored levels are read before any level starts, so the first level's
// budget and hint price already count them. A stored level beyond what the
// offer allows (a damaged store, an offer made shorter) is held to its top.
void UpgradeShop::OnCreate() {
  Instance = this;
  if (!manager) return;
  SettingsStore& settings = engine().settings();
  for (size_t i = 0; i < offers.size() && i < manager->upgradeList.size(); ++i) {
    UpgradeManager::UpgradeData& record = manager->upgradeList[i];
    // A record starts at -1, which would make an unfixed price come out as 0; at 0 the first level
    // costs price x 1.
    record.level = 0;
    const int stored = std::clamp(settings.GetInt(StoredKey(offers[i]), 0), 0, offers[i].maxLevel);
    // ApplyLevel takes 0 as "one level up", so a stored 0 must not be passed on.
    if (stored > 0) record.ApplyLevel(stored);
  }
}

void UpgradeShop::OnStart() {
  if (panel) panel->SetActive(false);
  engine().preferences().changed.Connect(*this, [this](const Preferences::Setting& s) {
    if (s == Preferences::Setting::Language) Refresh();
  });
  HideNotice();
  Refresh();
}

int UpgradeShop::Level(size_t i) const {
  if (!manager || i >= manager->upgradeList.size() || i >= offers.size()) return 0;
  // Holds a record still at its initial -1 to 0, so sums never go negative through it.
  return std::max(0, manager->upgradeList[i].level);
}

// Offers with the same effect add up: amount 2 at level 3 and amount 5 at level 1 give 11.
int UpgradeShop::Sum(Effect effect) const {
  int total = 0;
  for (size_t i = 0; i < offers.size(); ++i)
    if (offers[i].effect == effect) total += offers[i].amount * Level(i);
  return total;
}

int UpgradeShop::ExtraMoves() const {
  return Sum(Effect::ExtraMoves);
}

int UpgradeShop::HintDiscount() const {
  return Sum(Effect::HintDiscount);
}

// With amount 5, a free hint comes every 5 levels at level 1, every 3 at level 3, and every level
// from level 5 on. The index is not checked here, and level 0 would give an interval longer than
// the first level's, so callers pass at least 1.
int UpgradeShop::Gives(size_t i, int level) const {
  const Offer& offer = offers[i];
  // Each further level of a free hint brings it one level closer.
  return offer.effect == Effect::FreeHint ? std::max(1, offer.amount - (level - 1)) : offer.amount * level;
}

int UpgradeShop::FreeHintInterval() const {
  int interval = 0;
  for (size_t i = 0; i < offers.size(); ++i) {
    if (offers[i].effect != Effect::FreeHint || Level(i) == 0) continue;
    const int every = Gives(i, Level(i));
    // The shortest interval wins. 0 can mark "none yet" because Gives never returns less than 1
    // for a free hint.
    interval = interval == 0 ? every : std::min(interval, every);
  }
  return interval;
}

bool UpgradeShop::FreeHintOn(int levelNumber) const {
  const int every = FreeHintInterval();
  // The test for 0 comes first because it guards the remainder. An interval of 3 gives levels 3,
  // 6, 9 and so on.
  return every > 0 && levelNumber > 0 && levelNumber % every == 0;
}

void UpgradeShop::ShopBtClick() {
  if (!panel) return;
  panel->SetActive(true);
  HideNotice();
  Refresh();
}

void UpgradeShop::ShopCloseClick() {
  if (panel) panel->SetActive(false);
}

// The balance counts the coins still on their way to the counter (the
// success panel's reward), which the spending commits along with it.
void UpgradeShop::BuyClick(int i) {
  CoinWallet* wallet = CoinWallet::Instance.get();
  if (!wallet || !manager || i < 0 || static_cast<size_t>(i) >= offers.size() ||
      static_cast<size_t>(i) >= manager->upgradeList.size())
    return;
  const Offer& offer = offers[static_cast<size_t>(i)];
  UpgradeManager::UpgradeData& record = manager->upgradeList[static_cast<size_t>(i)];
  Purchase p;
  p.offer = i;
  p.level = Level(static_cast<size_t>(i));
  // Read before the level rises, because the rise changes it: at price 100 and level 1 this
  // purchase costs 200 and the next one asks 300.
  p.price = record.GetPrice();
  const int balance = wallet->balance() + wallet->pending();
  std::string_view refusal;
  // Tested before the balance, so a full offer is reported as full even to a player short of
  // coins.
  if (p.level >= offer.maxLevel) {
    refusal = "upgrade_max_level";
  } else if (balance < p.price) {
    refusal = "upgrade_no_coins";
  } else {
    wallet->Pay(p.price);
    // 0 raises the record by one level; the level is then read back so that the store and the
    // announcement carry the new one.
    record.ApplyLevel(0);
    p.level = Level(static_cast<size_t>(i));
    p.bought = true;
    engine().settings().SetInt(StoredKey(offer), p.level);
    engine().analytics().UpgradeBought(StoredKey(offer), p.price);
  }
  if (!refusal.empty()) p.refusal = InterfaceText(Language::English, refusal);
  manager->upgradeBtClick(i);
  Refresh();
  Notice(InterfaceText(engine(), p.bought ? "upgrade_bought" : refusal), p.bought);
  // Sent last, when the payment, the stored level and the shop's texts are already up to date for
  // listeners.
  purchased.Emit(p);
}

void UpgradeShop::Notice(const std::string& text, bool good) {
  if (!noticeText) return;
  noticeText->text = text;
  noticeText->color = good ? kGood : kRefused;
  SceneObject& o = noticeText->object();
  o.SetActive(true);
  if (auto* sound = o.GetComponent<AudioSource>()) {
    sound->clip = good ? coinClip : refusedClip;
    sound->Play();
  }
  // Drops the hide left from an earlier press. With presses at 0 and 1 second, the second notice
  // stays until 2.5 instead of vanishing at 1.5.
  CancelInvoke("HideNotice");
  Invoke("HideNotice", kNoticeSeconds);
}

void UpgradeShop::HideNotice() {
  if (noticeText) noticeText->object().SetActive(false);
}

// Redraws every text from the current records; widgets an offer does not have are skipped.
void UpgradeShop::Refresh() {
  const UIManager2* ui = UIManager2::Instance.get();
  if (ui && balanceText) balanceText->text = ui->GetCoinShortener(ui->coin + ui->tempCoinAmount);
  for (size_t i = 0; i < offers.size(); ++i) {
    const Offer& offer = offers[i];
    const int level = Level(i);
    const bool full = level >= offer.maxLevel;
    if (offer.titleText)
      offer.titleText->text =
          offer.title.empty() ? InterfaceText(engine(), TitleKey(offer.effect)) : offer.title;
    if (offer.effectText) offer.effectText->text = Describe(i);
    if (offer.levelText)
      offer.levelText->text =
          WithNumber(engine(), "upgrade_level", level) + "/" + std::to_string(offer.maxLevel);
    if (offer.priceText && manager && i < manager->upgradeList.size())
      offer.priceText->text = full ? InterfaceText(engine(), "upgrade_max")
                              : ui ? ui->GetCoinShortener(manager->upgradeList[i].GetPrice())
                                   : std::to_string(manager->upgradeList[i].GetPrice());
    // An offer the balance cannot cover stays pressable: the press is refused where it can be seen.
    if (offer.button) offer.button->interactable = !full;
  }
}

// What the offer gives now, or before anything is bought what its first
// level would: a free hint's interval shrinks with every level.
std::string UpgradeShop::Describe(size_t i) const {
  const Offer& offer = offers[i];
  // Level 0 is raised to 1 for the preview, which also keeps to the lowest level Gives accepts.
  const int n = Gives(i, std::max(1, Level(i)));
  switch (offer.effect) {
    case Effect::ExtraMoves:
      return WithNumber(engine(), n == 1 ? "upgrade_move_one" : "upgrade_moves", n);
    case Effect::HintDiscount:
      return WithNumber(engine(), "upgrade_hint_less", n);
    case Effect::FreeHint:
      return n == 1 ? InterfaceText(engine(), "upgrade_free_every_level")
                    : WithNumber(engine(), "upgrade_free_every", n);
  }
  return "";
}

}  // namespace sw
