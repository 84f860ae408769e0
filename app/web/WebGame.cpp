#include "WebGame.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>

#include "BrowserAnalyticsService.h"
#include "BrowserHttpClient.h"
#include "BrowserStorage.h"
#include "LocalStorageSettingsStore.h"
#include "LocalStorageTextStore.h"
#include "VibrationHaptics.h"
#include "content/CompactContent.h"
#include "core/AnalyticsUploader.h"
#include "core/FetchedRemoteValues.h"
#include "core/InterfaceSystem.h"
#include "core/Scene.h"
#include "core/Widgets.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"

// Tells the page the first frame is on screen: it drops its loading notice
// and starts what waited for the game's start; load-time measurements read
// the mark. Names the page shares are in quotes, which the script's
// optimizer keeps.
// clang-format off
EM_JS(void, sw_first_frame_drawn, (), {
  performance.mark('shelfword-first-frame');
  window['shelfwordFirstFrameMs'] = performance.now();
  document.documentElement.classList.add('shelfword-running');
  if (Module['firstFrameDrawn']) Module['firstFrameDrawn']();
});

// Where the canvas is in the viewport (CSS pixels), which is where pointer
// event positions are measured from.
EM_JS(double, sw_canvas_left, (), {
  return Module['canvas'].getBoundingClientRect().left;
});
EM_JS(double, sw_canvas_top, (), {
  return Module['canvas'].getBoundingClientRect().top;
});
// The publisher's addresses may come with the page's address:
// ?collector=URL&remote=URL (else the build's defaults apply).
EM_JS(char*, sw_page_parameter, (const char* name), {
  const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  if (!value) return 0;
  const size = lengthBytesUTF8(value) + 1;
  const out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});

// A page that is hidden may be closed without another frame, and plays no
// music until it is shown again; one that comes back online sends what it
// queued offline.
EM_JS(void, sw_watch_page, (), {
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') _shelfword_page_hidden();
    else _shelfword_page_shown();
  });
  window.addEventListener('pagehide', () => _shelfword_page_hidden());
  window.addEventListener('pageshow', () => _shelfword_page_shown());
  window.addEventListener('online', () => _shelfword_online());
});

