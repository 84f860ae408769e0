#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "assembly/SceneAssembler.h"
#include "assembly/SceneLayout.h"
#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "keyboard/KeyScript.h"
#include "keyboard/KeyboardScript.h"
#include "level/CoinWallet.h"
#include "play/GameScript.h"
#include "presentation/CamFollowerScript.h"
#include "presentation/Controller.h"
#include "presentation/OpeningFlightScript.h"
#include "presentation/SwipeView.h"
#include "presentation/TriggerInfoScript.h"
#include "presentation/TutorialHandScript.h"
#include "shelves/ShelfArrangement.h"
#include "ui/LessonTip.h"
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
// Past a key's front edge a hand pointing at it may reach this far over the
// row in front, which it does not teach: short of the delete and Enter keys'
// words in front of the last row.
constexpr float kToNextWords = 0.6f;
// A hand points up at the hint button: its fingertip on the button's lower
// part, the hand below it (a share of the screen's height below its centre).
constexpr float kBelowTheButton = 0.02f;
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

// Where a level's components go: its root, its camera, the keyboard under
// the camera and its shelves.
struct SceneAssembler::LevelPlaces {
  SceneObject& root;
  SceneObject& camera;
  SceneObject* keyboard;
  // A swipe level's shelves hang below the "Shelves" it slides.
  SceneObject* shelves;
  SceneObject* Shelf(int index) const {
    return Child(shelves ? *shelves : root, "Shelf " + std::to_string(index + 1));
  }
};

void SceneAssembler::BuildPresentation(const LevelDef& def, SceneObject& root, SceneObject& camera) {
  const LevelPlaces level{root, camera, Child(camera, "Keyboard"), Child(root, "Shelves")};
  if (def.cameraFocus) BuildOpeningFlight(def, level);
  if (!def.tip.empty()) {
    auto& cue = root.AddComponent<LessonTipCue>();
    cue.tip = def.tip;
    // The card waits for the camera to come back from the shelves.
    if (Ref<OpeningFlightScript> flight = camera.GetComponent<OpeningFlightScript>())
      cue.holdWhile = [flight] { return flight && flight->pending(); };
  }
  UIManager2& ui = *interfaceRoot_->GetComponent<UIManager2>();
  if (!def.tutorialHands.empty()) BuildLessonHands(def, level, ui);
  if (def.swipe) BuildSwipeView(def, level, ui);
  BuildTriggers(def, level, ui);
}

void SceneAssembler::BuildOpeningFlight(const LevelDef& def, const LevelPlaces& level) {
  SceneObject& root = level.root;
  SceneObject& camera = level.camera;
  // No target to follow: the follower only flies the focus move, which
  // views a point from 0.75 x offset, the offset being the line of sight.
  auto& follower = camera.AddComponent<CamFollowerScript>();
  follower.autoOffset = false;
  follower.offset = camera.rotation() * Vec3{0, 0, kViewDistance};
  auto& flight = camera.AddComponent<OpeningFlightScript>();
  flight.follower = &follower;
  flight.delay = def.cameraFocus->delay;
  for (int s : def.cameraFocus->shelves)
    if (SceneObject* o = level.Shelf(s)) flight.points.push_back(o->position() + kShelfPoint);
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
  if (level.keyboard) level.keyboard->AddComponent<KeepWorldPose>();
}

