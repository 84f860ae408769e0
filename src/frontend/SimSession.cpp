/*
 * Turns text command lines into game frames and JSON answers. RunLine checks a line's bytes,
 * splits it into words and tries one branch after another on the first word and the word count;
 * numbers are validated before a frame runs, so a refused number leaves the game where it was.
 * Helpers turn a key or control into a screen point, Tap and Swipe turn points into per-frame
 * input, and Step hands a frame to the engine and runs the callbacks. With onTap set, a tap goes
 * there whole and its owner steps the frames.
 */
#include "frontend/SimSession.h"

#include <chrono>
#include <cmath>
#include <cstdio>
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

// Splits at runs of whitespace, so a word is never empty and a blank line gives an empty list;
// RunLine relies on both when it looks at the first character of the first word.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The most frames one command may run: at the default step about 46 hours
// of game time, and a bound on how long one line of input keeps the
// simulator busy whatever the step.
constexpr int kMaxFramesPerCommand = 10'000'000;

// Frames are counted from the command's seconds; the tiny slack keeps
// "seconds 1" at 60 frames for a 1/60 step despite rounding. Counted in
// double, so a count past any int is caught before it is converted.
double FramesFor(float seconds, float dt) {
  // Part of a step counts as a whole frame: 0.02 s at a 1/60 step is 1.2 and runs 2 frames. Zero
  // seconds gives ceil(-0.0001), which is zero, so no frame runs.
  return std::ceil(static_cast<double>(seconds) / dt - 1e-4);
}

std::string Short(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

// Input echoed in a message is cut: a command line may be megabytes long.
constexpr size_t kMaxEchoedCommand = 200;
constexpr size_t kMaxEchoedWord = 40;

// Cuts `text` to at most `limit` bytes without splitting a UTF-8 sequence.
std::string Cut(const std::string& text, size_t limit) {
  // A longer text also guarantees that text[end] below is a valid index when end equals the limit.
  if (text.size() <= limit) return text;
  // The loop steps back while the first byte to be dropped is a continuation byte: with a limit of
  // 40 and a three-byte character at bytes 39 to 41, end moves to 39 and the whole character goes.
  // The size added after the cut is that of the full text.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Position (from 0) of the first byte that does not belong to a well-formed
// UTF-8 sequence, or npos. Overlong forms, surrogates and code points past
// U+10FFFF count as malformed, as JSON text would have them.
size_t FirstBadUtf8(std::string_view s) {
  // A fault inside a sequence is reported at its lead byte: for "a" followed by a lone 0xC3 the
  // answer is 1, where the broken sequence starts.
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    // These bounds apply to the second byte only; later bytes take the full 0x80 to 0xBF. The
    // narrowed cases keep out overlong forms (E0 80, F0 80), surrogates (ED A0) and code points
    // past the last one (F4 90).
    unsigned lo = 0x80, hi = 0xBF;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      // Stray continuation bytes, the leads C0 and C1, which could only start overlong forms, and
      // F5 and above end up here.
      return i;
    }
    for (size_t k = 1; k <= n; ++k) {
      if (i + k >= s.size()) return i;
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return i;
    }
    i += n + 1;
  }
  return std::string_view::npos;
}

// Names match exactly, case included, and key is left unset when the answer is false, so callers
// must check the answer before they use it.
bool ParseKey(const std::string& name, Key& key) {
  if (name == "X")
    key = Key::X;
  else if (name == "C")
    key = Key::C;
  else if (name == "B")
    key = Key::B;
  else if (name == "Space")
    key = Key::Space;
  else if (name == "Enter")
    key = Key::Enter;
  else if (name == "Backspace")
    key = Key::Backspace;
  else if (name == "Escape")
    key = Key::Escape;
  else
    return false;
  return true;
}

}  // namespace

// The engine is kept by reference and must outlive the session.
SimSession::SimSession(Engine& engine, float dt) : engine_(engine), dt_(dt) {}

