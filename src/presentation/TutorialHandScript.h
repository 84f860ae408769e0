#pragma once

#include <cstdint>
#include <string_view>

#include "core/Camera.h"
#include "core/Material.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/SceneObject.h"
#include "core/Vec3.h"

namespace sw {

// A self-running 3D hand that demonstrates a gesture until the player has
// held a finger on the screen long enough, then hides itself and may switch
// on the next hand of a chain.
class TutorialHandScript : public SceneComponent {
  SW_COMPONENT(TutorialHandScript)
 public:
  enum class Mode : int32_t {
    Tap = 0,
    TapAndHold = 1,
    PointsSwipe = 2,
    PointsSweep = 3,
    HorizontalSweep = 4,
    VerticalSweep = 5,
    SwipeLeftToRight = 6,
    SwipeRightToLeft = 7,
    SwipeTopToBottom = 8,
    SwipeBottomToTop = 9,
    FreeInfinity = 10,
  };

  Mode mode = Mode::Tap;
  Ref<SceneObject> p0;
  Ref<SceneObject> p1;
  // When set, holding the screen does not end the tutorial.
  bool hideWithCode = false;
  // Tilt of the first child at rest and pressed (degrees).
  float rotX = 110;
  float tapRotX = 90;
  float startDelay = 0;
  Ref<TutorialHandScript> nextTutorial;
  bool showTrail = false;
  // Seconds a finger must be held, in total, to end the tutorial.
  float hideHoldTime = 0;
  // One sweep or tap cycle, and one swipe, each last 1 / speed seconds.
  float speed = 1;
  static inline Ref<TutorialHandScript> activeInstance;
  Ref<SceneObject> trail;
  Ref<Camera> mainCam;
  Vec3 startLocalPos;
  // Pause at the end of each one-way swipe.
  float moveDelay = 1;
  float moveCounter = 0;
  float _moveDelay = 0;
  Ref<SceneObject> disableWithEnd;
  Vec3 _pos0;
  Vec3 _pos1;

  // Screen depth at which scene points are shown in front of the camera.
  static constexpr float kPointDepth = 3;

  // The world point seen where `point` is seen, at depth 3 in front of mainCam.
  Vec3 CalcPos(Vec3 point) const;
  // The screen point (x, y in pixels) brought into the world at the depth of
  // the hand's world z, in the hand's own local coordinates.
  Vec3 CalcScreenPos(Vec3 point) const;
  void HideHand();
  void tutorialCompleted();
  void CheckMoveCounter();

  static void ToOpaqueMode(Material& material);
  static void ToFadeMode(Material& material);

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  // The ping-pong value of the sweep and tap cycles.
  float CyclePhase() const;
  void Move(float dt);
};

}  // namespace sw
