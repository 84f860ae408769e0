#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <emscripten/html5_webgl.h>

#include "BrowserInput.h"
#include "WebAudio.h"
#include "content/GameContent.h"
#include "core/Engine.h"
#include "frontend/RenderScale.h"
#include "render/SceneRenderer.h"
#if SW_WEB_TEST_HOOKS
#include "frontend/SimSession.h"
#include "frontend/StateDump.h"

#include <sstream>
#endif

namespace sw {

// The page's files, fetched beside the code: the level file's text and the
// baked font atlas. Their problems are reported under these names, the
// files' addresses on the site.
struct WebFiles {
  static constexpr const char* kLevelsName = "levels.pack";
  static constexpr const char* kFontName = "shelfword.atlas";
  std::string levels;
  std::vector<uint8_t> font;
};

// The game in a browser page: a WebGL 2 context on the page's canvas, the
// engine stepped once per animation frame with that frame's time and input,
// the scene drawn at the canvas's device-pixel size, sounds played and log
// lines echoed to the console.
class WebGame {
 public:
  WebGame(const char* canvasSelector, bool developerMode);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Makes the context, reads the content and the font, builds the engine.
  // On failure answers false with `error` set (the page shows it).
  bool Start(const WebFiles& files, std::string& error);

  // One animation frame at `nowMs` (the browser's frame timestamp). False
  // when the game cannot go on, with `error` set (when the page should show
  // one).
  bool Frame(double nowMs, std::string& error);

  // The page is being hidden or closed: the queued events go out in a
  // beacon, which outlives the page (they stay queued until a real answer),
  // and the music falls silent.
  void PageHidden();
  // The page is shown again: the music may play.
  void PageShown();
  // The browser is online again: queued events go out without waiting.
  void Online();

#if SW_WEB_TEST_HOOKS
  // The simulator's state dump, plus the canvas size and the shown interface
  // controls with their rectangles, so a browser test can aim its taps.
  // Only in the test build.
  std::string Dump();

  // Runs simulator commands (a replay) on a game of its own: a fresh profile
  // in memory, this seed and screen size, the default fixed step; answers
  // the output lines. The page's game then starts again from its stored
  // progress (what it had in play is dropped). Only in the test build.
  std::string Replay(const std::string& script, uint64_t seed, int width, int height);
#endif

 private:
  void StartEngine();
  void FitCanvas();
  void EchoLog();

  const char* canvas_;
  class BrowserAnalyticsService* analytics_ = nullptr;
  BrowserInput input_;
  WebAudio audio_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::shared_ptr<const GameContent> content_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SceneRenderer> renderer_;
#if SW_WEB_TEST_HOOKS
  StateDump dump_;
#endif
  int width_ = 0, height_ = 0;
  double lastMs_ = -1;
  RenderScale renderScale_;
  size_t logEchoed_ = 0;
  bool firstFrameDrawn_ = false;
};

}  // namespace sw
