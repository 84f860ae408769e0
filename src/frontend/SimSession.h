#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Engine.h"
#include "frontend/StateDump.h"

namespace sw {

class KeyScript;

// The simulator's command language over a running game engine. Input goes
// through the same path as a player's touch: screen points, the camera ray,
// the key colliders and the interface controls.
//
//   frames N | seconds S          advance
//   tap X Y | hold X Y N          pointer at a screen pixel (origin bottom-left)
//   key LETTERS | enter | delete  tap a landed key
//   press X|C|B|Space|Enter|Backspace|Escape   a keyboard key on the next frame
//   type TEXT                     types TEXT on a physical keyboard, a
//                                 character a frame (a space is the space bar)
//   ui HANDLER [ARG]              tap the shown control bound to HANDLER
//   autoplay                      the autoplayer plays the running level to its end
//   screen W H                    the screen takes a new size (a resized window)
//   dump | hash | quit            the state, its hash (StateHash), the end
//
// Every command writes one JSON object on a line of its own; a bad command
// (malformed, not UTF-8, asking for too many frames) writes an error line
// naming it and the run goes on.
class SimSession {
 public:
  SimSession(Engine& engine, float dt);

  // Runs one command line. Answers false after `quit`.
  bool RunLine(const std::string& line, int lineNumber, std::ostream& out);

  // Called after every frame step (the desktop front end draws there).
  std::function<void()> onFrame;
  // Called with the wall-clock microseconds each frame step took, when set
  // (performance reports time the game's logic with it).
  std::function<void(double)> onStepTime;
  // When set, every tap (tap, hold, key, enter, delete, ui and the
  // autoplayer's) is handed to the front end, which delivers it through its
  // own input path and steps the frames itself: the press, heldFrames - 1
  // frames held, the release.
  std::function<void(float x, float y, int heldFrames)> onTap;
  // Resizes the screen for `screen W H` (a front end with a window resizes
  // it); without it the engine's screen size is set.
  std::function<void(int, int)> onResize;

  // Building blocks, also used by the autoplayer.
  void Step(const InputState& input);
  void Tap(float x, float y, int heldFrames = 1);
  // A finger put down at (x0, y0), moved evenly to (x1, y1) over `frames`
  // frames and lifted there.
  void Swipe(float x0, float y0, float x1, float y1, int frames);
  // Characters typed on a physical keyboard, one a frame.
  void Type(const std::string& text);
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
