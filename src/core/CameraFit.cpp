#include "core/CameraFit.h"

#include <cmath>

#include "core/Camera.h"
#include "core/Engine.h"
#include "core/MathUtil.h"
#include "core/SceneObject.h"

namespace sw {

void CameraFit::Apply() {
  Camera* camera = object().GetComponent<Camera>();
  if (!camera) return;
  const float aspect = camera->aspect();
  if (!(aspect > 0) || aspect >= referenceAspect) {
    camera->fieldOfView = referenceFieldOfView;
    return;
  }
  const float halfTan = std::tan(referenceFieldOfView * 0.5f * kDegToRad) * referenceAspect / aspect;
  camera->fieldOfView = 2 * std::atan(halfTan) * kRadToDeg;
}

}  // namespace sw