// text/plain keeps the beacon a simple request, which needs no permission
// asked of another origin first.
EM_JS(int, sw_send_beacon, (const char* url, const char* body, int length), {
  try {
    return navigator.sendBeacon(UTF8ToString(url),
                                new Blob([UTF8ToString(body, length)], {type: 'text/plain;charset=UTF-8'})) ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

// The browser's local calendar day as YYYYMMDD.
EM_JS(int, sw_local_date, (), {
  const now = new Date();
  return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
});

// The browser's language tag ("de-DE") into a buffer of `size` bytes.
EM_JS(void, sw_browser_language, (char* out, int size), {
  stringToUTF8(navigator.language || "", out, size);
});
// clang-format on

namespace sw {
namespace {

std::string PageParameter(const char* name) {
  char* value = sw_page_parameter(name);
  if (!value) return "";
  std::string out(value);
  std::free(value);
  return out;
}

}  // namespace

WebGame::WebGame(const char* canvasSelector, bool developerMode)
    : canvas_(canvasSelector), input_(canvasSelector, developerMode) {}

WebGame::~WebGame() {
  renderer_.reset();
  if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebGame::Start(const WebFiles& files, std::string& error) {
  // The drawing buffer is made once, at its size: resizing it after the
  // context exists makes it again, a tenth of a second on a phone.
  FitCanvas();
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  // Multisampled edges on a screen of coarse pixels (a desktop browser),
  // where steps show; at a phone's pixel density edges stay smooth without,
  // and four samples a pixel would cost the whole screen's memory and
  // bandwidth four times over.
  attrs.antialias = emscripten_get_device_pixel_ratio() < 2 ? EM_TRUE : EM_FALSE;
  attrs.premultipliedAlpha = EM_FALSE;
  // The renderer keeps to WebGL 2's core; turning on every extension the
  // browser offers, one call each, took a third of the context's making.
  attrs.enableExtensionsByDefault = EM_FALSE;
  context_ = emscripten_webgl_create_context(canvas_, &attrs);
  if (context_ <= 0) {
    context_ = 0;
    error = "This browser cannot show WebGL 2 graphics.";
    return false;
  }
  emscripten_webgl_make_context_current(context_);

  renderer_ = std::make_unique<SceneRenderer>();
  // Where the browser compiles programs on threads of its own, it may: the
  // programs are asked about only when they first draw.
  emscripten_webgl_enable_extension(context_, "KHR_parallel_shader_compile");
  renderer_->Init(true);
  if (!renderer_->font().Parse(files.font, error)) {
    error = std::string(WebFiles::kFontName) + ": " + error;
    return false;
  }

  auto content = std::make_shared<GameContent>();
  // The level file comes in its compact form, checked when the site was
  // built; each level is read when first played.
  if (!ReadCompactContent(files.levels, WebFiles::kLevelsName, *content, error)) {
    error = "The levels cannot be loaded:\n" + error;
    return false;
  }
  content_ = std::move(content);
  StartEngine();
  return true;
}

void WebGame::StartEngine() {
  LaunchOptions options;
  options.screenWidth = width_;
  options.screenHeight = height_;
  options.remoteUrl = PageParameter("remote");
  options.collectorUrl = PageParameter("collector");
  char language[64] = "";
  sw_browser_language(language, sizeof language);
  options.language = language;
  const int today = sw_local_date();
  options.date = CalendarDate{today / 10000, today / 100 % 100, today % 100};
  Services services;
  services.settings = std::make_unique<LocalStorageSettingsStore>();
  services.haptics = std::make_unique<VibrationHaptics>();
  const std::string remoteUrl = RemoteUrl(options), collectorUrl = CollectorUrl(options);
  auto http = std::make_shared<BrowserHttpClient>();
  services.http = http;
  auto analytics = std::make_unique<BrowserAnalyticsService>();
  analytics_ = analytics.get();
  if (IsHttpUrl(collectorUrl))
    analytics->StartSending(std::make_unique<AnalyticsUploader>(analytics->sharedQueue(), http, collectorUrl),
                            false);
  services.analytics = std::move(analytics);
  if (IsHttpUrl(remoteUrl)) {
    FetchedRemoteValues::Cache cache{std::make_shared<LocalStorageTextStore>("shelfword.remote.values"),
                                     std::make_shared<LocalStorageTextStore>("shelfword.remote.meta")};
    auto remote = std::make_unique<FetchedRemoteValues>(JsonRemoteValues(), std::move(cache), remoteUrl,
                                                        FetchedRemoteValues::Options());
    remote->Fetch(*http);
    services.remote = std::move(remote);
  }
  sw_watch_page();
  engine_.reset();
#if SW_WEB_TEST_HOOKS
  dump_ = StateDump{};
#endif
  logEchoed_ = 0;
  // The page keeps what it keeps itself: nothing is read from a file.
  engine_ = MakeGameEngineFrom(options, content_, std::move(services));
}

#if SW_WEB_TEST_HOOKS
// A test hook: the simulator's command reader on a game of its own.
std::string WebGame::Replay(const std::string& script, uint64_t seed, int width, int height) {
  std::ostringstream out;
  {
    LaunchOptions options;
    options.seed = seed;
    options.screenWidth = width;
    options.screenHeight = height;
    auto engine = MakeGameEngineFrom(options, content_, {});
    SimSession session(*engine, options.dt);
    std::istringstream in(script);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (!session.RunLine(line, n, out)) break;
  }
  // The managers' shared references followed the replay's scene; the page's
  // game starts again from its stored progress.
  StartEngine();
  return out.str();
}
#endif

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

bool WebGame::Frame(double nowMs, std::string& error) {
  if (!engine_) return true;
  const float dt = lastMs_ < 0 ? 1.0f / 60.0f : static_cast<float>((nowMs - lastMs_) / 1000.0);
  // Frames that come late lower the 3D scene's resolution.
  if (lastMs_ >= 0) renderer_->SetSceneScale(renderScale_.FrameTook(nowMs - lastMs_));
  lastMs_ = nowMs;
  FitCanvas();
  engine_->Step(std::max(dt, 0.0f), input_.NextFrame());
  analytics_->Pump(nowMs / 1000.0);
  audio_.Pump(engine_->audio(), engine_->clock().time, engine_->paused());
  EchoLog();

  emscripten_webgl_make_context_current(context_);
  renderer_->Render(engine_->scene(), width_, height_);
  // Programs are checked when they first draw; one that failed leaves the
  // game unplayable, and the page says so.
  if (const std::string failure = renderer_->programError(); !failure.empty()) {
    engine_.reset();
    error = "The graphics could not be set up: " + failure;
    return false;
  }
  if (!firstFrameDrawn_) {
    firstFrameDrawn_ = true;
    sw_first_frame_drawn();
  }
  return true;
}

void WebGame::PageHidden() {
  audio_.SetHidden(true);
  AnalyticsUploader* uploader = analytics_ ? analytics_->uploader() : nullptr;
  if (!uploader) return;
  const std::string body = uploader->NextBatchBody();
  if (!body.empty()) sw_send_beacon(uploader->url().c_str(), body.data(), static_cast<int>(body.size()));
}

void WebGame::PageShown() {
  audio_.SetHidden(false);
}

void WebGame::Online() {
  if (AnalyticsUploader* uploader = analytics_ ? analytics_->uploader() : nullptr) uploader->RetryNow();
}

void WebGame::EchoLog() {
  const Log& log = engine_->log();
  if (logEchoed_ < log.dropped()) logEchoed_ = log.dropped();
  for (; logEchoed_ < log.total(); ++logEchoed_) browser::ConsoleLog(log.lines()[logEchoed_ - log.dropped()]);
}

#if SW_WEB_TEST_HOOKS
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
#endif

}  // namespace sw
