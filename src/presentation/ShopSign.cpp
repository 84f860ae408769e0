#include "presentation/ShopSign.h"

#include <algorithm>
#include <cmath>

#include "core/Camera.h"
#include "core/CameraFit.h"
#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/SceneObject.h"

namespace sw {

void ShopSign::OnUpdate() {
  if (fit && fit->fits() != placedFits_) Place();
}

void ShopSign::Place() {
  if (!sign || !fit) return;
  const Camera* camera = fit->object().GetComponent<Camera>();
  if (!camera) return;
  placedFits_ = fit->fits();
  const float w = static_cast<float>(std::max(1, engine().screenWidth()));
  const float h = static_cast<float>(std::max(1, engine().screenHeight()));
  const float ty = std::tan(camera->fieldOfView * 0.5f * kDegToRad), tx = ty * w / h;
  const Vec3 eye = fit->fittedPosition();
  // Where the ray through a pixel meets the sign's plane.
  const auto onWall = [&](float px, float py) {
    const Vec3 dir = fit->fittedRotation() * Vec3{(2 * px / w - 1) * tx, (2 * py / h - 1) * ty, 1};
    const float t = std::fabs(dir.z) > 1e-6f ? (planeZ - eye.z) / dir.z : 0;
    return eye + dir * std::max(t, 0.0f);
  };
  // A margin inside the band, so the sign's edges and its own depth stay in.
  const CameraFit::Band& band = fit->wallBand();
  const float mx = 0.05f * (band.right - band.left), my = 0.12f * (band.top - band.bottom);
  const float left = band.left + mx, right = band.right - mx, bottom = band.bottom + my, top = band.top - my;
  const float middle = 0.5f * (left + right);
  const Vec3 low = onWall(middle, bottom), high = onWall(middle, top);
  // The band's rows are narrowest in the world where they are nearest.
  const float across =
      std::min(onWall(right, bottom).x - onWall(left, bottom).x, onWall(right, top).x - onWall(left, top).x);
  const float scale = std::max(0.0f, std::min({maxScale, (high.y - low.y) / height, across / width}));
  sign->SetPosition({low.x, 0.5f * (low.y + high.y), planeZ});
  sign->SetLocalScale(Vec3::One() * scale);
}

}  // namespace sw
