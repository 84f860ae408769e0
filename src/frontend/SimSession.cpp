#include "frontend/SimSession.h"

#include <cmath>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/BoxCollider.h"
#include "core/Camera.h"
#include "core/InterfaceSystem.h"
#include "core/NumberParse.h"
#include "core/Scene.h"
#include "core/Widgets.h"
#include "frontend/Autoplayer.h"
#include "keyboard/KeyScript.h"
#include "play/GameScript.h"

namespace sw {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Frames are counted from the command's seconds; the tiny slack keeps
// "seconds 1" at 60 frames for a 1/60 step despite rounding.
int FramesFor(float seconds, float dt) {
  return static_cast<int>(std::ceil(seconds / dt - 1e-4f));
}

bool ParseKey(const std::string& name, Key& key) {
  if (name == "X")
    key = Key::X;
  else if (name == "C")
    key = Key::C;
  else if (name == "B")
    key = Key::B;
  else if (name == "Space")
    key = Key::Space;
  else
    return false;
  return true;
}

}  // namespace

SimSession::SimSession(Engine& engine, float dt) : engine_(engine), dt_(dt) {}

void SimSession::Step(const InputState& input) {
  engine_.Step(dt_, input);
  if (onFrame) onFrame();
}

void SimSession::Tap(float x, float y, int heldFrames) {
  InputState in;
  in.pointerX = x;
  in.pointerY = y;
  in.pointerHeld = true;
  in.pointerDown = true;
  Step(in);
  in.pointerDown = false;
  for (int i = 1; i < heldFrames; ++i) Step(in);
  in.pointerHeld = false;
  in.pointerUp = true;
  Step(in);
}

bool SimSession::KeyScreenPoint(const KeyScript& key, float& x, float& y) const {
  Camera* cam = engine_.scene().mainCamera();
  if (!cam) return false;
  // Aim at the middle of the key's collider, the face a finger lands on.
  Vec3 target = key.object().position();
  if (auto* box = key.object().GetComponentInChildren<BoxCollider>())
    target = box->object().TransformPoint(box->center);
  const Vec3 s = cam->WorldToScreenPoint(target);
  if (s.z <= 0) return false;
  x = s.x;
  y = s.y;
  return true;
}

KeyScript* SimSession::FindKey(const std::string& letters) const {
  GameScript* gs = GameScript::Instance.get();
  if (!gs) return nullptr;
  for (const auto& ref : gs->keyList) {
    KeyScript* k = ref.get();
    if (k && !k->isEnter && !k->created && !k->isBreaking() && k->letter == letters &&
        k->object().activeInHierarchy())
      return k;
  }
  return nullptr;
}

// Like letter keys, the special keys are found in the key list, where the
// game itself (the hint, the tutorial) looks for them.
KeyScript* SimSession::FindSpecialKey(bool del) const {
  GameScript* gs = GameScript::Instance.get();
  if (!gs) return nullptr;
  for (const auto& ref : gs->keyList)
    if (KeyScript* k = ref.get(); k && k->isEnter && k->isDel == del && k->object().activeInHierarchy())
      return k;
  return nullptr;
}

bool SimSession::TapKey(const KeyScript& key) {
  float x = 0, y = 0;
  if (!KeyScreenPoint(key, x, y)) return false;
  Tap(x, y);
  return true;
}

bool SimSession::TapControl(const std::string& handler, const std::string& arg, std::string& error) {
  Scene& scene = engine_.scene();
  std::optional<int> wanted;
  if (!arg.empty()) {
    int v = 0;
    if (!ParseNumber(arg, v)) {
      error = "argument '" + arg + "' is not a whole number";
      return false;
    }
    wanted = v;
  }
  for (size_t i = 0; i < scene.componentCount(); ++i) {
    SceneComponent* c = scene.componentAt(i);
    if (auto* b = dynamic_cast<Button*>(c)) {
      if (b->onClick.handler != handler || !InterfaceSystem::IsShown(scene, *b)) continue;
      if (wanted && b->onClick.arg != wanted) continue;
      if (!b->interactable) {
        error = "the control for " + handler + " is not interactable";
        return false;
      }
      float l, bo, w, h;
      b->Rect(l, bo, w, h);
      Tap(l + w / 2, bo + h / 2);
      return true;
    }
    if (auto* d = dynamic_cast<Dropdown*>(c)) {
      if (d->onValueChanged.handler != handler || !InterfaceSystem::IsShown(scene, *d)) continue;
      if (!wanted || *wanted < 0 || *wanted >= static_cast<int>(d->options.size())) {
        error =
            handler + " needs an option index from 0 to " + std::to_string(d->options.size()) + " minus 1";
        return false;
      }
      float l, bo, w, h;
      if (!d->expanded) {
        d->Rect(l, bo, w, h);
        Tap(l + w / 2, bo + h / 2);
      }
      d->OptionRect(static_cast<size_t>(*wanted), l, bo, w, h);
      Tap(l + w / 2, bo + h / 2);
      return true;
    }
  }
  error = "no shown control is bound to " + handler + (arg.empty() ? "" : " " + arg);
  return false;
}

