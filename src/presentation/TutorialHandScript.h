#pragma once

#include <cstdint>
#include <string_view>

#include "core/Camera.h"
#include "core/Ref.h"
#include "core/SceneComponent.h"
#include "core/SceneObject.h"
#include "core/Vec3.h"
#include "core/Widgets.h"

namespace sw {

// A self-running hand that demonstrates a gesture until the player has held
// a finger on the screen long enough, then hides itself and may switch on
// the next hand of a chain. Its object moves in front of the camera; the
// hand the player sees is `image`, the interface's flat pointing hand, its
// fingertip where the object is seen, shown while the object is active.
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
  // The flat hand drawn for this one, on the interface layer.
  Ref<Image> image;
  // How far below its fingertip the hand may reach over what stands in
  // front of the place it points at (a key's front edge and the gap to
  // the next row's words), in scene units towards the camera along the
  // ground; zero: as far as its size.
  float reach = 0;
  Vec3 _pos0;
  Vec3 _pos1;

  // Screen depth at which scene points are shown in front of the camera.
  static constexpr float kPointDepth = 3;
  // The flat hand's size, of the interface's pointing hand: smaller, so
  // that below a key it points at it stays clear of the next row's labels.
  static constexpr float kHandShare = 0.75f;
  // A tap shrinks the hand about its fingertip by this much, as if it
  // pressed into the screen, so it never covers more than at rest.
  static constexpr float kTapShrink = 0.12f;

  // Where the flat hand's fingertip is, in screen pixels.
  Vec3 Fingertip() const;

  // The world point seen where `point` is seen, at depth 3 in front of mainCam.
  Vec3 CalcPos(Vec3 point) const;
  // The screen point (x, y in pixels) brought into the world at the depth of
  // the hand's world z, in the hand's own local coordinates.
  Vec3 CalcScreenPos(Vec3 point) const;
  void HideHand();
  void tutorialCompleted();
  void CheckMoveCounter();

  bool LookUpOperation(std::string_view name, int arg, bool run) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override { PlaceImage(); }

 private:
  // The ping-pong value of the sweep and tap cycles.
  float CyclePhase() const;
  void Move(float dt);
  // Puts the flat hand's fingertip where the object is seen, the hand
  // shrunk to show whole above the screen's lower edge.
  void PlaceImage();
  float press_ = 0;  // of a tap, 0 (at rest) to 1
};

}  // namespace sw
