#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "play/GameScript.h"
#include "presentation/CamFollowerScript.h"
#include "presentation/Controller.h"
#include "presentation/OpeningFlightScript.h"
#include "presentation/SwipeView.h"
#include "presentation/TriggerInfoScript.h"
#include "presentation/TutorialHandScript.h"
#include "shelves/ShelfArrangement.h"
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
const Rgba kHand{0.96f, 0.74f, 0.58f, 1};
const Rgba kSleeve{0.22f, 0.42f, 0.85f, 1};
// The tilt of the hand's first child, resting and tapping (degrees).
constexpr float kHandAtRest = 170, kHandPressed = 145;
// The hint button is drawn over the scene: a hand points up at it from below.
constexpr float kBelowTheButton = 0.05f;
// Where a hand sweeping across the screen moves, from the middle of the
// screen towards its top edge (1).
constexpr float kAcrossHeight = 0.4f;
// Half the width of a shelf's board.
constexpr float kShelfHalfWidth = 0.9f;
// A trigger marker's strip on the front edge of its shelf's board.
const Vec3 kStripAt{0, -0.22f, -0.72f};
const Rgba kStrip{1.0f, 0.84f, 0.2f, 1};
const Rgba kStripText{0.75f, 0.1f, 0.1f, 1};

}  // namespace

void SceneAssembler::BuildPresentation(const LevelDef& def, SceneObject& root, SceneObject& camera) {
  SceneObject* keyboard = Child(camera, "Keyboard");
  // A swipe level's shelves hang below the "Shelves" it slides.
  SceneObject* shelves = Child(root, "Shelves");
  SceneObject& shelfParent = shelves ? *shelves : root;
  auto shelf = [&](int index) { return Child(shelfParent, "Shelf " + std::to_string(index + 1)); };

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
    // The flight goes where the shelves stand on this screen's shape.
    if (auto* arrangement = root.GetComponent<ShelfArrangement>()) {
      std::vector<Vec3> wide;
      for (int s : def.cameraFocus->shelves)
        if (s >= 0 && static_cast<size_t>(s) < def.shelves.size())
          wide.push_back(layout::WideShelfOrigin(s, static_cast<int>(def.shelves.size())) + kShelfPoint);
      arrangement->moved.Connect(flight, [&flight, narrow = flight.points, wide](const bool& beside) {
        flight.points = beside ? wide : narrow;
      });
    }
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
      // A hand that sweeps or swipes across the screen keeps the height it
      // starts at: over the shelves, where the gesture is made.
      const bool across = step.gesture == 4 || step.gesture == 6 || step.gesture == 7;
      const float height = across ? TutorialHandScript::kPointDepth *
                                        std::tan(layout::kCameraFov / 2 * 3.14159265f / 180) * kAcrossHeight
                                  : 0;
      hand.SetLocalPosition({0, height, TutorialHandScript::kPointDepth});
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
      // The index finger stands on the thumb's side of the palm; the other
      // fingers are curled, their knuckles a row along the palm's top; a
      // sleeve's cuff sets the hand off from pale things behind it.
      Mesh(pivot, "capsule", kHand, {0, 0.125f, 0}, {0.08f, 0.25f, 0.08f}).name = "Finger";
      Mesh(pivot, "rounded_box", kHand, {-0.06f, 0.255f, 0}, {0.16f, 0.075f, 0.11f}).name = "Knuckles";
      Mesh(pivot, "rounded_box", kHand, {-0.045f, 0.355f, 0}, {0.22f, 0.17f, 0.1f}).name = "Palm";
      SceneObject& thumb = Mesh(pivot, "capsule", kHand, {0.085f, 0.34f, 0}, {0.065f, 0.15f, 0.065f});
      thumb.name = "Thumb";
      thumb.SetLocalRotation(Quat::Euler(0, 0, 30));
      Mesh(pivot, "cylinder", kSleeve, {-0.045f, 0.49f, 0}, {0.2f, 0.09f, 0.13f}).name = "Cuff";
      if (previous) {
        previous->nextTutorial = &script;
        hand.SetActive(false);
      }
      previous = &script;
    }
  }

  UIManager2& ui = *interfaceRoot_->GetComponent<UIManager2>();
  if (def.swipe) {
    auto& c = root.AddComponent<Controller>();
    c.speed = c._speed = def.swipe->speed;
    c.limitVals = def.swipe->limit > 0;
    c.limitVal = def.swipe->limit;
    c.multiply = def.swipe->multiply;
    c._2DMode = def.swipe->twoD;
    c.keepDiff = true;
    auto& view = camera.AddComponent<SwipeView>();
    view.settings = &c;
    // The outer ends of each tier's row: the first and last shelf of a
    // tier stand at its ends, and a tier starts where x falls back.
    std::vector<SceneObject*> row;
    for (size_t i = 0; i < def.shelves.size(); ++i)
      if (SceneObject* o = shelf(static_cast<int>(i))) row.push_back(o);
    for (size_t i = 0; i < row.size(); ++i) {
      const bool first = i == 0 || row[i]->position().x < row[i - 1]->position().x;
      const bool last = i + 1 == row.size() || row[i + 1]->position().x < row[i]->position().x;
      const Vec3 at = row[i]->position() + kShelfPoint;
      if (first) view.rowEnds.push_back(at - Vec3{kShelfHalfWidth, 0, 0});
      if (last) view.rowEnds.push_back(at + Vec3{kShelfHalfWidth, 0, 0});
    }
    view.slide = shelves;
    SceneObject& seen = scene_.CreateObject("View", &camera);
    view.viewVolume = &seen.AddComponent<BoxCollider>();
    view.blockers = {ui.settingsPanel, ui.successPanel, ui.gameOverPanel, ui.levelSelector};
    if (SceneObject* shop = Child(*interfaceRoot_, "ShopPanel")) view.blockers.push_back(shop);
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
    // A strip on the board's front edge under the item shows the marker and
    // its text; it goes with the marker.
    if (!t.text.empty()) {
      const Quat tipped = Quat::Euler(35, 0, 0);  // as the items' name tags, towards the camera
      SceneObject& strip = Mesh(marker, "box", kStrip, kStripAt - kShelfPoint, {1.7f, 0.3f, 0.05f});
      strip.name = "Strip";
      strip.SetLocalRotation(tipped);
      WorldText(marker, "StripText", t.text, kStripAt - kShelfPoint + tipped * Vec3{0, 0, -0.04f}, tipped,
                {1.6f, 0.26f, 0}, 0.22f, kStripText);
    }
    // What the game makes of a marker's kind: a Finish marker pays its
    // enterData in coins, flying to the counter, and shows its text.
    if (info.type == TriggerInfoScript::TriggerType::Finish && t.enterData > 0) {
      info.entered.Connect(ui, [&ui](const TriggerInfoScript::Entered& e) {
        ui.AddCoin(e.enterData, true, -1);
        if (!e.strData.empty()) ui.ShowMessage(e.strData, kStrip);
      });
    }
  }
}

}  // namespace sw
