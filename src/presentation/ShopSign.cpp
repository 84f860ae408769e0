#include "presentation/ShopSign.h"

#include <algorithm>
#include <cmath>

#include "core/Camera.h"
#include "core/CameraFit.h"
#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/Quat.h"
#include "core/SceneObject.h"

namespace sw {

void ShopSign::OnEnable() {
  placedFits_ = -1;
  roomUntil_ = -1;
  drawnUp_ = 0;
}

void ShopSign::OnUpdate() {
  if (fit && fit->fits() != placedFits_) Place();
  const float dt = engine().clock().deltaTime;
  const bool room = engine().clock().time < roomUntil_;
  const float was = drawnUp_;
  drawnUp_ = room ? std::min(1.0f, drawnUp_ + dt / kRiseTime) : std::max(0.0f, drawnUp_ - dt / kDropTime);
  if (drawnUp_ != was) Hang();
}

void ShopSign::MakeRoom(float seconds) {
  roomUntil_ = std::max(roomUntil_, engine().clock().time + static_cast<double>(seconds));
}

void ShopSign::Hang() {
  if (!sign) return;
  // Eased both ways; it hangs still at either end.
  const float t = drawnUp_ * drawnUp_ * (3 - 2 * drawnUp_);
  sign->SetPosition(hungAt_ + Vec3{0, rise_ * t, 0});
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
  const auto ray = [&](float px, float py) {
    return fit->fittedRotation() * Vec3{(2 * px / w - 1) * tx, (2 * py / h - 1) * ty, 1};
  };
  // Where the ray through a pixel meets the plane at depth z.
  const auto at = [&](float px, float py, float z) {
    const Vec3 dir = ray(px, py);
    const float t = std::fabs(dir.z) > 1e-6f ? (z - eye.z) / dir.z : 0;
    return eye + dir * std::max(t, 0.0f);
  };

  struct Hanging {
    float scale = -1;
    Vec3 position;
    bool facing = false;
  };
  // The screen pixel of a world point under the fitted pose; behind the
  // camera, none.
  const Quat toCamera = fit->fittedRotation().Inverse();
  std::vector<Vec3> clear;
  for (const Vec3& p : clearOf) {
    const Vec3 v = toCamera * (p - eye);
    if (v.z > 1e-3f)
      clear.push_back({(v.x / (v.z * tx) + 1) * 0.5f * w, (v.y / (v.z * ty) + 1) * 0.5f * h, 0});
  }
  const auto hang = [&](CameraFit::Band band) {
    Hanging out;
    // Points in the band's height cut it short on their side of its middle.
    float lowest = 1e30f, highest = -1e30f;
    for (const Vec3& p : clear) {
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
    }
    if (!clear.empty() && highest > band.bottom && lowest < band.top) {
      float left = band.left, right = band.right;
      const float mid = 0.5f * (band.left + band.right);
      for (const Vec3& p : clear) {
        if (p.x >= mid) right = std::min(right, p.x);
        if (p.x < mid) left = std::max(left, p.x);
      }
      band.left = left;
      band.right = right;
    }
    // A margin inside the band, so the sign's edges and its own depth stay in.
    const float mx = 0.05f * (band.right - band.left), my = 0.12f * (band.top - band.bottom);
    const float left = band.left + mx, right = band.right - mx, bottom = band.bottom + my,
                top = band.top - my;
    if (right <= left || top <= bottom) return out;
    const float middle = 0.5f * (left + right);
    // Nearer than the wall where the band's bottom looks down on the floor.
    float z = planeZ;
    if (const Vec3 down = ray(middle, bottom); down.y < 0 && down.z > 1e-6f) {
      const float floorZ = eye.z + down.z * (floorY - eye.y) / down.y;
      z = std::min(z, floorZ);
    }
    if (z <= eye.z + camera->nearClip) return out;
    if (z < planeZ) {
      // Off the wall it turns to face the camera, so its name does not lean.
      out.facing = true;
      out.position = at(middle, 0.5f * (bottom + top), z);
      const float depth = Dot(out.position - eye, fit->fittedRotation() * Vec3{0, 0, 1});
      out.scale = std::min({maxScale, (top - bottom) * 2 * ty * depth / h / height,
                            (right - left) * 2 * tx * depth / w / width});
      return out;
    }
    const Vec3 low = at(middle, bottom, z), high = at(middle, top, z);
    // The band's rows are narrowest in the world where they are nearest.
    const float across =
        std::min(at(right, bottom, z).x - at(left, bottom, z).x, at(right, top, z).x - at(left, top, z).x);
    out.scale = std::min({maxScale, (high.y - low.y) / height, across / width});
    out.position = {low.x, 0.5f * (low.y + high.y), z};
    return out;
  };
  // A wall band beside the content (a landscape shop without its own
  // arrangement) may leave the strip over the content the larger place.
  const CameraFit::Band& band = fit->wallBand();
  Hanging best = hang(band);
  if (band.bottom != fit->contentTop())
    if (const Hanging over = hang({0, fit->contentTop(), w, fit->topBarBottom()}); over.scale > best.scale)
      best = over;
  hungAt_ = best.position;
  const float scale = std::max(0.0f, best.scale);
  // Up from its middle to where the screen's top meets its plane, and half
  // its height more.
  const Vec3 edge = at(0.5f * w, h, best.position.z);
  rise_ = std::max(0.0f, edge.y - best.position.y) + 0.6f * height * scale;
  sign->SetRotation(best.facing ? fit->fittedRotation() : Quat::Identity());
  sign->SetLocalScale(Vec3::One() * scale);
  Hang();
}

}  // namespace sw