// Only the engine's own step lies between the two clock readings; onFrame runs after the time is
// reported, so drawing done there does not count as game time.
void SimSession::Step(const InputState& input) {
  if (onStepTime) {
    const auto start = std::chrono::steady_clock::now();
    engine_.Step(dt_, input);
    onStepTime(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  } else {
    engine_.Step(dt_, input);
  }
  if (onFrame) onFrame();
}

// Runs heldFrames + 1 frames: the press, the rest of the hold and the release. A hold of 3 is one
// press frame, two held frames and one release frame. With onTap set, no frame is stepped here.
void SimSession::Tap(float x, float y, int heldFrames) {
  if (onTap) {
    onTap(x, y, heldFrames);
    return;
  }
  InputState in;
  in.pointerX = x;
  in.pointerY = y;
  in.pointerHeld = true;
  in.pointerDown = true;
  Step(in);
  // The down flag belongs to the first frame alone; left set, each held frame would read as a new
  // press.
  in.pointerDown = false;
  for (int i = 1; i < heldFrames; ++i) Step(in);
  in.pointerHeld = false;
  in.pointerUp = true;
  Step(in);
}

// Takes frames + 2 steps: the press at the start, the moves, and the release at the end point.
// From x 0 to 100 over 4 frames the moves are at 25, 50, 75 and 100. Unlike Tap this does not go
// through onTap. With frames at 0 nothing moves and the release happens at the start, so RunLine
// demands at least 1.
void SimSession::Swipe(float x0, float y0, float x1, float y1, int frames) {
  InputState in;
  in.pointerX = x0;
  in.pointerY = y0;
  in.pointerHeld = true;
  in.pointerDown = true;
  Step(in);
  in.pointerDown = false;
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    in.pointerX = x0 + (x1 - x0) * t;
    in.pointerY = y0 + (y1 - y0) * t;
    Step(in);
  }
  in.pointerHeld = false;
  in.pointerUp = true;
  Step(in);
}

// Each byte gets an InputState of its own, so nothing carries over into the next frame. Line
// breaks are dropped without using a frame, and a space goes in as a key press instead of text.
void SimSession::Type(const std::string& text) {
  for (char c : text) {
    if (c == '\r' || c == '\n') continue;
    InputState in;
    if (c == ' ')
      in.PressKey(Key::Space);
    else
      in.text = std::string(1, c);
    Step(in);
  }
}

// Writes x and y only when it answers true. It fails without a main camera or when the point is
// not in front of it.
bool SimSession::KeyScreenPoint(const KeyScript& key, float& x, float& y) const {
  Camera* cam = engine_.scene().mainCamera();
  if (!cam) return false;
  // Aim at the middle of the key's collider, the face a finger lands on.
  Vec3 target = key.object().position();
  // The collider may sit on a child with its own transform, so its centre is converted through
  // that child. A key without a collider is aimed at by its own position.
  if (auto* box = key.object().GetComponentInChildren<BoxCollider>())
    target = box->object().TransformPoint(box->center);
  const Vec3 s = cam->WorldToScreenPoint(target);
  if (s.z <= 0) return false;
  x = s.x;
  y = s.y;
  return true;
}

// Keys still in flight (created), breaking, hidden or special are passed over, so a tap goes to a
// key that is resting. When several carry the same letters, the first in the list wins.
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
  // Enter and delete both have isEnter set; isDel tells them apart.
  GameScript* gs = GameScript::Instance.get();
  if (!gs) return nullptr;
  for (const auto& ref : gs->keyList)
    if (KeyScript* k = ref.get(); k && k->isEnter && k->isDel == del && k->object().activeInHierarchy())
      return k;
  return nullptr;
}

// When the key has no screen point this answers false before any input is sent.
bool SimSession::TapKey(const KeyScript& key) {
  float x = 0, y = 0;
  if (!KeyScreenPoint(key, x, y)) return false;
  Tap(x, y);
  return true;
}

