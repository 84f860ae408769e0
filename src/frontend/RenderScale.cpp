#include "frontend/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr size_t kSettleFrames = 3;       // frames at a new scale before it is judged
constexpr double kLong = 1.1;             // of the budget: frames this long lower the scale
constexpr double kAim = 0.85;             // of the budget: where a lowered scale aims
constexpr double kRoom = 1.25;            // of the budget: no frame longer than this for a raise
constexpr float kStep = 0.05f;            // scales are multiples of this
constexpr size_t kLongestWait = 60 * 30;  // the longest wait before trying a raise again

float Quantize(float s) {
  return std::round(s / kStep) * kStep;
}

}  // namespace

double RenderScale::Mean(size_t last) const {
  double sum = 0;
  for (size_t i = since_.size() - last; i < since_.size(); ++i) sum += since_[i];
  return sum / static_cast<double>(last);
}

void RenderScale::Change(float to) {
  scale_ = std::clamp(Quantize(to), kLowest, 1.0f);
  since_.clear();
}

float RenderScale::FrameTook(double ms) {
  if (warmUp_ > 0) {
    --warmUp_;
    return scale_;
  }
  since_.push_back(ms);
  if (since_.size() >= kSettleFrames) {
    const double recent = Mean(kSettleFrames);
    if (recent > budgetMs_ * kLong && scale_ > kLowest) {
      // A raise that did not hold: wait twice as long before the next one.
      if (justRaised_) raiseAfter_ = std::min(raiseAfter_ * 2, kLongestWait);
      justRaised_ = false;
      const float wanted = scale_ * static_cast<float>(std::sqrt(budgetMs_ * kAim / recent));
      Change(std::min(wanted, scale_ - kStep));
      return scale_;
    }
  }
  if (since_.size() >= raiseAfter_) {
    const bool kept = std::all_of(since_.end() - static_cast<std::ptrdiff_t>(raiseAfter_), since_.end(),
                                  [&](double t) { return t <= budgetMs_ * kRoom; });
    if (scale_ < 1 && kept && Mean(raiseAfter_) <= budgetMs_ * kLong) {
      Change(scale_ + 2 * kStep);
      justRaised_ = true;
    } else {
      // The raise that came before has held.
      justRaised_ = false;
      since_.erase(since_.begin(), since_.begin() + static_cast<std::ptrdiff_t>(since_.size() / 2));
    }
  }
  return scale_;
}

}  // namespace sw
