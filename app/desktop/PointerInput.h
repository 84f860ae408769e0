#pragma once

#include <SDL.h>

#include <cstdint>

#include "core/InputState.h"

namespace sw {

// Gathers SDL events into one frame's InputState. The mouse and the first
// finger on the screen both act as the pointer; the mouse events SDL
// synthesises from touches are ignored so a touch counts once. Positions are
// drawable pixels with the origin at the bottom-left. A press and release
// within one frame is reported as a press this frame and the release on the
// next, so a quick click is never lost.
class PointerInput {
 public:
  // Window size in screen coordinates and drawable size in pixels; they
  // differ on high-density displays.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
  void SetDeveloperKeys(bool on) { developerKeys_ = on; }

  void HandleEvent(const SDL_Event& e);
  // This frame's state; pending edges are consumed.
  InputState TakeFrame();

 private:
  void Down(float x, float y);
  void Move(float x, float y);
  void Up();
  void FromWindow(int x, int y, float& px, float& py) const;

  int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
  bool developerKeys_ = false;
  bool held_ = false;
  bool downEdge_ = false;
  bool upEdge_ = false;
  bool upDeferred_ = false;
  bool fingerActive_ = false;
  SDL_FingerID finger_ = 0;
  float x_ = 0, y_ = 0;
  uint32_t keys_ = 0;
};

}  // namespace sw
