#include "app/desktop/PointerInput.h"

namespace sw {

void PointerInput::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
  windowW_ = windowWidth > 0 ? windowWidth : 1;
  windowH_ = windowHeight > 0 ? windowHeight : 1;
  drawableW_ = drawableWidth > 0 ? drawableWidth : 1;
  drawableH_ = drawableHeight > 0 ? drawableHeight : 1;
}

void PointerInput::FromWindow(int x, int y, float& px, float& py) const {
  px = (static_cast<float>(x) + 0.5f) * drawableW_ / windowW_;
  py = drawableH_ - (static_cast<float>(y) + 0.5f) * drawableH_ / windowH_;
}

void PointerInput::Down(float x, float y) {
  x_ = x;
  y_ = y;
  if (held_) return;
  held_ = true;
  downEdge_ = true;
}

void PointerInput::Move(float x, float y) {
  x_ = x;
  y_ = y;
}

void PointerInput::Up() {
  if (!held_) return;
  if (downEdge_)
    upDeferred_ = true;
  else
    upEdge_ = true;
}

void PointerInput::HandleEvent(const SDL_Event& e) {
  float x, y;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
      FromWindow(e.button.x, e.button.y, x, y);
      Down(x, y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || fingerActive_) break;
      FromWindow(e.motion.x, e.motion.y, x, y);
      Move(x, y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
      FromWindow(e.button.x, e.button.y, x, y);
      Move(x, y);
      Up();
      break;
    case SDL_FINGERDOWN:
      if (fingerActive_ || held_) break;
      fingerActive_ = true;
      finger_ = e.tfinger.fingerId;
      Down(e.tfinger.x * drawableW_, (1.0f - e.tfinger.y) * drawableH_);
      break;
    case SDL_FINGERMOTION:
      if (fingerActive_ && e.tfinger.fingerId == finger_)
        Move(e.tfinger.x * drawableW_, (1.0f - e.tfinger.y) * drawableH_);
      break;
    case SDL_FINGERUP:
      if (fingerActive_ && e.tfinger.fingerId == finger_) {
        Move(e.tfinger.x * drawableW_, (1.0f - e.tfinger.y) * drawableH_);
        fingerActive_ = false;
        Up();
      }
      break;
    case SDL_KEYDOWN: {
      if (e.key.repeat) break;
      const SDL_Scancode sc = e.key.keysym.scancode;
      auto press = [&](Key k) { keys_ |= 1u << static_cast<unsigned>(k); };
      if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) press(Key::Enter);
      if (sc == SDL_SCANCODE_BACKSPACE) press(Key::Backspace);
      if (sc == SDL_SCANCODE_ESCAPE) press(Key::Escape);
      if (developerKeys_) {
        if (sc == SDL_SCANCODE_X) press(Key::X);
        if (sc == SDL_SCANCODE_C) press(Key::C);
        if (sc == SDL_SCANCODE_B) press(Key::B);
        if (sc == SDL_SCANCODE_SPACE) press(Key::Space);
      }
      break;
    }
    default:
      break;
  }
}

InputState PointerInput::TakeFrame() {
  InputState s;
  s.pointerDown = downEdge_;
  s.pointerUp = upEdge_;
  s.pointerHeld = held_ && !upEdge_;
  s.pointerX = x_;
  s.pointerY = y_;
  s.keysDown = keys_;
  if (upEdge_) held_ = false;
  downEdge_ = false;
  upEdge_ = upDeferred_;
  upDeferred_ = false;
  keys_ = 0;
  return s;
}

}  // namespace sw
