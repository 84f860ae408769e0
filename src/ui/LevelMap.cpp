/*
 * Draws the levels as pages of nodes and starts the one the player picks. The stored next level
 * drives it: levels below it are won, it is the one marked as next, and those above are locked.
 * Opening and paging set the page and then call Refresh, which rewrites every node from the
 * settings and the level manager. Choosing a node closes the other cards and settles a waiting
 * failure before the replay starts.
 */
#include "ui/LevelMap.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Operations.h"
#include "core/SceneObject.h"
#include "core/SettingsStore.h"
#include "core/Widgets.h"
#include "level/LevelManagerScript.h"
#include "level/LevelScript.h"
#include "ui/BestStars.h"
#include "ui/ContinueOffer.h"
#include "ui/DailyPuzzle.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

constexpr Rgba kWon{0.3f, 0.75f, 0.4f, 1};
constexpr Rgba kNext{0.95f, 0.55f, 0.2f, 1};
constexpr Rgba kLocked{0.3f, 0.3f, 0.42f, 1};
constexpr Rgba kStar{1.0f, 0.82f, 0.25f, 1};
constexpr Rgba kNoStar{0.25f, 0.24f, 0.36f, 1};

}  // namespace

bool LevelMap::LookUpOperation(std::string_view name, int arg, bool run) {
  return Dispatch(*this, name, arg, run,
                  {{"MapOpen", &LevelMap::MapOpen},
                   {"MapPage", &LevelMap::MapPage},
                   {"MapSelect", &LevelMap::MapSelect}});
}

int LevelMap::nextLevel() const {
  // A missing or too small value counts as level 1, so the page arithmetic never goes negative.
  return std::max(1, engine().settings().GetInt("clvl", 1));
}

std::string LevelMap::ShopOf(int level) const {
  const LevelManagerScript* levels = LevelManagerScript::Instance.get();
  if (!levels || levels->levelOrder().empty() || levels->levelOrderDefault.empty()) return "";
  // Levels past the first pass show the shop of the level they play.
  const std::vector<int>& order = levels->levelOrderDefault;
  const int count = static_cast<int>(order.size());
  const int loop = std::clamp(levels->loopStartingLevel, 0, count - 1);
  // With 50 levels and a loop from index 10, level 51 plays index 10, level 90 index 49 and level
  // 91 index 10 again. The clamp above keeps the loop below the count, so the divisor is at least
  // 1.
  const int index = level <= count ? level - 1 : loop + (level - count - 1) % (count - loop);
  // The order names levels from 1, the list is indexed from 0.
  const int root = order[static_cast<size_t>(index)] - 1;
  if (root < 0 || root >= static_cast<int>(levels->levels.size())) return "";
  const Ref<SceneObject>& env = levels->levels[static_cast<size_t>(root)]->environment;
  if (!env) return "";
  std::string name = env->name;
  constexpr std::string_view prefix = "Environment ";
  if (name.starts_with(prefix)) name.erase(0, prefix.size());
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return name;
}

// The map opens on the page of the player's next level.
void LevelMap::MapOpen() {
  // Levels count from 1 and pages from 0: were there 20 nodes to a page, level 20 would open page
  // 0 and level 21 page 1.
  page_ = (nextLevel() - 1) / kPerPage;
  if (panel) panel->SetActive(true);
  Refresh();
  if (UIManager2* ui = UIManager2::Instance.get(); ui && ui->dailyPuzzle) ui->dailyPuzzle->Refresh();
}

void LevelMap::MapPage(int forward) {
  const int last = (nextLevel() - 1) / kPerPage + 1;  // one page of locked levels beyond
  // Any argument that is not positive turns back a page.
  page_ = std::clamp(page_ + (forward > 0 ? 1 : -1), 0, last);
  Refresh();
}

void LevelMap::MapSelect(int node) {
  LevelManagerScript* levels = LevelManagerScript::Instance.get();
  UIManager2* ui = UIManager2::Instance.get();
  if (!levels || !ui || node < 0 || node >= kPerPage) return;
  const int level = LevelAt(node);
  const int next = nextLevel();
  if (level > next) return;  // locked
  if (panel) panel->SetActive(false);
  // The running level is the one asked for and still plays: nothing to start.
  if (level == levels->currentLvl && !levels->ResultDecided() && level == next && !levels->playingDaily())
    return;
  // Comes after the early returns, so a press that starts nothing does not decline the offer.
  if (ui->continueOffer) ui->continueOffer->Declined();
  ui->successPanel->SetActive(false);
  ui->gameOverPanel->SetActive(false);
  ui->settingsPanel->SetActive(false);
  levels->StartReplay(level);
}

void LevelMap::Refresh() {
  const int next = nextLevel();
  const BestStars best(engine().settings());
  // Starts from the shop before this page, so a block that runs over from the last page gets no
  // second sign. Page 0 has no level before it and starts empty.
  std::string lastShop = page_ > 0 ? ShopOf(LevelAt(0) - 1) : "";
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    const int level = LevelAt(static_cast<int>(i));
    const bool won = level < next;
    if (n.number) n.number->text = std::to_string(level);
    if (n.disc) n.disc->color = won ? kWon : level == next ? kNext : kLocked;
    if (n.ring) n.ring->object().SetActive(level == next);
    // The same limit as in MapSelect, which checks it again for itself.
    if (Button* b = n.object ? n.object->GetComponent<Button>() : nullptr) b->interactable = level <= next;
    const int stars = best.Of(level);
    for (size_t s = 0; s < n.stars.size(); ++s) {
      n.stars[s]->object().SetActive(won);
      // With 2 stars won, the stars at 0 and 1 are gold and the one at 2 is dark.
      n.stars[s]->color = static_cast<int>(s) < stars ? kStar : kNoStar;
    }
    const std::string shop = ShopOf(level);
    // A sign marks the first level of each run in one shop; a level whose shop is unknown gets
    // none.
    const bool newBlock = !shop.empty() && shop != lastShop;
    if (n.sign) n.sign->SetActive(newBlock);
    if (n.signText && newBlock) n.signText->text = shop;
    lastShop = shop;
  }
  if (pageText) pageText->text = std::to_string(LevelAt(0)) + "-" + std::to_string(LevelAt(kPerPage - 1));
  if (previousPage) previousPage->interactable = page_ > 0;
  // The bound matches MapPage's last page, so the button goes dead just where the clamp would stop
  // it.
  if (nextPage) nextPage->interactable = page_ < (next - 1) / kPerPage + 1;
}

}  // namespace sw
