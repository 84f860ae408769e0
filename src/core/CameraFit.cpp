#include "core/CameraFit.h"

#include <algorithm>
#include <cmath>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/InterfaceScale.h"
#include "core/MathUtil.h"
#include "core/Quat.h"
#include "core/SceneObject.h"

namespace sw {
namespace {

// The stage in normalised device coordinates (-1..1 both ways); the first
// `rising` points may rise above its top, up to `riseTop`.
struct Stage {
  float left, right, bottom, top;
  size_t rising = 0;
  float riseTop = 0;
};

// Where the camera stands, in its own axes, to fit points `q` (also in the
// camera's axes) into the stage: the nearest depth at which both ranges are
// feasible, the spare range shared out as the class comment says. Answers
// the fitted points' extent in device coordinates.
struct Placement {
  Vec3 position;  // camera axes
  float left, right, bottom, top;
};

bool Feasible(const std::vector<Vec3>& q, float cz, float tx, float ty, const Stage& st, float& xlo,
              float& xhi, float& ylo, float& yhi) {
  xlo = ylo = -1e30f;
  xhi = yhi = 1e30f;
  for (size_t k = 0; k < q.size(); ++k) {
    const Vec3& p = q[k];
    const float depth = p.z - cz;
    const float top = k < st.rising ? st.riseTop : st.top;
    xlo = std::max(xlo, p.x - st.right * tx * depth);
    xhi = std::min(xhi, p.x - st.left * tx * depth);
    ylo = std::max(ylo, p.y - top * ty * depth);
    yhi = std::min(yhi, p.y - st.bottom * ty * depth);
  }
  return xlo <= xhi && ylo <= yhi;
}

Placement Place(const std::vector<Vec3>& q, float tx, float ty, float nearClip, const Stage& st) {
  float nearest = 1e30f;
  for (const Vec3& p : q) nearest = std::min(nearest, p.z);
  float close = nearest - nearClip - 0.01f, far = nearest - 1000;
  float xlo, xhi, ylo, yhi;
  if (!Feasible(q, close, tx, ty, st, xlo, xhi, ylo, yhi)) {
    for (int i = 0; i < 40; ++i) {
      const float mid = 0.5f * (close + far);
      if (Feasible(q, mid, tx, ty, st, xlo, xhi, ylo, yhi))
        far = mid;
      else
        close = mid;
    }
    close = far;
  }
  Feasible(q, close, tx, ty, st, xlo, xhi, ylo, yhi);
  // A higher camera shows the points lower: the highest feasible place puts
  // them at the bottom of the stage.
  Placement out{{0.5f * (xlo + xhi), yhi, close}, 1e30f, -1e30f, 1e30f, -1e30f};
  for (const Vec3& p : q) {
    const Vec3 v = p - out.position;
    const float x = v.x / (v.z * tx), y = v.y / (v.z * ty);
    out.left = std::min(out.left, x);
    out.right = std::max(out.right, x);
    out.bottom = std::min(out.bottom, y);
    out.top = std::max(out.top, y);
  }
  return out;
}

}  // namespace

const std::vector<Vec3>& CameraFit::shownPoints() const {
  const bool wide =
      IsWideScreen(static_cast<float>(engine().screenWidth()), static_cast<float>(engine().screenHeight()));
  return wide && !wideFramePoints.empty() ? wideFramePoints : framePoints;
}

void CameraFit::Apply() {
  const int w = engine().screenWidth(), h = engine().screenHeight();
  const size_t points = shownPoints().size();
  if (w == fittedWidth_ && h == fittedHeight_ && points == fittedPoints_) return;
  fittedWidth_ = w;
  fittedHeight_ = h;
  fittedPoints_ = points;
  Fit();
  ++fits_;
}

void CameraFit::Fit() {
  Camera* camera = object().GetComponent<Camera>();
  const float w = static_cast<float>(std::max(1, fittedWidth_)),
              h = static_cast<float>(std::max(1, fittedHeight_));
  const float s = InterfaceScale(w, h);
  const bool wide = IsWideScreen(w, h);
  topBarBottom_ = h - (wide ? topBarReserveWide : topBarReserve) * s;
  contentTop_ = topBarBottom_ - (wide ? bannerReserveWide : bannerReserve) * s;
  band_ = {0, contentTop_, w, topBarBottom_};
  const std::vector<Vec3>& points = shownPoints();
  if (!camera || points.empty()) return;

  const float ndc = 2.0f;
  Stage stage{-1 + ndc * sideMargin * s / w, 1 - ndc * sideMargin * s / w, -1 + ndc * bottomMargin * s / h,
              -1 + ndc * std::max(0.0f, contentTop_) / h};
  const bool arranged = wide && !wideFramePoints.empty();
  if (arranged) {
    stage.rising = std::min(wideRisingPoints, points.size());
    stage.riseTop = -1 + ndc * std::max(0.0f, topBarBottom_ - bottomMargin * s) / h;
  }
  if (stage.top <= stage.bottom || stage.right <= stage.left) return;
  const float ty = std::tan(camera->fieldOfView * 0.5f * kDegToRad), tx = ty * w / h;

  float bestScore = -1e30f, bestPitch = preferredPitch;
  Placement best{};
  std::vector<Vec3> q(points.size());
  const float lowest = arranged ? std::max(minPitch, wideMinPitch) : minPitch;
  const int steps = std::max(1, static_cast<int>(std::lround(maxPitch - lowest)));
  for (int i = 0; i <= steps; ++i) {
    const float pitch = lowest + (maxPitch - lowest) * static_cast<float>(i) / static_cast<float>(steps);
    const Quat inverse = Quat::Euler(pitch, 0, 0).Inverse();
    for (size_t k = 0; k < q.size(); ++k) q[k] = inverse * points[k];
    const Placement p = Place(q, tx, ty, camera->nearClip, stage);
    // The share of the stage the content fills, a little less for every
    // degree away from the preferred pitch.
    const float fill =
        (p.right - p.left) * (p.top - p.bottom) / ((stage.right - stage.left) * (stage.top - stage.bottom));
    const float score = fill - 0.0004f * (pitch - preferredPitch) * (pitch - preferredPitch);
    if (score > bestScore) {
      bestScore = score;
      bestPitch = pitch;
      best = p;
    }
  }
  pitch_ = bestPitch;
  // Only the camera moves: what hangs below its object (the level's
  // keyboard) keeps its place in the world.
  SceneObject& self = object();
  std::vector<std::pair<Vec3, Quat>> kept;
  for (const SceneObject* child : self.children()) kept.emplace_back(child->position(), child->rotation());
  const Quat rotation = Quat::Euler(bestPitch, 0, 0);
  self.SetRotation(rotation);
  self.SetPosition(rotation * best.position);
  fittedRotation_ = rotation;
  fittedPosition_ = rotation * best.position;
  for (size_t i = 0; i < kept.size(); ++i) {
    SceneObject& child = *self.children()[i];
    child.SetPosition(kept[i].first);
    child.SetRotation(kept[i].second);
  }
  contentTop_ = (best.top + 1) * 0.5f * h;
  const float contentLeft = (best.left + 1) * 0.5f * w;
  if (arranged && stage.rising > 0) {
    // The points that may not rise: their top is the band's bottom; the
    // band starts right of the rising ones.
    const Quat inverse = rotation.Inverse();
    float restTop = -1e30f, risingRight = -1e30f, risingTop = -1e30f;
    for (size_t k = 0; k < points.size(); ++k) {
      const Vec3 v = inverse * points[k] - best.position;
      const Vec3 ndcPoint{v.x / (v.z * tx), v.y / (v.z * ty), 0};
      if (k < stage.rising) {
        risingRight = std::max(risingRight, ndcPoint.x);
        risingTop = std::max(risingTop, ndcPoint.y);
      } else {
        restTop = std::max(restTop, ndcPoint.y);
      }
    }
    contentTop_ = (restTop + 1) * 0.5f * h;
    band_ = {(risingRight + 1) * 0.5f * w + sideMargin * s, contentTop_, w - sideMargin * s, topBarBottom_};
    // Shelves that rise to the top bar leave no wall over them: the banner
    // then takes the band's left part and the products gather right of it,
    // as on a portrait screen.
    const float over = std::max(contentTop_, (risingTop + 1) * 0.5f * h);
    gatherBand_ = band_;
    if (topBarBottom_ - over >= 0.5f * bannerReserveWide * s) {
      bannerBand_ = {sideMargin * s, over, std::max(sideMargin * s, band_.left - 2 * sideMargin * s),
                     topBarBottom_};
    } else {
      const float split = band_.left + kSharedBannerPart * (band_.right - band_.left);
      bannerBand_ = {band_.left, band_.bottom, split, band_.top};
      gatherBand_.left = split;
    }
  } else if (wide && !arranged) {
    band_ = {sideMargin * s, 0.5f * h, std::max(sideMargin * s, contentLeft - sideMargin * s), topBarBottom_};
    bannerBand_ = gatherBand_ = band_;
  } else {
    band_ = {0, contentTop_, w, topBarBottom_};
    bannerBand_ = gatherBand_ = band_;
  }
}

}  // namespace sw
