#include "WebGame.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "BrowserAnalyticsService.h"
#include "BrowserStorage.h"
#include "LocalStorageSettingsStore.h"
#include "VibrationHaptics.h"
#include "core/InterfaceSystem.h"
#include "core/Scene.h"
#include "core/Widgets.h"

// Tells the page the first frame is on screen: it drops its loading notice,
// and load-time measurements read the mark.
// clang-format off
EM_JS(void, sw_first_frame_drawn, (), {
  performance.mark('shelfword-first-frame');
  window.shelfwordFirstFrameMs = performance.now();
  document.documentElement.classList.add('shelfword-running');
});

// Where the canvas is in the viewport (CSS pixels), which is where pointer
// event positions are measured from.
EM_JS(double, sw_canvas_left, (), {
  return Module.canvas.getBoundingClientRect().left;
});
EM_JS(double, sw_canvas_top, (), {
  return Module.canvas.getBoundingClientRect().top;
});
// The browser's language tag ("de-DE") into a buffer of `size` bytes.
EM_JS(void, sw_browser_language, (char* out, int size), {
  stringToUTF8(navigator.language || "", out, size);
});
// clang-format on

namespace sw {

WebGame::WebGame(const char* canvasSelector, bool developerMode)
    : canvas_(canvasSelector), input_(canvasSelector, developerMode) {}

WebGame::~WebGame() {
  renderer_.reset();
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebGame::Start(const WebFiles& files, std::string& error) {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_TRUE;
  attrs.premultipliedAlpha = EM_FALSE;
  context_ = emscripten_webgl_create_context(canvas_, &attrs);
  if (context_ <= 0) {
    context_ = 0;
    error = "This browser cannot show WebGL 2 graphics.";
    return false;
  }
  emscripten_webgl_make_context_current(context_);

  renderer_ = std::make_unique<SceneRenderer>();
  if (!renderer_->Init(true, error)) return false;
  if (!renderer_->font().LoadFile(files.font)) {
    error = "The font " + files.font + " cannot be loaded.";
    return false;
  }

  FitCanvas();
  LaunchOptions options;
  options.levels = files.levels;
  options.screenWidth = width_;
  options.screenHeight = height_;
  char language[64] = "";
  sw_browser_language(language, sizeof language);
  options.language = language;
  Services services;
  services.settings = std::make_unique<LocalStorageSettingsStore>();
  services.analytics = std::make_unique<BrowserAnalyticsService>();
  services.haptics = std::make_unique<VibrationHaptics>();
  std::vector<std::string> errors;
  engine_ = MakeGameEngine(options, content_, errors, std::move(services));
  if (!engine_) {
    error = "The levels cannot be loaded:";
    for (const auto& e : errors) error += "\n" + e;
    return false;
  }
  return true;
}

void WebGame::FitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(canvas_, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(canvas_, width_, height_);
    if (engine_) engine_->SetScreenSize(width_, height_);
  }
  input_.SetCanvasGeometry(static_cast<float>(sw_canvas_left()), static_cast<float>(sw_canvas_top()),
                           cssWidth > 0 ? static_cast<float>(width_ / cssWidth) : 1.0f,
                           cssHeight > 0 ? static_cast<float>(height_ / cssHeight) : 1.0f, height_);
}

void WebGame::Frame(double nowMs) {
  if (!engine_) return;
  const float dt = lastMs_ < 0 ? 1.0f / 60.0f : static_cast<float>((nowMs - lastMs_) / 1000.0);
  lastMs_ = nowMs;
  FitCanvas();
  engine_->Step(std::max(dt, 0.0f), input_.NextFrame());
  audio_.Pump(engine_->audio(), engine_->clock().time);
  EchoLog();

  emscripten_webgl_make_context_current(context_);
  renderer_->Render(engine_->scene(), width_, height_);
  if (!firstFrameDrawn_) {
    firstFrameDrawn_ = true;
    sw_first_frame_drawn();
  }
}

void WebGame::EchoLog() {
  const Log& log = engine_->log();
  if (logEchoed_ < log.dropped()) logEchoed_ = log.dropped();
  for (; logEchoed_ < log.total(); ++logEchoed_) browser::ConsoleLog(log.lines()[logEchoed_ - log.dropped()]);
}

std::string WebGame::Dump() {
  if (!engine_) return "null";
  nlohmann::json j = dump_.Dump(*engine_);
  j["canvas"] = {{"width", width_}, {"height", height_}};
  nlohmann::json controls = nlohmann::json::array();
  Scene& scene = engine_->scene();
  for (size_t i = 0; i < scene.componentCount(); ++i) {
    auto* b = dynamic_cast<Button*>(scene.componentAt(i));
    if (!b || !InterfaceSystem::IsShown(scene, *b)) continue;
    float left = 0, bottom = 0, w = 0, h = 0;
    b->Rect(left, bottom, w, h);
    nlohmann::json c = {{"handler", b->onClick.handler},
                        {"interactable", b->interactable},
                        {"rect", {left, bottom, w, h}},
                        {"center", {left + w / 2, bottom + h / 2}}};
    if (b->onClick.arg) c["arg"] = *b->onClick.arg;
    controls.push_back(c);
  }
  j["controls"] = controls;
  return j.dump();
}

}  // namespace sw
