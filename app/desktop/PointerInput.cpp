/*
 * Turns mouse, finger and key events into calls on one PointerQueue, from which TakeFrame draws
 * the frame's state. Mouse and finger shut each other out: whichever is pressed first holds the
 * pointer until its release. Positions are converted with the latest sizes, so SetSizes has to
 * follow a resize.
 */
#include "PointerInput.h"

#include <string>

namespace sw {

void PointerInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  // Window sizes are divisors in FromWindow, so zero or less becomes 1.
  windowW_ = windowWidth > 0 ? windowWidth : 1;
  windowH_ = windowHeight > 0 ? windowHeight : 1;
  drawableW_ = drawableWidth > 0 ? drawableWidth : 1;
  drawableH_ = drawableHeight > 0 ? drawableHeight : 1;
}

// The centre of the window pixel, in drawable pixels from the bottom-left.
void PointerInput::FromWindow(int x, int y, float& px, float& py) const {
  // With a 720-wide window and 1440 drawable pixels, x = 0 gives 0.5 * 1440 / 720 = 1, the middle
  // of the two pixels it covers.
  px = (static_cast<float>(x) + 0.5f) * static_cast<float>(drawableW_) / static_cast<float>(windowW_);
  py = static_cast<float>(drawableH_) -
       (static_cast<float>(y) + 0.5f) * static_cast<float>(drawableH_) / static_cast<float>(windowH_);
}

void PointerInput::FromUnit(float x, float y, float& px, float& py) const {
  px = x * static_cast<float>(drawableW_);
  py = (1.0f - y) * static_cast<float>(drawableH_);
}

void PointerInput::MouseButton(bool down, int x, int y, bool fromTouch) {
  if (fromTouch || fingerActive_) return;
  float px, py;
  FromWindow(x, y, px, py);
  // Drops repeats, and also the release of a press that was ignored while a finger was down.
  if (down == mouseDown_) return;
  mouseDown_ = down;
  if (down)
    queue_.Down(px, py);
  else
    queue_.Up(px, py);
}

void PointerInput::MouseMotion(int x, int y, bool fromTouch) {
  if (fromTouch || fingerActive_) return;
  float px, py;
  FromWindow(x, y, px, py);
  queue_.Move(px, py);
}

void PointerInput::Finger(FingerPhase phase, int64_t finger, float x, float y) {
  float px, py;
  FromUnit(x, y, px, py);
  if (phase == FingerPhase::Down) {
    // Only the first finger points; a touch while the mouse is held is ignored.
    if (fingerActive_ || mouseDown_) return;
    fingerActive_ = true;
    finger_ = finger;
    queue_.Down(px, py);
    return;
  }
  // Moves and releases of other fingers end here, so they can't drag or lift the pointer.
  if (!fingerActive_ || finger != finger_) return;
  if (phase == FingerPhase::Move) {
    queue_.Move(px, py);
    return;
  }
  fingerActive_ = false;
  queue_.Up(px, py);
}

void PointerInput::KeyPressed(Key key) {
  const bool testKey = key == Key::X || key == Key::C || key == Key::B;
  if (testKey && !developerKeys_) return;
  queue_.PressKey(key);
}

void PointerInput::Typed(const char* utf8) {
  std::string kept;
  // Bytes of multi-byte UTF-8 characters fail one of the two comparisons whether char is signed or
  // not.
  for (const char* c = utf8; c && *c; ++c)
    if (*c > ' ' && *c < 127) kept += *c;
  queue_.Type(kept);
}

InputState PointerInput::TakeFrame() {
  return queue_.NextFrame();
}

}  // namespace sw
