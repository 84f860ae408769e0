#pragma once

#include <cstdint>

#include "core/InputState.h"
#include "frontend/PointerQueue.h"

namespace sw {

// Gathers the window's input events into one frame's InputState. The mouse
// and the first finger on the screen both act as the pointer; the mouse
// events the platform synthesises from touches are ignored so a touch counts
// once. Positions are drawable pixels with the origin at the bottom-left.
// PointerQueue spreads a press and release within one frame over two, so a
// quick click is never lost. The test keys X,
// C and B only count in developer mode. Typed text (the window's text input
// events) is kept as printable ASCII for the frame's `text`.
class PointerInput {
 public:
  // Window size in screen coordinates and drawable size in pixels; they
  // differ on high-density displays.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  void SetDeveloperKeys(bool on) { developerKeys_ = on; }

  // Mouse positions are window coordinates with the origin at the top-left.
  void MouseButton(bool down, int x, int y, bool fromTouch);
  void MouseMotion(int x, int y, bool fromTouch);
  // Finger positions are 0..1 across the window from its top-left.
  enum class FingerPhase { Down, Move, Up };
  void Finger(FingerPhase phase, int64_t finger, float x, float y);
  void KeyPressed(Key key);
  // UTF-8 text the window's keyboard layout made; anything outside
  // printable ASCII, and the space (the space bar counts as Key::Space), is
  // left out.
  void Typed(const char* utf8);

  // This frame's state; pending edges are consumed.
  InputState TakeFrame();

 private:
  void FromWindow(int x, int y, float& px, float& py) const;
  void FromUnit(float x, float y, float& px, float& py) const;

  int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
  bool developerKeys_ = false;
  PointerQueue queue_;
  bool mouseDown_ = false;
  bool fingerActive_ = false;
  int64_t finger_ = 0;
};

}  // namespace sw
