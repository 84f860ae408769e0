/*
 * Runs a line-based command language against the engine. RunLine checks the text, looks its first
 * word up in kCommands and calls the function found there, which parses its arguments and plays
 * them as input through a SimSession method such as Tap, Swipe or Type. Unless a hook takes over,
 * that input ends in Step, which advances the engine by the fixed dt_. Keys and controls are found
 * in the scene first and then touched at their place on the screen. Answers are JSON, one object a
 * line, with an "error" entry when a command is refused.
 */
#include "frontend/SimSession.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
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

// The most frames one command may run: at the default step about 46 hours
// of game time, and a bound on how long one line of input keeps the
// simulator busy whatever the step.
constexpr int kMaxFramesPerCommand = 10'000'000;

// Frames are counted from the command's seconds; the tiny slack keeps
// "seconds 1" at 60 frames for a 1/60 step despite rounding. Counted in
// double, so a count past any int is caught before it is converted.
double FramesFor(float seconds, float dt) {
  // A part of a frame counts as a whole one: 0.02 s at a 1/60 step is 1.2 steps and runs 2 frames,
  // while 0 s runs none.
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
  if (text.size() <= limit) return text;
  // text[end] is the first byte dropped. While it is a continuation byte the cut moves back, so
  // the whole character goes: with a limit of 40 and a three-byte character starting at 39, the
  // cut lands at 39. The note on the full size comes on top of the limit.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Position (from 0) of the first byte that does not belong to a well-formed
// UTF-8 sequence, or npos. Overlong forms, surrogates and code points past
// U+10FFFF count as malformed, as JSON text would have them.
size_t FirstBadUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = 0;
    // Bounds of the second byte only; later ones may be anything from 0x80 to 0xBF. The lead byte
    // narrows them: below 0xA0 after 0xE0 or below 0x90 after 0xF0 the form is overlong, above
    // 0x9F after 0xED it is a surrogate, above 0x8F after 0xF4 it is past U+10FFFF.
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
      return i;
    }
    for (size_t k = 1; k <= n; ++k) {
      // A sequence that is cut short or broken is reported at its lead byte, not at the byte that
      // breaks it.
      if (i + k >= s.size()) return i;
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return i;
    }
    i += n + 1;
  }
  return std::string_view::npos;
}

// Names must match in case too; on false `key` is left as it was.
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

SimSession::SimSession(Engine& engine, float dt) : engine_(engine), dt_(dt) {}

void SimSession::Step(const InputState& input) {
  if (onStepTime) {
    // Only the engine's step is timed, in microseconds on a clock that never runs backwards.
    // onFrame comes after the measurement, so its cost stays out of it.
    const auto start = std::chrono::steady_clock::now();
    engine_.Step(dt_, input);
    onStepTime(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  } else {
    engine_.Step(dt_, input);
  }
  if (onFrame) onFrame();
}

// Sends the pointer held for `heldFrames` frames and then one frame of release, so a tap held for
// 1 frame takes 2 steps. pointerDown is set in the first frame alone, as the press is an edge and
// the hold a state. With onTap set, the hook gets the whole tap and nothing is stepped here.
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
  in.pointerDown = false;
  for (int i = 1; i < heldFrames; ++i) Step(in);
  in.pointerHeld = false;
  in.pointerUp = true;
  Step(in);
}

// Takes `frames` + 2 steps: the press at the start, the moves, and the release at the last
// position. From x 100 to 200 in 4 frames the moves are at 125, 150, 175 and 200.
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

// Feeds one char a frame, so "ab c" takes 4 frames. A space goes in as a key press instead of
// text, and line ends are skipped without using up a frame.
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

// On false, with no main camera or a key that is not in front of it, `x` and `y` are left
// untouched.
bool SimSession::KeyScreenPoint(const KeyScript& key, float& x, float& y) const {
  Camera* cam = engine_.scene().mainCamera();
  if (!cam) return false;
  // Aim at the middle of the key's collider, the face a finger lands on.
  Vec3 target = key.object().position();
  // The centre is in the collider's own space and has to be taken to the world first. A key
  // without a collider is aimed at by its object's position.
  if (auto* box = key.object().GetComponentInChildren<BoxCollider>())
    target = box->object().TransformPoint(box->center);
  const Vec3 s = cam->WorldToScreenPoint(target);
  if (s.z <= 0) return false;
  x = s.x;
  y = s.y;
  return true;
}

// The first match in list order wins when several keys carry the same letters. `letters` is
// compared with the key's whole text, and keys that are created, breaking or inactive are passed
// over. The pointer is borrowed from the scene, so use it before stepping again.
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
  // Both special keys have isEnter set; isDel alone tells delete from enter.
  for (const auto& ref : gs->keyList)
    if (KeyScript* k = ref.get(); k && k->isEnter && k->isDel == del && k->object().activeInHierarchy())
      return k;
  return nullptr;
}

// True means that a tap was sent to the key's place, not that the game acted on it.
bool SimSession::TapKey(const KeyScript& key) {
  float x = 0, y = 0;
  if (!KeyScreenPoint(key, x, y)) return false;
  Tap(x, y);
  return true;
}