// Walks the scene's components in order and taps the middle of the first shown control that
// matches. For a button the argument must equal the one it is bound with; for a dropdown it picks
// the option. Every failure is reported before a tap is sent.
bool SimSession::TapControl(const std::string& handler, const std::string& arg, std::string& error) {
  Scene& scene = engine_.scene();
  std::optional<int> wanted;
  if (!arg.empty()) {
    int v = 0;
    if (!ParseNumber(arg, v)) {
      error = "argument '" + Cut(arg, kMaxEchoedWord) + "' is not a whole number";
      return false;
    }
    wanted = v;
  }
  for (size_t i = 0; i < scene.componentCount(); ++i) {
    SceneComponent* c = scene.componentAt(i);
    if (auto* b = dynamic_cast<Button*>(c)) {
      if (b->onClick.handler != handler || !InterfaceSystem::IsShown(scene, *b)) continue;
      // Without an argument the first shown button of this handler is taken, whatever argument it
      // is bound with.
      if (wanted && b->onClick.arg != wanted) continue;
      // A matching button that is disabled ends the search; later controls with the same handler
      // are not tried.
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
      // A dropdown cannot be used without an index. With 3 options the indexes 0, 1 and 2 pass.
      if (!wanted || *wanted < 0 || *wanted >= static_cast<int>(d->options.size())) {
        error =
            handler + " needs an option index from 0 to " + std::to_string(d->options.size()) + " minus 1";
        return false;
      }
      float l, bo, w, h;
      // A closed list takes two taps, one to open it and one on the option. The option's rectangle
      // is asked for only after the frames of the opening tap have run.
      if (!d->expanded) {
        d->Rect(l, bo, w, h);
        Tap(l + w / 2, bo + h / 2);
      }
      d->OptionRect(static_cast<size_t>(*wanted), l, bo, w, h);
      Tap(l + w / 2, bo + h / 2);
      return true;
    }
  }
  error = "no shown control is bound to " + Cut(handler, kMaxEchoedWord) +
          (arg.empty() ? "" : " " + Cut(arg, kMaxEchoedWord));
  return false;
}

