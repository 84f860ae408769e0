#include <string>
#include <utility>
#include <vector>

#include "assembly/SceneAssembler.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "play/GameScript.h"
#include "presentation/CamFollowerScript.h"
#include "presentation/Controller.h"
#include "presentation/OpeningFlightScript.h"
#include "presentation/TriggerInfoScript.h"
#include "presentation/TutorialHandScript.h"
#include "ui/UIManager2.h"

namespace sw {
namespace {

SceneObject* Child(const SceneObject& parent, const std::string& name) {
  for (SceneObject* c : parent.children())
    if (c->name == name) return c;
  return nullptr;
}

// How far in front of the camera its view is centred, and so how far back
// from a point of interest the opening flight looks at it from.
constexpr float kViewDistance = 16;
// Above a shelf's board, where its front item stands.
const Vec3 kShelfPoint{0, 0.8f, 0};
const Rgba kHand{1.0f, 0.93f, 0.86f, 1};
// The tilt of the hand's first child, resting and tapping (degrees).
constexpr float kHandAtRest = 170, kHandPressed = 145;
// The hint button is drawn over the scene: a hand points up at it from below.
constexpr float kBelowTheButton = 0.05f;

}  // namespace

void SceneAssembler::BuildPresentation(const LevelDef& def, SceneObject& root, SceneObject& camera) {
  SceneObject* keyboard = Child(camera, "Keyboard");
  auto shelf = [&](int index) { return Child(root, "Shelf " + std::to_string(index + 1)); };

  if (def.cameraFocus) {
    // No target to follow: the follower only flies the focus move, which
    // views a point from 0.75 x offset, the offset being the line of sight.
    auto& follower = camera.AddComponent<CamFollowerScript>();
    follower.autoOffset = false;
    follower.offset = camera.rotation() * Vec3{0, 0, kViewDistance};
    auto& flight = camera.AddComponent<OpeningFlightScript>();
    flight.follower = &follower;
    flight.delay = def.cameraFocus->delay;
    for (int s : def.cameraFocus->shelves)
      if (SceneObject* o = shelf(s)) flight.points.push_back(o->position() + kShelfPoint);
    if (keyboard) keyboard->AddComponent<KeepWorldPose>();
  }

  if (!def.tutorialHands.empty()) {
    camera.GetComponent<GameScript>()->ownLessons = true;
    // A scene object at every place a hand points at.
    auto place = [&](const PlaceDef& p) -> SceneObject* {
      switch (p.kind) {
        case PlaceDef::Kind::Slot:
          return keyboard ? Child(*keyboard, "Slot " + std::to_string(p.index)) : nullptr;
        case PlaceDef::Kind::Enter:
          return keyboard ? Child(*keyboard, "Enter") : nullptr;
        case PlaceDef::Kind::Delete:
          return keyboard ? Child(*keyboard, "Delete") : nullptr;
        case PlaceDef::Kind::Shelf: {
          SceneObject* s = shelf(p.index);
          if (!s) return nullptr;
          if (SceneObject* point = Child(*s, "LessonPoint")) return point;
          SceneObject& point = scene_.CreateObject("LessonPoint", s);
          point.SetLocalPosition(kShelfPoint);
          return &point;
        }
        case PlaceDef::Kind::Hint: {
          // Under the camera ahead of the hands: it starts, and takes its
          // place, before they do.
          if (SceneObject* point = Child(camera, "HintPoint")) return point;
          SceneObject& point = scene_.CreateObject("HintPoint", &camera);
          auto& follow = point.AddComponent<ScreenPointFollower>();
          follow.screenObject = interfaceRoot_->GetComponent<UIManager2>()->HintBt;
          follow.camera = camera.GetComponent<Camera>();
          follow.depth = TutorialHandScript::kPointDepth;
          follow.below = kBelowTheButton;
          return &point;
        }
      }
      return nullptr;
    };
    // The places come first, so that the hands take their start from them.
    std::vector<std::pair<SceneObject*, SceneObject*>> ends;
    for (const HandStepDef& step : def.tutorialHands)
      ends.emplace_back(place(step.at), step.gesture == 2 || step.gesture == 3 ? place(step.to) : nullptr);
    Ref<TutorialHandScript> previous;
    for (size_t i = 0; i < def.tutorialHands.size(); ++i) {
      const HandStepDef& step = def.tutorialHands[i];
      SceneObject& hand = scene_.CreateObject("LessonHand " + std::to_string(i + 1), &camera);
      hand.SetLocalPosition({0, 0, TutorialHandScript::kPointDepth});
      auto& script = hand.AddComponent<TutorialHandScript>();
      script.mode = static_cast<TutorialHandScript::Mode>(step.gesture);
      script.p0 = ends[i].first;
      script.p1 = ends[i].second;
      script.startDelay = step.delay;
      script.hideHoldTime = step.holdTime;
      script.speed = step.speed;
      // The first child tilts for a tap and hold: a pointing finger whose
      // tip is the hand's origin, the hand below it on screen with its back
      // to the camera, tipping toward the screen as it taps.
      script.rotX = kHandAtRest;
      script.tapRotX = kHandPressed;
      SceneObject& pivot = scene_.CreateObject("Pivot", &hand);
      pivot.SetLocalRotation(Quat::Euler(script.rotX, 180, 0));
      Mesh(pivot, "capsule", kHand, {0, 0.11f, 0}, {0.06f, 0.22f, 0.06f}).name = "Finger";
      Mesh(pivot, "rounded_box", kHand, {0, 0.3f, 0.01f}, {0.2f, 0.2f, 0.09f}).name = "Palm";
      Mesh(pivot, "capsule", kHand, {0.11f, 0.26f, 0.0f}, {0.05f, 0.12f, 0.05f}).name = "Thumb";
      if (previous) {
        previous->nextTutorial = &script;
        hand.SetActive(false);
      }
      previous = &script;
    }
  }

  if (def.swipe) {
    auto& c = root.AddComponent<Controller>();
    c.speed = c._speed = def.swipe->speed;
    c.limitVals = def.swipe->limit > 0;
    c.limitVal = def.swipe->limit;
    c.multiply = def.swipe->multiply;
    c._2DMode = def.swipe->twoD;
  }

  for (size_t i = 0; i < def.triggers.size(); ++i) {
    const TriggerDef& t = def.triggers[i];
    SceneObject* s = shelf(t.shelf);
    if (!s) continue;
    SceneObject& marker = scene_.CreateObject("Trigger " + std::to_string(i + 1), s);
    marker.SetLocalPosition(kShelfPoint);
    auto& volume = marker.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1.6f, 1.6f, 1.2f};
    auto& info = marker.AddComponent<TriggerInfoScript>();
    info.type = static_cast<TriggerInfoScript::TriggerType>(t.type);
    info.enterData = t.enterData;
    info.exitData = t.exitData;
    info.strData = t.text;
    info.hideOnEnter = t.hideOnEnter;
  }
}

}  // namespace sw
