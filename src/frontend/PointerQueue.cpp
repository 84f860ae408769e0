/*
 * Turns queued pointer events into one input state a frame. A frame reports at most one press or
 * one release; the event that would add another stays queued for the next.
 */
#include "frontend/PointerQueue.h"

#include <utility>

namespace sw {

InputState PointerQueue::NextFrame() {
  InputState in;
  while (!events_.empty()) {
    const Event e = events_.front();
    if (e.kind == Kind::Down) {
      if (in.pointerUp) break;
      if (!held_) {
        held_ = true;
        in.pointerDown = true;
      }
      x_ = e.x;
      y_ = e.y;
    } else if (e.kind == Kind::Move) {
      x_ = e.x;
      y_ = e.y;
    } else {
      if (held_) {
        // A press and release queued together thus give pointerDown in one frame and pointerUp in
        // the next.
        if (in.pointerDown) break;
        held_ = false;
        in.pointerUp = true;
      }
      // Other endings release the pointer where it last was.
      if (e.kind == Kind::Up) {
        x_ = e.x;
        y_ = e.y;
      }
    }
    events_.pop_front();
  }
  in.pointerHeld = held_;
  in.pointerX = x_;
  in.pointerY = y_;
  in.keysDown = keys_;
  keys_ = 0;
  in.text = std::move(text_);
  text_.clear();
  return in;
}

}  // namespace sw
