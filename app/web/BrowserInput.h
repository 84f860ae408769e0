#pragma once

#include "frontend/PointerQueue.h"

namespace sw {

// Feeds the page's touch and mouse events and a physical keyboard's typed
// characters, Space, Enter, Backspace and Escape (and, in developer mode,
// the test shortcuts Ctrl+X, Ctrl+C and Ctrl+B) into a PointerQueue. The first finger down
// is the pointer until it lifts; further fingers are ignored. Touch events
// are consumed, so the browser neither scrolls, zooms nor sends the mouse
// events it would otherwise make up from them.
class BrowserInput {
 public:
  BrowserInput(const char* canvasSelector, bool developerKeys);
  ~BrowserInput();
  BrowserInput(const BrowserInput&) = delete;
  BrowserInput& operator=(const BrowserInput&) = delete;

  // The canvas's top-left corner on the page (CSS pixels), its drawing
  // buffer's pixels per CSS pixel and its height in pixels, for converting
  // event positions (CSS pixels of the page) into screen pixels from the
  // bottom-left.
  void SetCanvasGeometry(float left, float top, float pixelsPerCssX, float pixelsPerCssY, int pixelHeight);

  InputState NextFrame() { return queue_.NextFrame(); }

 private:
  struct Handlers;
  float ToX(long clientX) const { return (static_cast<float>(clientX) - left_) * scaleX_; }
  float ToY(long clientY) const {
    return static_cast<float>(pixelHeight_) - (static_cast<float>(clientY) - top_) * scaleY_;
  }

  const char* canvas_;
  bool developerKeys_;
  PointerQueue queue_;
  float left_ = 0, top_ = 0;
  float scaleX_ = 1, scaleY_ = 1;
  int pixelHeight_ = 1;
  long touchId_ = -1;
  bool mouseHeld_ = false;
  double lastTouchMs_ = -1e9;
};

}  // namespace sw
