#include "ui/WinRewards.h"

#include <algorithm>
#include <cmath>

#include "core/Engine.h"
#include "core/Preferences.h"
#include "core/RemoteValues.h"
#include "core/SceneObject.h"
#include "core/Widgets.h"
#include "ui/BestStars.h"

namespace sw {
namespace {

constexpr Rgba kEarned{1.0f, 0.82f, 0.25f, 1};
constexpr Rgba kUnearned{0.32f, 0.3f, 0.45f, 1};

float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t);
}

}  // namespace

int WinRewards::winCoins() const {
  return std::clamp(engine().remote().GetInt("win_coins", 0), 0, kMaxWinCoins);
}

void WinRewards::LevelWon(int level, const WinRecord& win, bool keepBest) {
  lastStars_ = StarsForWin(win);
  lastWasBest_ = keepBest && BestStars(engine().settings()).Record(level, lastStars_);
}

void WinRewards::CardShown(int earned, int balanceBefore) {
  earned_ = std::max(0, earned);
  balanceBefore_ = balanceBefore;
  shownAt_ = engine().clock().time;
  still_ = engine().preferences().reducedMotion();
  if (coinRow) coinRow->SetActive(earned_ > 0);
  Pose(0);
}

bool WinRewards::Celebrating() const {
  if (shownAt_ < 0 || still_) return false;
  const float t = static_cast<float>(engine().clock().time - shownAt_);
  const float starsEnd = kFirstStarAt + kStarStep * static_cast<float>(kMaxStars - 1) + kStarLanding;
  return t < std::max({starsEnd, kCountUp, kConfettiFall});
}

void WinRewards::OnUpdate() {
  if (shownAt_ >= 0) Pose(static_cast<float>(engine().clock().time - shownAt_));
}

// Everything on the card at `t` seconds after it showed; a still card is
// posed at the celebration's end.
void WinRewards::Pose(float t) {
  if (still_) t = 1e6f;
  for (size_t i = 0; i < stars.size(); ++i) {
    Image& star = *stars[i];
    const bool earned = static_cast<int>(i) < lastStars_;
    // An earned star drops onto its place from larger; the others wait dim.
    const float landing = (t - kFirstStarAt - kStarStep * static_cast<float>(i)) / kStarLanding;
    star.color = earned ? kEarned : kUnearned;
    float scale = 1;
    if (earned) {
      star.object().SetActive(landing >= 0);
      scale = 1 + 0.4f * (1 - Ease(landing));
    } else {
      star.object().SetActive(true);
    }
    star.object().SetLocalScale({scale, scale, 1});
  }
  if (balanceText) {
    const float share = Ease(t / kCountUp);
    balanceText->text =
        std::to_string(balanceBefore_ + static_cast<int>(std::lround(share * static_cast<float>(earned_))));
  }
  // Strips fall from the card's top edge down across it, swaying, and are
  // gone when the fall ends; each its own column and pace, all on the card.
  const bool falling = t < kConfettiFall;
  if (!card) return;
  const Widget* cardWidget = card->GetComponent<Image>();
  float left = 0, bottom = 0, width = 0, height = 0;
  if (cardWidget) cardWidget->Rect(left, bottom, width, height);
  for (size_t i = 0; i < confetti.size(); ++i) {
    SceneObject& strip = confetti[i]->object();
    strip.SetActive(falling && width > 0);
    if (!falling || width <= 0) continue;
    const float n = static_cast<float>(confetti.size());
    // A margin inside the card's edges keeps them on it while it pops in
    // (its box is the one laid out a frame before).
    const float column = 0.08f + 0.84f * (static_cast<float>(i) + 0.5f) / n;
    const float pace = 0.75f + 0.5f * std::fmod(static_cast<float>(i) * 0.618f, 1.0f);
    const float fall = std::clamp(t * pace / kConfettiFall, 0.0f, 1.0f);
    const float sway = std::sin(t * 6 + static_cast<float>(i)) * width * 0.02f;
    strip.SetPosition({left + column * width + sway, bottom + height * (0.9f - fall * 0.8f), 0});
    confetti[i]->size = {width * 0.018f, width * 0.04f, 0};
  }
}

}  // namespace sw