// Blank lines and lines starting with # write nothing and go on. Branches that return true keep
// the run alive even after an error; only quit returns false.
bool SimSession::RunLine(const std::string& line, int lineNumber, std::ostream& out) {
  auto emit = [&](const nlohmann::json& j) {
    // The replace handler is needed because a failed line is echoed and may hold malformed bytes,
    // on which dump would otherwise throw. The indent of -1 keeps the object on one line.
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  };
  auto fail = [&](const std::string& message) {
    emit({{"error", message}, {"line", lineNumber}, {"command", Cut(line, kMaxEchoedCommand)}});
  };
  // Bytes that are not UTF-8 cannot be a command; the echo shows them as U+FFFD.
  if (const size_t bad = FirstBadUtf8(line); bad != std::string_view::npos) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(line[bad]));
    fail("the command holds the byte " + std::string(hex) + " at position " + std::to_string(bad + 1) +
         ", which is not UTF-8 text");
    return true;
  }
  const auto w = Words(line);
  if (w.empty() || w[0][0] == '#') return true;
  const std::string& cmd = w[0];
  auto ok = [&]() {
    emit({{"ok", cmd},
          {"line", lineNumber},
          {"frame", engine_.clock().frameCount},
          {"time", engine_.clock().time}});
  };
  // The limit is checked while the count is still a double, since converting a value too large for
  // int is undefined. A refused command runs no frame at all.
  auto step = [&](double frames) {
    if (frames > kMaxFramesPerCommand) {
      fail("that is " + Short(frames) + " frames at a step of " + Short(dt_) +
           " s; one command runs at most " + std::to_string(kMaxFramesPerCommand) + " frames");
      return;
    }
    for (int i = 0; i < static_cast<int>(frames); ++i) Step({});
    ok();
  };

  if ((cmd == "quit" || cmd == "dump" || cmd == "hash" || cmd == "enter" || cmd == "delete") &&
      w.size() > 1) {
    fail(cmd + " takes no arguments");
    return true;
  }
  if (cmd == "quit") {
    ok();
    return false;
  }
  if (cmd == "dump") {
    // The state is the whole answer; dump and hash write no separate ok line.
    emit(Dump());
    return true;
  }
  if (cmd == "hash") {
    emit({{"hash", StateHashText(engine_)}, {"line", lineNumber}, {"frame", engine_.clock().frameCount}});
    return true;
  }
  if ((cmd == "frames" || cmd == "seconds") && w.size() == 2) {
    if (cmd == "frames") {
      int frames = 0;
      if (!ParseNumber(w[1], frames) || frames < 0 || frames > kMaxFramesPerCommand) {
        fail("frames expects a whole number of frames from 0 to " + std::to_string(kMaxFramesPerCommand));
        return true;
      }
      step(frames);
    } else {
      float s = 0;
      // Written as !(s >= 0) so that a NaN is refused too. The upper limit alone does not bound
      // the frames: 100000 s is 6 million frames at a 1/60 step, but 20 million at 0.005, which
      // step then refuses.
      if (!ParseNumber(w[1], s) || !(s >= 0) || s > 100000) {
        fail("seconds expects a number of seconds from 0 to 100000");
        return true;
      }
      step(FramesFor(s, dt_));
    }
    return true;
  }
  if ((cmd == "tap" && w.size() == 3) || (cmd == "hold" && w.size() == 4)) {
    float x = 0, y = 0;
    int n = 1;
    // For tap, n keeps its 1 and the fourth word is never looked at.
    if (!ParseNumber(w[1], x) || !ParseNumber(w[2], y) || !std::isfinite(x) || !std::isfinite(y) ||
        (cmd == "hold" && (!ParseNumber(w[3], n) || n < 1 || n > 1000000))) {
      fail(cmd == "tap" ? "tap expects X Y in pixels"
                        : "hold expects X Y in pixels and a number of frames from 1 to 1000000");
      return true;
    }
    Tap(x, y, n);
    ok();
    return true;
  }
  if (cmd == "swipe" && w.size() == 6) {
    float p[4] = {};
    int n = 0;
    // Once good is false the && chain stops parsing, so p may be only partly filled; it is used
    // only after the check below.
    bool good = ParseNumber(w[5], n) && n >= 1 && n <= 1000000;
    for (int i = 0; i < 4; ++i)
      good = good && ParseNumber(w[static_cast<size_t>(i) + 1], p[i]) && std::isfinite(p[i]);
    if (!good) {
      fail("swipe expects X0 Y0 X1 Y1 in pixels and a number of frames from 1 to 1000000");
      return true;
    }
    Swipe(p[0], p[1], p[2], p[3], n);
    ok();
    return true;
  }
  if ((cmd == "key" && w.size() == 2) || ((cmd == "enter" || cmd == "delete") && w.size() == 1)) {
    // The word count was settled above, so w[1] exists for key, while enter and delete have no
    // second word.
    KeyScript* key = cmd == "key" ? FindKey(w[1]) : FindSpecialKey(cmd == "delete");
    if (!key) {
      fail(cmd == "key" ? "no landed key carries " + Cut(w[1], kMaxEchoedWord)
                        : "there is no " + cmd + " key");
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
      fail("press expects X, C, B, Space, Enter, Backspace or Escape");
      return true;
    }
    // The input lives for this one step, so the key is down for a single frame.
    InputState in;
    in.PressKey(k);
    Step(in);
    ok();
    return true;
  }
  if (cmd == "type" && w.size() >= 2) {
    // Everything after the command, spaces inside included.
    const size_t first = line.find_first_not_of(" \t", line.find("type") + 4);
    // Taken from the raw line, since splitting into words would lose inner spaces. For "  type a b
    // " the command starts at 2, the text at 7 and its last character is at 9, so "a b" is typed;
    // spaces at either end are lost.
    Type(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
    ok();
    return true;
  }
  if (cmd == "autoplay" && w.size() == 1) {
    // The player drives this same session, and its result is written in place of an ok line.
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
  // Known commands with the wrong number of words fall through to here as well, such as "tap 5" or
  // "autoplay now".
  fail("unknown or malformed command");
  return true;
}

}  // namespace sw
