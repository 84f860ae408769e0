#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "WebGame.h"

// What the page hands the script (Module['showError'], Module['files']) is
// named in quotes: the script's optimizer shortens every other name.
// clang-format off
EM_JS(int, sw_developer_mode, (), {
  return new URLSearchParams(window.location.search).has('dev') ? 1 : 0;
});

EM_JS(void, sw_show_error, (const char* text), {
  const message = UTF8ToString(text);
  console.error(message);
  if (Module['showError']) Module['showError'](message);
});

// The page fetches the level file and the font atlas while the code loads
// (Module.files: a promise of their two ArrayBuffers); once both are in they
// are copied into the game's memory and the game starts on them.
EM_JS(void, sw_take_files, (), {
  const files = Module['files'] || Promise.reject(new Error('the page fetched no files'));
  files.then((buffers) => {
    const copy = (buffer) => {
      const bytes = new Uint8Array(buffer);
      const at = _malloc(Math.max(1, bytes.length));
      HEAPU8.set(bytes, at);
      return [at, bytes.length];
    };
    const levels = copy(buffers[0]), font = copy(buffers[1]);
    _shelfword_start(levels[0], levels[1], font[0], font[1]);
  }, (e) => {
    console.error(String(e));
    if (Module['showError']) Module['showError']('The game could not be loaded: ' + e.message);
  });
});
// clang-format on

namespace {

std::unique_ptr<sw::WebGame> game;

EM_BOOL OnFrame(double nowMs, void*) {
  std::string error;
  if (game->Frame(nowMs, error)) return EM_TRUE;
  if (!error.empty()) sw_show_error(error.c_str());
  return EM_FALSE;
}

}  // namespace

// The page tells the game when it is hidden and shown, and when the browser
// is online again, so queued events go out.
extern "C" EMSCRIPTEN_KEEPALIVE void shelfword_page_hidden() {
  if (game) game->PageHidden();
}

extern "C" EMSCRIPTEN_KEEPALIVE void shelfword_page_shown() {
  if (game) game->PageShown();
}

extern "C" EMSCRIPTEN_KEEPALIVE void shelfword_online() {
  if (game) game->Online();
}

#if SW_WEB_TEST_HOOKS
// The state of the running game as a JSON text, for browser tests
// (window.shelfwordDump() on the page). Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shelfword_dump() {
  static std::string lastDump;
  lastDump = game ? game->Dump() : "null";
  return lastDump.c_str();
}

// Runs a replay (simulator commands, one a line) on a game of its own and
// answers its output lines (window.shelfwordReplay(script, seed, w, h) on
// the page). Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* shelfword_replay(const char* script, int seed, int width,
                                                             int height) {
  static std::string lastReplay;
  lastReplay = game ? game->Replay(script, static_cast<uint64_t>(seed), width, height) : "";
  return lastReplay.c_str();
}
#endif

// The page's two files in the game's memory (the page allocated them with
// _malloc; they are freed here): the game starts on them.
extern "C" EMSCRIPTEN_KEEPALIVE void shelfword_start(char* levels, int levelsSize, uint8_t* font,
                                                     int fontSize) {
  sw::WebFiles files;
  files.levels.assign(levels, static_cast<size_t>(levelsSize));
  files.font.assign(font, font + fontSize);
  std::free(levels);
  std::free(font);
  std::string error;
  if (!game->Start(files, error)) {
    sw_show_error(error.c_str());
    return;
  }
  emscripten_request_animation_frame_loop(&OnFrame, nullptr);
}

int main() {
  // Developer mode (?dev in the address) turns on the test shortcut keys.
  game = std::make_unique<sw::WebGame>("#canvas", sw_developer_mode() != 0);
  sw_take_files();
  return 0;
}