// Taps the first shown button or dropdown, in scene order, that is bound to `handler`. For a
// button `arg` narrows the match, for a dropdown it is the option to pick. `error` is filled on
// each return of false.
bool SimSession::TapControl(const std::string& handler, const std::string& arg, std::string& error) {
  Scene& scene = engine_.scene();
  // Stays empty when no argument was given; then a button matches by its handler alone, while a
  // dropdown is refused.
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
      if (wanted && b->onClick.arg != wanted) continue;
      // A disabled match ends the search with an error, even if another button further on would
      // fit.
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
      // A closed list is opened by a first tap. The option's rectangle is asked for only after
      // that, since the tap may have changed the layout.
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

namespace {

// A command line being run: its words, and the answers it writes.
struct Call {
  // Holds references to RunLine's arguments and locals, so it must not outlive that call.
  SimSession& session;
  const std::string& line;
  const std::vector<std::string>& words;
  int lineNumber;
  std::ostream& out;

  const std::string& name() const { return words[0]; }
  void Emit(const nlohmann::json& j) const {
    // The compact form keeps an answer on one line. `replace` is needed because the echoed command
    // may hold malformed UTF-8, on which the JSON library's default handler throws.
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }
  void Fail(const std::string& message) const {
    Emit({{"error", message}, {"line", lineNumber}, {"command", Cut(line, kMaxEchoedCommand)}});
  }
  void Ok() const {
    // Read after the command has run, so the answer gives the frame and time it reached.
    const auto& clock = session.engine().clock();
    Emit({{"ok", name()}, {"line", lineNumber}, {"frame", clock.frameCount}, {"time", clock.time}});
  }
};

// Runs `frames` frames without input.
void Advance(const Call& call, double frames) {
  // The step matters as well as the seconds: 100000 s is about 6,000,000 frames at 1/60 and runs,
  // but about 100,000,000 at 1/1000 and is refused before anything is stepped.
  if (frames > kMaxFramesPerCommand) {
    call.Fail("that is " + Short(frames) + " frames at a step of " + Short(call.session.dt()) +
              " s; one command runs at most " + std::to_string(kMaxFramesPerCommand) + " frames");
    return;
  }
  for (int i = 0; i < static_cast<int>(frames); ++i) call.session.Step({});
  call.Ok();
}

void RunFrames(const Call& call) {
  int frames = 0;
  if (!ParseNumber(call.words[1], frames) || frames < 0 || frames > kMaxFramesPerCommand)
    return call.Fail("frames expects a whole number of frames from 0 to " +
                     std::to_string(kMaxFramesPerCommand));
  Advance(call, frames);
}

void RunSeconds(const Call& call) {
  float s = 0;
  // Written as !(s >= 0) so that NaN, which fails every comparison, is refused along with negative
  // numbers.
  if (!ParseNumber(call.words[1], s) || !(s >= 0) || s > 100000)
    return call.Fail("seconds expects a number of seconds from 0 to 100000");
  Advance(call, FramesFor(s, call.session.dt()));
}

// `tap X Y` and `hold X Y N`.
void RunTouch(const Call& call) {
  const auto& w = call.words;
  const bool hold = call.name() == "hold";
  float x = 0, y = 0;
  // Stays 1 for `tap`, which has no fourth word; the check below reads w[3] only when `hold` is
  // set.
  int n = 1;
  if (!ParseNumber(w[1], x) || !ParseNumber(w[2], y) || !std::isfinite(x) || !std::isfinite(y) ||
      (hold && (!ParseNumber(w[3], n) || n < 1 || n > 1000000)))
    return call.Fail(hold ? "hold expects X Y in pixels and a number of frames from 1 to 1000000"
                          : "tap expects X Y in pixels");
  call.session.Tap(x, y, n);
  call.Ok();
}

void RunSwipe(const Call& call) {
  float p[4] = {};
  int n = 0;
  bool good = ParseNumber(call.words[5], n) && n >= 1 && n <= 1000000;
  // Words 1 to 4 fill p[0] to p[3]. All five numbers are checked before any input is sent, so a
  // bad line leaves the game as it was.
  for (int i = 0; i < 4; ++i)
    good = good && ParseNumber(call.words[static_cast<size_t>(i) + 1], p[i]) && std::isfinite(p[i]);
  if (!good) return call.Fail("swipe expects X0 Y0 X1 Y1 in pixels and a number of frames from 1 to 1000000");
  call.session.Swipe(p[0], p[1], p[2], p[3], n);
  call.Ok();
}

// `key LETTERS`, `enter` and `delete`.
void RunTapKey(const Call& call) {
  const std::string& cmd = call.name();
  // Only `key` has a second word to read. The key found is tapped with no frame in between, so the
  // pointer cannot go stale.
  KeyScript* key =
      cmd == "key" ? call.session.FindKey(call.words[1]) : call.session.FindSpecialKey(cmd == "delete");
  if (!key)
    return call.Fail(cmd == "key" ? "no landed key carries " + Cut(call.words[1], kMaxEchoedWord)
                                  : "there is no " + cmd + " key");
  if (!call.session.TapKey(*key)) return call.Fail("the key is not in front of the camera");
  call.Ok();
}

void RunPress(const Call& call) {
  Key k;
  if (!ParseKey(call.words[1], k))
    return call.Fail("press expects X, C, B, Space, Enter, Backspace or Escape");
  // The key is pressed for a single frame; no release is sent.
  InputState in;
  in.PressKey(k);
  call.session.Step(in);
  call.Ok();
}

void RunType(const Call& call) {
  // Everything after the command, spaces inside included.
  const std::string& line = call.line;
  // Only blanks can stand before the command, so the first "type" in the line is the command
  // itself. The table demands a word after it, so there is text to find. Blanks at both ends are
  // dropped: "type  ab c " types "ab c".
  const size_t first = line.find_first_not_of(" \t", line.find("type") + 4);
  call.session.Type(line.substr(first, line.find_last_not_of(" \t\r") + 1 - first));
  call.Ok();
}

void RunAutoplay(const Call& call) {
  Autoplayer player(call.session);
  // The player's result is the answer itself; no "ok" line follows it.
  call.out << player.PlayCurrentLevel().ToJson().dump() << "\n";
}

void RunScreen(const Call& call) {
  int width = 0, height = 0;
  if (!ParseNumber(call.words[1], width) || !ParseNumber(call.words[2], height) || width < 1 || height < 1 ||
      width > 16384 || height > 16384)
    return call.Fail("screen expects a width and a height in pixels from 1 to 16384");
  // With onResize set, the engine is not told of the size here; that is left to the hook.
  if (call.session.onResize)
    call.session.onResize(width, height);
  else
    call.session.engine().SetScreenSize(width, height);
  call.Ok();
}

void RunUi(const Call& call) {
  std::string error;
  if (!call.session.TapControl(call.words[1], call.words.size() == 3 ? call.words[2] : "", error))
    return call.Fail(error);
  call.Ok();
}

void RunDump(const Call& call) {
  call.Emit(call.session.Dump());
}

void RunHash(const Call& call) {
  Engine& engine = call.session.engine();
  call.Emit(
      {{"hash", StateHashText(engine)}, {"line", call.lineNumber}, {"frame", engine.clock().frameCount}});
}

// Only answers; the session ends because RunLine returns false for this name.
void RunQuit(const Call& call) {
  call.Ok();
}

// A command of the language: its name, the number of words it takes after
// it (a command given another number is malformed, and one that takes none
// says so when `saysNoArguments`) and what it does.
struct Command {
  const char* name;
  size_t fewest, most;
  void (*run)(const Call&);
  bool saysNoArguments = false;
};
constexpr size_t kAny = std::numeric_limits<size_t>::max();
// The word counts are what allows the functions to index `words` unchecked: the 5 of `swipe`
// guarantees words[1] to words[5]. Lower a minimum only together with the function that reads
// them. RunTouch and RunTapKey serve several names and tell them apart by name().
const Command kCommands[] = {
    {"frames", 1, 1, RunFrames},
    {"seconds", 1, 1, RunSeconds},
    {"tap", 2, 2, RunTouch},
    {"hold", 3, 3, RunTouch},
    {"swipe", 5, 5, RunSwipe},
    {"key", 1, 1, RunTapKey},
    {"enter", 0, 0, RunTapKey, true},
    {"delete", 0, 0, RunTapKey, true},
    {"press", 1, 1, RunPress},
    {"type", 1, kAny, RunType},
    {"ui", 1, 2, RunUi},
    {"autoplay", 0, 0, RunAutoplay},
    {"screen", 2, 2, RunScreen},
    {"dump", 0, 0, RunDump, true},
    {"hash", 0, 0, RunHash, true},
    {"quit", 0, 0, RunQuit, true},
};

}  // namespace

// Returns false only after `quit` has run; a refused line returns true, so the caller can go on
// with the next one.
bool SimSession::RunLine(const std::string& line, int lineNumber, std::ostream& out) {
  const auto words = Words(line);
  const Call call{*this, line, words, lineNumber, out};
  // Bytes that are not UTF-8 cannot be a command; the echo shows them as U+FFFD.
  if (const size_t bad = FirstBadUtf8(line); bad != std::string_view::npos) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(line[bad]));
    call.Fail("the command holds the byte " + std::string(hex) + " at position " + std::to_string(bad + 1) +
              ", which is not UTF-8 text");
    return true;
  }
  // Blank lines and # lines get no answer at all. The UTF-8 check comes first, so a # line with a
  // malformed byte is still reported.
  if (words.empty() || words[0][0] == '#') return true;
  const size_t given = words.size() - 1;
  for (const Command& command : kCommands) {
    if (words[0] != command.name) continue;
    // `quit now` ends up here too: it is refused and the session goes on.
    if (given > 0 && command.saysNoArguments) {
      call.Fail(words[0] + " takes no arguments");
      return true;
    }
    // Names are unique in the table, so a wrong word count can stop the search and fall through to
    // the general error.
    if (given < command.fewest || given > command.most) break;
    command.run(call);
    return words[0] != "quit";
  }
  call.Fail("unknown or malformed command");
  return true;
}

}  // namespace sw
