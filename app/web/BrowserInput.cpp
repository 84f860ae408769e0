/*
 * Turns browser events into calls on one PointerQueue, which NextFrame reads once a frame. Touch
 * and mouse share that queue, so touchId_ and mouseHeld_ record which of them holds the pointer,
 * and recent touches silence the mouse. Positions are converted with the last canvas geometry set,
 * so SetCanvasGeometry has to be called before the first event and after each change of layout.
 */
#include "BrowserInput.h"

#include <emscripten/html5.h>

#include <cstring>

namespace sw {

namespace {
// Mouse events this soon after a touch are the browser's emulation of that
// touch, which some browsers send despite the touch being consumed.
constexpr double kTouchMouseGapMs = 800;
}  // namespace

// Nested in the class so that these plain callbacks can reach its private members; data is the
// BrowserInput given at registration.
struct BrowserInput::Handlers {
  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& self = *static_cast<BrowserInput*>(data);
    self.lastTouchMs_ = emscripten_get_now();
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      // The list also holds fingers that are merely resting on the screen; only the changed ones
      // belong to this event.
      if (!t.isChanged) continue;
      const float x = self.ToX(t.clientX), y = self.ToY(t.clientY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (self.touchId_ != -1) continue;
        self.touchId_ = t.identifier;
        self.queue_.Down(x, y);
      } else if (t.identifier == self.touchId_) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          self.queue_.Move(x, y);
        } else {
          // Released before the queue is told, so the next touchstart can claim the pointer. A
          // touchcancel ends the press with Cancel, not Up.
          self.touchId_ = -1;
          if (type == EMSCRIPTEN_EVENT_TOUCHEND)
            self.queue_.Up(x, y);
          else
            self.queue_.Cancel();
        }
      }
    }
    return EM_TRUE;
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& self = *static_cast<BrowserInput*>(data);
    // After a touch at 1000 ms, mouse events are ignored until 1800 ms, and for as long as a
    // finger holds the pointer.
    if (emscripten_get_now() - self.lastTouchMs_ < kTouchMouseGapMs || self.touchId_ != -1) return EM_FALSE;
    const float x = self.ToX(e->clientX), y = self.ToY(e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      if (e->button != 0 || self.mouseHeld_) return EM_FALSE;
      self.mouseHeld_ = true;
      self.queue_.Down(x, y);
      return EM_TRUE;
    }
    // The window sends moves and releases for the whole page; those without a press that began on
    // the canvas are dropped.
    if (!self.mouseHeld_) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
      self.queue_.Move(x, y);
    } else if (e->button == 0) {
      self.mouseHeld_ = false;
      self.queue_.Up(x, y);
    }
    return EM_FALSE;
  }

  // Letters type, Space, Enter, Backspace and Escape are the game's keys;
  // the test shortcuts are Ctrl chords in developer mode. Other chords are
  // the browser's own.
  static EM_BOOL Key(int, const EmscriptenKeyboardEvent* e, void* data) {
    auto& self = *static_cast<BrowserInput*>(data);
    // A held key counts once; the browser's auto-repeat is left out.
    if (e->repeat) return EM_FALSE;
    if (e->ctrlKey || e->metaKey || e->altKey) {
      if (!self.developerKeys_ || !e->ctrlKey) return EM_FALSE;
      // code names the physical key, so the chords stay in place on any keyboard layout, while
      // typed letters below go by key, the character produced.
      if (std::strcmp(e->code, "KeyX") == 0)
        self.queue_.PressKey(sw::Key::X);
      else if (std::strcmp(e->code, "KeyC") == 0)
        self.queue_.PressKey(sw::Key::C);
      else if (std::strcmp(e->code, "KeyB") == 0)
        self.queue_.PressKey(sw::Key::B);
      else
        return EM_FALSE;
      return EM_TRUE;
    }
    if (std::strcmp(e->code, "Space") == 0)
      self.queue_.PressKey(sw::Key::Space);
    else if (std::strcmp(e->key, "Enter") == 0)
      self.queue_.PressKey(sw::Key::Enter);
    else if (std::strcmp(e->key, "Backspace") == 0)
      self.queue_.PressKey(sw::Key::Backspace);
    else if (std::strcmp(e->key, "Escape") == 0)
      self.queue_.PressKey(sw::Key::Escape);
    else if (e->key[0] > ' ' && e->key[0] < 127 && e->key[1] == '\0')
      self.queue_.Type(e->key);
    else
      return EM_FALSE;
    return EM_TRUE;
  }

  // A pointer held while the page loses focus never sees its release.
  static EM_BOOL Blur(int, const EmscriptenFocusEvent*, void* data) {
    auto& self = *static_cast<BrowserInput*>(data);
    // Cancel ends the press without an Up. With both holds cleared, a release that arrives later
    // is ignored.
    if (self.mouseHeld_ || self.touchId_ != -1) self.queue_.Cancel();
    self.mouseHeld_ = false;
    self.touchId_ = -1;
    return EM_FALSE;
  }
};

BrowserInput::BrowserInput(const char* canvasSelector, bool developerKeys)
    : canvas_(canvasSelector), developerKeys_(developerKeys) {
  // The browser keeps this pointer for every callback, so the object must stay at one address;
  // that is why copying is deleted.
  emscripten_set_touchstart_callback(canvas_, this, EM_TRUE, &Handlers::Touch);
  emscripten_set_touchmove_callback(canvas_, this, EM_TRUE, &Handlers::Touch);
  emscripten_set_touchend_callback(canvas_, this, EM_TRUE, &Handlers::Touch);
  emscripten_set_touchcancel_callback(canvas_, this, EM_TRUE, &Handlers::Touch);
  emscripten_set_mousedown_callback(canvas_, this, EM_TRUE, &Handlers::Mouse);
  // Moves and the release are followed outside the canvas too, so a drag
  // that leaves it still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Handlers::Mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Handlers::Mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Handlers::Key);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &Handlers::Blur);
}

BrowserInput::~BrowserInput() {
  // Removes every listener registered through the HTML5 API, including any that other code on the
  // page's C++ side has added.
  emscripten_html5_remove_all_event_listeners();
}

void BrowserInput::SetCanvasGeometry(float left, float top, float pixelsPerCssX, float pixelsPerCssY,
                                     int pixelHeight) {
  // With left 10, top 20, both scales 2 and height 800, an event at (110, 120) becomes x = 200 and
  // y = 800 - 200 = 600, counted from the bottom.
  left_ = left;
  top_ = top;
  scaleX_ = pixelsPerCssX;
  scaleY_ = pixelsPerCssY;
  pixelHeight_ = pixelHeight;
}

}  // namespace sw
