/*
 * Checks four optional parts of a level: the camera flight, the steps of the tutorial hand, the
 * swipe settings and the trigger markers. Level calls each method with the part's JSON, its path
 * and, where places are named, the number of shelves or slots they must fall within. Each method
 * fills a local object, clears ok on a problem, and hands the object to the level only at the end,
 * so a refused part or entry leaves nothing half read. Shelf and slot numbers count from 1 in the
 * JSON and from 0 in the result.
 */
#include "content/loader/Validator.h"

#include <algorithm>

#include "content/loader/ContentMessages.h"

namespace sw::loader {

void Validator::CameraFocus(const json& v, const std::string& path, int shelves, LevelDef& level) {
  if (!Object(v, path, "a camera flight {\"shelves\": [N] or [N, M], \"delay\": seconds}")) return;
  Unknown(v, path, {"shelves", "delay"});
  CameraFocusDef focus;
  bool ok = true;
  if (const json* list = Require(v, path, "shelves", "the one or two shelves the camera flies over")) {
    if (!list->is_array() || list->empty() || list->size() > 2) {
      Expect(Join(path, "shelves"), "a list of one or two shelf numbers", *list);
      ok = false;
    } else {
      for (size_t i = 0; i < list->size(); ++i) {
        int n = 0;
        // The upper bound is kept at 1 or more so that the range is not empty. With no shelves
        // read, shelf 1 passes here, because the bad or absent "shelves" field of the level
        // already has its own message. With 3 shelves, 3 is stored as 2 and 4 is refused.
        if (Int((*list)[i], At(Join(path, "shelves"), i), 1, std::max(shelves, 1), n,
                "a shelf number from 1 to " + std::to_string(shelves)))
          focus.shelves.push_back(n - 1);
        else
          ok = false;
      }
    }
  } else {
    ok = false;
  }
  if (const json* d = Optional(v, "delay"))
    ok &= Number(*d, Join(path, "delay"), 0, 10, focus.delay, " (seconds after the level starts)");
  if (ok) level.cameraFocus = focus;
}

void Validator::Hands(const json& v, const std::string& path, int slots, int shelves, LevelDef& level) {
  // A gesture is stored as its position in this list, "tap" as 0 and "infinity" as 10, and the
  // test for a swipe or a sweep below relies on 2 and 3. Reordering the list, or inserting
  // anywhere but at the end, changes the stored codes.
  static const std::vector<std::string> gestures = {"tap",
                                                    "tapAndHold",
                                                    "swipe",
                                                    "sweep",
                                                    "horizontalSweep",
                                                    "verticalSweep",
                                                    "swipeLeftToRight",
                                                    "swipeRightToLeft",
                                                    "swipeTopToBottom",
                                                    "swipeBottomToTop",
                                                    "infinity"};
  constexpr size_t kMaxSteps = 4;
  if (!v.is_array() || v.empty() || v.size() > kMaxSteps) {
    Expect(path, "a list of 1 to " + std::to_string(kMaxSteps) + " steps {\"gesture\", \"at\", ...}", v);
    return;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = At(path, i);
    if (!Object(v[i], at, "a step {\"gesture\", \"at\", \"to\", \"delay\", \"holdTime\", \"speed\"}"))
      continue;
    Unknown(v[i], at, {"gesture", "at", "to", "delay", "holdTime", "speed"});
    HandStepDef step;
    bool ok = true;
    if (const json* g = Require(v[i], at, "gesture", "the gesture the hand shows")) {
      const std::string* s = g->is_string() ? &g->get_ref<const std::string&>() : nullptr;
      auto it = s ? std::find(gestures.begin(), gestures.end(), *s) : gestures.end();
      if (it == gestures.end()) {
        Expect(Join(at, "gesture"),
               "one of the gestures " + List(gestures) + (s ? Hint(*s, gestures, hintBudget_) : ""), *g);
        ok = false;
      } else {
        step.gesture = static_cast<int>(it - gestures.begin());
      }
    } else {
      ok = false;
    }
    if (const json* p = Require(v[i], at, "at", "where the hand shows the gesture"))
      ok &= Place(*p, Join(at, "at"), slots, shelves, false, step.at);
    else
      ok = false;
    // A swipe and a sweep run between two places; no other gesture has an end.
    const bool between = step.gesture == 2 || step.gesture == 3;
    const json* to = Optional(v[i], "to");
    // Whether "to" belongs here is judged only while ok holds, as a refused gesture leaves
    // step.gesture at its default and the message would name the wrong one. If an earlier field
    // failed, "to" still reaches the last branch and is checked as a place, so its own problems
    // show in the same run.
    if (ok && between && !to) {
      Error(at, "the field \"to\" is missing; a " + gestures[static_cast<size_t>(step.gesture)] +
                    " runs from \"at\" to \"to\"");
      ok = false;
    } else if (ok && !between && to) {
      Error(Join(at, "to"), "only a swipe or a sweep has an end; a " +
                                gestures[static_cast<size_t>(step.gesture)] + " shows where \"at\" is");
      ok = false;
    } else if (to) {
      ok &= Place(*to, Join(at, "to"), slots, shelves, false, step.to);
    }
    if (const json* d = Optional(v[i], "delay"))
      ok &= Number(*d, Join(at, "delay"), 0, 30, step.delay, " (seconds before the hand moves)");
    if (const json* h = Optional(v[i], "holdTime"))
      ok &= Number(*h, Join(at, "holdTime"), 0, 10, step.holdTime,
                   " (seconds of touching the screen that end the step)");
    if (const json* sp = Optional(v[i], "speed"))
      ok &= Number(*sp, Join(at, "speed"), 0.1, 5, step.speed, " (gestures a second)");
    if (ok) level.tutorialHands.push_back(step);
  }
}

// No field is required: an empty object is accepted and gives the level a SwipeDef with its
// default values. Level calls this only when the level has no cameraFocus.
void Validator::Swipe(const json& v, const std::string& path, LevelDef& level) {
  if (!Object(v, path, "the swipe settings {\"speed\", \"limit\", \"multiply\", \"twoD\"}")) return;
  Unknown(v, path, {"speed", "limit", "multiply", "twoD"});
  SwipeDef swipe;
  bool ok = true;
  if (const json* x = Optional(v, "speed"))
    ok &= Number(*x, Join(path, "speed"), 0.1, 100, swipe.speed, " (how fast the view follows the finger)");
  if (const json* x = Optional(v, "limit"))
    ok &= Number(*x, Join(path, "limit"), 0, 10000, swipe.limit, " (scene units, 0 for no limit)");
  if (const json* x = Optional(v, "multiply"))
    ok &= Number(*x, Join(path, "multiply"), 0.0001, 10, swipe.multiply, " (scene units per pixel)");
  if (const json* x = Optional(v, "twoD")) ok &= Bool(*x, Join(path, "twoD"), swipe.twoD);
  if (ok) level.swipe = swipe;
}

void Validator::Triggers(const json& v, const std::string& path, int shelves, LevelDef& level) {
  // As with the gestures, the position in the list is the stored code: "Kill" is 0 and "Obstacle"
  // is 7.
  static const std::vector<std::string> types = {"Kill",   "EmotionField", "MergeUp",         "MergeDown",
                                                 "Finish", "SpeedUp",      "AnimatorTrigger", "Obstacle"};
  constexpr size_t kMaxTriggers = 12;
  // An empty list passes here, unlike in Hands, and adds no markers.
  if (!v.is_array() || v.size() > kMaxTriggers) {
    Expect(path,
           "a list of at most " + std::to_string(kMaxTriggers) + " trigger markers {\"type\", \"at\", ...}",
           v);
    return;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = At(path, i);
    if (!Object(
            v[i], at,
            "a trigger marker {\"type\", \"at\", \"enterData\", \"exitData\", \"text\", \"hideOnEnter\"}"))
      continue;
    Unknown(v[i], at, {"type", "at", "enterData", "exitData", "text", "hideOnEnter"});
    TriggerDef t;
    bool ok = true;
    // The type may be left out and then keeps the default of TriggerDef; a type that is present
    // but unknown is refused and not replaced by that default.
    if (const json* k = Optional(v[i], "type")) {
      const std::string* s = k->is_string() ? &k->get_ref<const std::string&>() : nullptr;
      auto it = s ? std::find(types.begin(), types.end(), *s) : types.end();
      if (it == types.end()) {
        Expect(Join(at, "type"), "one of the kinds " + List(types) + (s ? Hint(*s, types, hintBudget_) : ""),
               *k);
        ok = false;
      } else {
        t.type = static_cast<int>(it - types.begin());
      }
    }
    PlaceDef place;
    if (const json* p = Require(v[i], at, "at", "the shelf the marker stands on")) {
      // With shelvesOnly set, Place accepts no slots, so 0 is passed for their number. The index
      // is copied even after a failure, which has no effect because ok then keeps the marker out
      // of the level.
      ok &= Place(*p, Join(at, "at"), 0, shelves, true, place);
      t.shelf = place.index;
    } else {
      ok = false;
    }
    constexpr int kBig = 1'000'000;
    if (const json* x = Optional(v[i], "enterData"))
      ok &= Int(*x, Join(at, "enterData"), -kBig, kBig, t.enterData);
    if (const json* x = Optional(v[i], "exitData"))
      ok &= Int(*x, Join(at, "exitData"), -kBig, kBig, t.exitData);
    if (const json* x = Optional(v[i], "text")) {
      const std::string* s = x->is_string() ? &x->get_ref<const std::string&>() : nullptr;
      // Both comparisons are needed for bytes above 0x7F: where char is signed they are negative
      // and fall under the first, and where it is unsigned the second catches them. An empty text
      // passes.
      if (!s || s->size() > 40 ||
          std::any_of(s->begin(), s->end(), [](char c) { return c < 0x20 || c > 0x7E; })) {
        Expect(Join(at, "text"), "a text of at most 40 printable ASCII characters", *x);
        ok = false;
      } else {
        t.text = *s;
      }
    }
    if (const json* x = Optional(v[i], "hideOnEnter")) ok &= Bool(*x, Join(at, "hideOnEnter"), t.hideOnEnter);
    if (ok) level.triggers.push_back(t);
  }
}

}  // namespace sw::loader
