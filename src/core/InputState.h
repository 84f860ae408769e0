#pragma once

#include <cstdint>
#include <string>

namespace sw {

enum class Key : uint8_t { X, Space, C, B, Enter, Backspace, Escape, kCount };

// What the front end read from its devices for one frame. The pointer is the
// primary touch (or the mouse); its position is in screen pixels with the
// origin at the bottom-left.
struct InputState {
  bool pointerHeld = false;   // down now (includes the frame it went down)
  bool pointerDown = false;   // went down this frame
  bool pointerUp = false;     // was released this frame
  float pointerX = 0;
  float pointerY = 0;
  uint32_t keysDown = 0;      // bit per Key: pressed this frame
  // The characters typed on a physical keyboard this frame, in order, as
  // the keyboard's layout made them (printable ASCII). The space bar comes
  // as Key::Space, not here.
  std::string text{};

  bool KeyDown(Key k) const { return (keysDown >> static_cast<unsigned>(k)) & 1u; }
  void PressKey(Key k) { keysDown |= 1u << static_cast<unsigned>(k); }
};

}  // namespace sw
