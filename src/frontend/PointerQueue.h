#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "core/InputState.h"

namespace sw {

// Turns the browser's pointer events, which arrive at any time between
// animation frames, into one InputState per frame. A press and its release
// that arrive within one frame are spread over two frames, so the game sees
// the pointer held for at least one frame, exactly as a tap in the simulator
// or on the desktop; a release and a new press within one frame are spread
// likewise. Positions are screen pixels, origin bottom-left.
class PointerQueue {
 public:
  void Down(float x, float y) { events_.push_back({Kind::Down, x, y}); }
  void Move(float x, float y) { events_.push_back({Kind::Move, x, y}); }
  void Up(float x, float y) { events_.push_back({Kind::Up, x, y}); }
  // The pointer went away without a position (touch cancelled, window lost
  // focus): released where it last was.
  void Cancel() { events_.push_back({Kind::Cancel, 0, 0}); }
  void PressKey(Key k) { keys_ |= 1u << static_cast<unsigned>(k); }
  // Characters typed on a physical keyboard; all of them reach the next frame.
  void Type(std::string_view characters) { text_ += characters; }

  // This frame's input; events that would merge with an earlier one of this
  // frame wait for the next.
  InputState NextFrame();

  bool held() const { return held_; }
  bool pending() const { return !events_.empty(); }

 private:
  enum class Kind : uint8_t { Down, Move, Up, Cancel };
  struct Event {
    Kind kind;
    float x, y;
  };

  std::deque<Event> events_;
  bool held_ = false;
  float x_ = 0, y_ = 0;
  uint32_t keys_ = 0;
  std::string text_;
};

}  // namespace sw
