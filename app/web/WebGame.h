#pragma once

#include <memory>
#include <string>

#include <emscripten/html5_webgl.h>

#include "frontend/StateDump.h"
#include "BrowserInput.h"
#include "WebAudio.h"
#include "content/GameContent.h"
#include "core/Engine.h"
#include "render/SceneRenderer.h"

namespace sw {

// Where the page's files live in the build's virtual file system.
struct WebFiles {
  std::string levels = "/content/levels.json";
  std::string font = "/fonts/DejaVuSans-Bold.ttf";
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

  // Makes the context, loads content and font, builds the engine. On
  // failure answers false with `error` set (the page shows it).
  bool Start(const WebFiles& files, std::string& error);

  // One animation frame at `nowMs` (the browser's frame timestamp).
  void Frame(double nowMs);

  // The page is being hidden or closed: the queued events go out in a
  // beacon, which outlives the page (they stay queued until a real answer).
  void PageHidden();
  // The browser is online again: queued events go out without waiting.
  void Online();

  // The simulator's state dump, plus the canvas size and the shown interface
  // controls with their rectangles, so a browser test can aim its taps.
  std::string Dump();

 private:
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
  StateDump dump_;
  int width_ = 0, height_ = 0;
  double lastMs_ = -1;
  size_t logEchoed_ = 0;
  bool firstFrameDrawn_ = false;
};

}  // namespace sw