bool SimSession::RunLine(const std::string& line, int lineNumber, std::ostream& out) {
  const auto w = Words(line);
  if (w.empty() || w[0][0] == '#') return true;
  const std::string& cmd = w[0];
  auto fail = [&](const std::string& message) {
    nlohmann::json j = {{"error", message}, {"line", lineNumber}, {"command", line}};
    out << j.dump() << "\n";
  };
  auto ok = [&]() {
    nlohmann::json j = {{"ok", cmd},
                        {"line", lineNumber},
                        {"frame", engine_.clock().frameCount},
                        {"time", engine_.clock().time}};
    out << j.dump() << "\n";
  };

  if (cmd == "quit") {
    ok();
    return false;
  }
  if (cmd == "dump" && w.size() == 1) {
    out << Dump().dump() << "\n";
    return true;
  }
  if ((cmd == "frames" || cmd == "seconds") && w.size() == 2) {
    int frames = 0;
    if (cmd == "frames") {
      if (!ParseNumber(w[1], frames) || frames < 0 || frames > 10'000'000) {
        fail("frames expects a whole number of frames from 0 to 10000000");
        return true;
      }
    } else {
      float s = 0;
      if (!ParseNumber(w[1], s) || !(s >= 0) || s > 100000) {
        fail("seconds expects a number of seconds from 0 to 100000");
        return true;
      }
      frames = FramesFor(s, dt_);
    }
    for (int i = 0; i < frames; ++i) Step({});
    ok();
    return true;
  }
  if ((cmd == "tap" && w.size() == 3) || (cmd == "hold" && w.size() == 4)) {
    float x = 0, y = 0;
    int n = 1;
    if (!ParseNumber(w[1], x) || !ParseNumber(w[2], y) ||
        (cmd == "hold" && (!ParseNumber(w[3], n) || n < 1 || n > 1000000))) {
      fail(cmd == "tap" ? "tap expects X Y in pixels"
                        : "hold expects X Y in pixels and a number of frames (1 or more)");
      return true;
    }
    Tap(x, y, n);
    ok();
    return true;
  }
  if ((cmd == "key" && w.size() == 2) || ((cmd == "enter" || cmd == "delete") && w.size() == 1)) {
    KeyScript* key = cmd == "key" ? FindKey(w[1]) : FindSpecialKey(cmd == "delete");
    if (!key) {
      fail(cmd == "key" ? "no landed key carries " + w[1] : "there is no " + cmd + " key");
      return true;
    }
    if (!TapKey(*key)) {
      fail("the key is not in front of the camera");
      return true;
    }
    ok();
    return true;
  }
  if (cmd == "press" && w.size() == 2) {
    Key k;
    if (!ParseKey(w[1], k)) {
      fail("press expects X, C, B or Space");
      return true;
    }
    InputState in;
    in.PressKey(k);
    Step(in);
    ok();
    return true;
  }
  if (cmd == "autoplay" && w.size() == 1) {
    Autoplayer player(*this);
    out << player.PlayCurrentLevel().ToJson().dump() << "\n";
    return true;
  }
  if (cmd == "screen" && w.size() == 3) {
    int width = 0, height = 0;
    if (!ParseNumber(w[1], width) || !ParseNumber(w[2], height) || width < 1 || height < 1 || width > 16384 ||
        height > 16384) {
      fail("screen expects a width and a height in pixels from 1 to 16384");
      return true;
    }
    if (onResize)
      onResize(width, height);
    else
      engine_.SetScreenSize(width, height);
    ok();
    return true;
  }
  if (cmd == "ui" && (w.size() == 2 || w.size() == 3)) {
    std::string error;
    if (!TapControl(w[1], w.size() == 3 ? w[2] : "", error))
      fail(error);
    else
      ok();
    return true;
  }
  fail("unknown or malformed command");
  return true;
}

}  // namespace sw
