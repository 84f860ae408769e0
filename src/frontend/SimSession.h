#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/StateDump.h"
#include "core/Engine.h"

namespace sw {

class KeyScript;

// The simulator's command language over a running game engine. Input goes
// through the same path as a player's touch: screen points, the camera ray,
// the key colliders and the interface controls.
//
//   frames N | seconds S          advance
//   tap X Y | hold X Y N          pointer at a screen pixel (origin bottom-left)
//   key LETTERS | enter | delete  tap a landed key
//   press X|C|B|Space             a keyboard key on the next frame
//   ui HANDLER [ARG]              tap the shown control bound to HANDLER
//   autoplay                      the autoplayer plays the running level to its end
//   screen W H                    the screen takes a new size (a resized window)
//   dump | quit
//
// Every command writes one JSON object on a line of its own.
class SimSession {
 public:
  SimSession(Engine& engine, float dt);

  // Runs one command line. Answers false after `quit`.
  bool RunLine(const std::string& line, int lineNumber, std::ostream& out);

  // Called after every frame step (the desktop front end draws there).
  std::function<void()> onFrame;
  // Resizes the screen for `screen W H` (a front end with a window resizes
  // it); without it the engine's screen size is set.
  std::function<void(int, int)> onResize;

  // Building blocks, also used by the autoplayer.
  void Step(const InputState& input);
  void Tap(float x, float y, int heldFrames = 1);
  // The screen point of a key, for a tap on it.
  bool KeyScreenPoint(const KeyScript& key, float& x, float& y) const;
  // First landed key in keyList order whose letters are `letters`
  // ("enter"/"delete" special names are handled by the caller).
  KeyScript* FindKey(const std::string& letters) const;
  KeyScript* FindSpecialKey(bool del) const;
  bool TapKey(const KeyScript& key);
  // Taps the shown control bound to `handler`; false with `error` set otherwise.
  bool TapControl(const std::string& handler, const std::string& arg, std::string& error);

  nlohmann::json Dump() { return dump_.Dump(engine_); }
  Engine& engine() { return engine_; }
  float dt() const { return dt_; }

 private:
  Engine& engine_;
  float dt_;
  StateDump dump_;
};

}  // namespace sw