void SceneAssembler::BuildLessonHands(const LevelDef& def, const LevelPlaces& level, UIManager2& ui) {
  SceneObject& camera = level.camera;
  SceneObject* keyboard = level.keyboard;
  camera.GetComponent<GameScript>()->ownLessons = true;
  // A hand at a key points where a finger touches it without covering its
  // label (KeyScript::PointerSpot): at the key in a slot, or at Enter or
  // delete.
  const GameScript& gs = *camera.GetComponent<GameScript>();
  const int shape = def.keyShape;
  const KeyScript* keyTemplate = shape >= 0 && static_cast<size_t>(shape) < gs.keyPrefabList.size()
                                     ? gs.keyPrefabList[static_cast<size_t>(shape)].get()
                                     : nullptr;
  auto pointer = [&](SceneObject* at, Vec3 offset) -> SceneObject* {
    if (!at) return nullptr;
    if (SceneObject* point = Child(*at, "LessonPoint")) return point;
    SceneObject& point = scene_.CreateObject("LessonPoint", at);
    point.SetPosition(at->position() + offset);
    return &point;
  };
  auto keyAt = [&](const char* name) -> SceneObject* {
    SceneObject* key = keyboard ? Child(*keyboard, name) : nullptr;
    const auto* ks = key ? key->GetComponent<KeyScript>() : nullptr;
    return ks ? pointer(key, KeyScript::PointerOffset(ks->CapSize())) : key;
  };
  auto place = [&](const PlaceDef& p) -> SceneObject* {
    switch (p.kind) {
      case PlaceDef::Kind::Slot: {
        SceneObject* slot = keyboard ? Child(*keyboard, "Slot " + std::to_string(p.index)) : nullptr;
        if (!keyTemplate) return slot;
        // A wide key's face runs along its slots: the hand points in front
        // of the slot itself. A two-by-two key's word lies over the slot.
        const Vec3 home = shape == 3 ? KeyboardScript::kSquareKeyOffset : Vec3{};
        return pointer(
            slot, home + Vec3{0, KeyScript::kLandLift, 0} + KeyScript::PointerOffset(keyTemplate->CapSize()));
      }
      case PlaceDef::Kind::Enter:
        return keyAt("Enter");
      case PlaceDef::Kind::Delete:
        return keyAt("Delete");
      case PlaceDef::Kind::Shelf: {
        SceneObject* s = level.Shelf(p.index);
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
        follow.screenObject = ui.HintBt;
        follow.camera = camera.GetComponent<Camera>();
        follow.depth = TutorialHandScript::kPointDepth;
        follow.below = kBelowTheButton;
        return &point;
      }
    }
    return nullptr;
  };
  // Below a slot's key the hand stops short of the next row's words.
  auto reachAt = [&](const PlaceDef& p) {
    if (p.kind != PlaceDef::Kind::Slot || !keyTemplate) return 0.0f;
    const Vec3 cap = keyTemplate->CapSize();
    return cap.z / 2 + KeyScript::PointerOffset(cap).z + kToNextWords;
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
    script.reach = reachAt(step.at);
    // The player sees the interface's flat pointing hand, in the game
    // panel under any card or menu, its fingertip where this one is.
    SceneObject& flat = scene_.CreateObject("LessonHandImage " + std::to_string(i + 1), ui.gamePanel.get());
    flat.layer = Layers::kInterface;
    Image& image = flat.AddComponent<Image>();
    image.sprite = "hand";
    image.color = Rgba::White();
    script.image = &image;
    if (previous) {
      previous->nextTutorial = &script;
      hand.SetActive(false);
      flat.SetActive(false);
    }
    previous = &script;
  }
}

void SceneAssembler::BuildSwipeView(const LevelDef& def, const LevelPlaces& level, UIManager2& ui) {
  SceneObject& camera = level.camera;
  auto& c = level.root.AddComponent<Controller>();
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
    if (SceneObject* o = level.Shelf(static_cast<int>(i))) row.push_back(o);
  for (size_t i = 0; i < row.size(); ++i) {
    const bool first = i == 0 || row[i]->position().x < row[i - 1]->position().x;
    const bool last = i + 1 == row.size() || row[i + 1]->position().x < row[i]->position().x;
    const Vec3 at = row[i]->position() + kShelfPoint;
    if (first) view.rowEnds.push_back(at - Vec3{kShelfHalfWidth, 0, 0});
    if (last) view.rowEnds.push_back(at + Vec3{kShelfHalfWidth, 0, 0});
  }
  view.slide = level.shelves;
  SceneObject& seen = scene_.CreateObject("View", &camera);
  view.viewVolume = &seen.AddComponent<BoxCollider>();
  view.blockers = {ui.settingsPanel, ui.successPanel, ui.gameOverPanel, ui.levelSelector};
  if (SceneObject* shop = Child(*interfaceRoot_, "ShopPanel")) view.blockers.push_back(shop);
}

void SceneAssembler::BuildTriggers(const LevelDef& def, const LevelPlaces& level, UIManager2& ui) {
  for (size_t i = 0; i < def.triggers.size(); ++i) {
    const TriggerDef& t = def.triggers[i];
    SceneObject* s = level.Shelf(t.shelf);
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
    // enterData into the wallet, the coins flying to the counter, and shows
    // its text.
    if (info.type == TriggerInfoScript::TriggerType::Finish && t.enterData > 0) {
      info.entered.Connect(ui, [&ui](const TriggerInfoScript::Entered& e) {
        if (CoinWallet* wallet = CoinWallet::Instance.get()) wallet->Earn(e.enterData, true);
        if (!e.strData.empty()) ui.ShowMessage(e.strData, kStrip);
      });
    }
  }
}

}  // namespace sw
