/*
 * Runs the game in an SDL window with an OpenGL context, either played by hand or driven by a
 * script, the autoplayer or a fixed number of frames. Run sets up video, window, renderer, font,
 * sound and engine in that order, since later ones build on earlier ones. Input flows from
 * PollEvents through FeedPointer into pointer_, whose TakeFrame hands one step its share. Present
 * then draws the scene, swaps, pumps the sound and records the times; RunFrames calls it directly,
 * while session steps reach it through the onFrame hook. Scripted taps can be pushed into SDL's
 * queue, so they take the same road as real input.
 */
#include "DesktopApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "ControllerHaptics.h"
#include "DemoScene.h"
#include "SdlAudio.h"
#include "core/AnalyticsService.h"
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/SceneObject.h"
#include "frontend/Autoplayer.h"
#include "frontend/GameLaunch.h"
#include "frontend/SimSession.h"
#include "render/GL.h"
#include "render/SceneRenderer.h"
#include "render/Screenshot.h"

namespace sw {

namespace {

// Frames at the start of a benchmark that only warm up (glyphs baked,
// meshes uploaded, shaders compiled on first use) and are not counted.
constexpr int kBenchWarmUpFrames = 5;
// 1,000,000 / 120 gives 8333 microseconds. RunFrames applies it only to frames stepped by measured
// time.
constexpr std::chrono::microseconds kShortestInteractiveFrame{8333};  // 120 frames a second
// Samples a pixel of a multisampled window, unless --samples says otherwise.
constexpr int kDefaultSamples = 4;

// Gives gl::Load a plain function to call whatever SDL's own calling convention is. SDL looks
// names up for the current context, so one must exist first.
void* LoadGlFunction(const char* name) {
  return SDL_GL_GetProcAddress(name);
}

// SDL reads these attributes when a window and its context are created, so they must be set before
// each try. The reset clears what an earlier try left behind.
void SetContextAttributes(bool es, int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  // Asks for OpenGL ES 3.0 or desktop OpenGL 3.3 core; the major version is 3 either way.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// A rasteriser on the CPU pays for every sample of every pixel.
bool SoftwareRenderer() {
  // The name can be read only while a context is current, and is null otherwise. A null name
  // becomes an empty string, which counts as hardware.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
  for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (renderer.find(software) != std::string::npos) return true;
  return false;
}

// Blank text returns early, because substr would throw on npos. Dropping \r lets scripts with
// Windows line endings work. From " hide A \r" first is 1 and the last kept character is 6, so 6
// characters remain: "hide A".
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A variable that is set but empty counts as not set.
bool IsSet(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}

// Starts SDL's video; answers why there is no display to show the game on,
// or nothing. SDL falls back to a window nobody can see when there is no
// display, which counts as none unless that driver was asked for by name.
std::string StartVideo() {
#if defined(__linux__)
  // Without either display variable every driver SDL tries fails, some of
  // them noisily; a console driver can still be asked for by name.
  if (!IsSet("SDL_VIDEODRIVER") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return SDL_GetError();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!IsSet("SDL_VIDEODRIVER") && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
    return std::string("only the ") + driver + " video driver";
  return "";
}

// The language the user's locale settings name, by POSIX precedence.
std::string SystemLanguage() {
  // The first variable with a value decides and the later ones are not looked at. The value is
  // returned as it stands, for example "de_DE.UTF-8", with no part cut off.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (IsSet(variable)) return std::getenv(variable);
  return "";
}

}  // namespace

// Just keeps the options; nothing is opened before Run.
DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

// The order matters. The session works on the engine and goes first, and the engine takes the
// haptics with it. The renderer must go while the OpenGL context still exists, and all of them
// before SDL_Quit. Run may have stopped at any stage, so the context and window are checked for
// null.
DesktopApp::~DesktopApp() {
  session_.reset();
  engine_.reset();
  renderer_.reset();
  audio_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool DesktopApp::OpenWindow(std::string& error) {
  int w = options_.launch.screenWidth, h = options_.launch.screenHeight;
  if (!options_.automated()) {
    // An interactive window keeps its shape but fits the screen it opens on.
    SDL_Rect usable;
    // Only the height is compared, and both sides shrink by the same factor. A 1000x2000 window on
    // a screen with 1040 usable rows gets k = 1000 / 2000 = 0.5 and opens at 500x1000.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && h > usable.h - 40 && usable.h > 200) {
      const float k = static_cast<float>(usable.h - 40) / static_cast<float>(h);
      w = static_cast<int>(static_cast<float>(w) * k);
      h = static_cast<int>(static_cast<float>(h) * k);
    }
  }
  // Multisampled edges by default where the GPU draws them cheaply: a
  // window asked for with samples on a software renderer is made again
  // without them.
  const bool chosen = options_.samples >= 0;
  // A negative samples option means nobody chose; an explicit 0 is a choice and is kept.
  if (!MakeContext(w, h, chosen ? options_.samples : kDefaultSamples, error)) return false;
  // The renderer's name is known only once a context exists, so the first window has to be made
  // before this can be asked. If MakeContext already fell back to 0 samples there is nothing to
  // redo.
  if (!chosen && samples_ > 0 && SoftwareRenderer()) {
    // The pointers are cleared as well as freed: MakeContext judges its success by context_, and
    // the destructor would otherwise free both a second time if the new try fails.
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (!MakeContext(w, h, 0, error)) return false;
  }
  // Asked of the context itself, because MakeContext may have ended with the other kind than
  // options_.gles wanted.
  es_ = gl::ContextIsEs();
  // Letters typed on the keyboard type the keys' words.
  SDL_StartTextInput();
  // -1 leaves the choice to the kind of run: interactive windows wait for the display, automated
  // runs do not.
  const bool vsync = options_.vsync == 1 || (options_.vsync == -1 && !options_.automated());
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  UpdateSizes();
  return true;
}

// With 4 samples and gles off the tries are desktop with 4, ES with 4, desktop with 0, ES with 0;
// the first that gives a context wins. If loading the functions fails afterwards, window and
// context stay set and the destructor frees them.
bool DesktopApp::MakeContext(int w, int h, int samples, std::string& error) {
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // With samples first, then without them if the display has no such window.
  for (int tried : {samples, 0}) {
    for (bool es : {options_.gles, !options_.gles}) {
      SetContextAttributes(es, tried);
      window_ = SDL_CreateWindow("Shelfword", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
      if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        continue;
      }
      context_ = SDL_GL_CreateContext(window_);
      if (context_) break;
      error = std::string("no OpenGL 3.3 or OpenGL ES 3.0 context: ") + SDL_GetError();
      // A window is created for the attributes set at that moment, so the next try needs a new
      // one.
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    if (context_) {
      // The number asked for in the try that worked; Run smooths edges by default when it is 0.
      samples_ = tried;
      break;
    }
    // When no samples were asked for, the second round would only repeat the first.
    if (tried == 0) break;
  }
  if (!context_) return false;
  std::vector<std::string> missing;
  // Must follow SDL_GL_CreateContext, which also makes the new context current.
  if (!gl::Load(&LoadGlFunction, &missing)) {
    error = "OpenGL functions missing:";
    for (const auto& m : missing) error += " " + m;
    return false;
  }
  // An earlier failed try may have left its message here.
  error.clear();
  return true;
}

// On high-density displays a window unit covers several pixels. Mouse events come in window units
// while the scene is drawn in pixels, so pointer_ is told both sizes.
void DesktopApp::UpdateSizes() {
  int ww, wh;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
  // Kept at 1 or more because PushPointerEvent divides by these sizes.
  drawableW_ = std::max(1, drawableW_);
  drawableH_ = std::max(1, drawableH_);
  pointer_.SetSizes(ww, wh, drawableW_, drawableH_);
  // There is no engine yet when OpenWindow calls this; CreateEngine passes the size on later.
  if (engine_) engine_->SetScreenSize(drawableW_, drawableH_);
}

bool DesktopApp::CreateEngine(std::string& error) {
  Services services;
  auto haptics = std::make_unique<ControllerHaptics>();
  // Ownership moves on with services, so this plain pointer is kept first, for PollEvents to pass
  // events to. It is valid only as long as the engine's services are.
  haptics_ = haptics.get();
  services.haptics = std::move(haptics);
  // From here on the launch options hold the size really obtained, which may differ from the one
  // asked for.
  options_.launch.screenWidth = drawableW_;
  options_.launch.screenHeight = drawableH_;
  if (options_.launch.language.empty()) options_.launch.language = SystemLanguage();

  if (options_.demo) {
    EngineConfig config;
    config.seed = options_.launch.seed;
    config.screenWidth = drawableW_;
    config.screenHeight = drawableH_;
    engine_ = std::make_unique<Engine>(std::move(services), &BuildDemoScene, config);
  } else {
    std::vector<std::string> errors;
    engine_ = MakeGameEngine(options_.launch, content_, errors, std::move(services));
    if (!engine_) {
      error.clear();
      // Puts a line break between messages but none before the first.
      for (const auto& e : errors) error += (error.empty() ? "" : "\n") + e;
      return false;
    }
  }
  engine_->SetScreenSize(drawableW_, drawableH_);
  session_ = std::make_unique<SimSession>(*engine_, options_.launch.dt);
  // A window manager may apply a new size late, so events are polled up to 50 times with 10 ms
  // pauses, about half a second. After that whatever size there is gets used.
  session_->onResize = [this](int width, int height) {
    // The drawable follows the window once its size has been taken.
    SDL_SetWindowSize(window_, width, height);
    for (int i = 0; i < 50; ++i) {
      PollEvents();
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(window_, &w, &h);
      if (w == width && h == height) break;
      SDL_Delay(10);
    }
    UpdateSizes();
  };
  // Runs for frames the session steps. Real input gathered meanwhile is taken and dropped, so it
  // does not pile up and slip into a later step.
  session_->onFrame = [this] {
    PollEvents();
    pointer_.TakeFrame();
    Present();
  };
  return true;
}

// Empties the whole queue. Quitting only sets a flag, which the script and frame loops check
// before their next round.
void DesktopApp::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quit_ = true;
    // A minimised or hidden window, or an app sent to the background, plays
    // no music.
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        hidden_ = true;
      if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
        hidden_ = false;
    }
    if (e.type == SDL_APP_WILLENTERBACKGROUND) hidden_ = true;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) hidden_ = false;
    // SDL can send both events for one change; that does no harm, as UpdateSizes reads the sizes
    // afresh from the window.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
      UpdateSizes();
    if (haptics_) haptics_->HandleEvent(e);
    FeedPointer(e);
  }
}

// Translates SDL events into calls on pointer_, and nothing reaches the game before the next
// TakeFrame. Mouse events that SDL made out of touches are passed on with a flag, so that pointer_
// can tell them from a real mouse.
void DesktopApp::FeedPointer(const SDL_Event& e) {
  using Phase = PointerInput::FingerPhase;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        pointer_.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y,
                             e.button.which == SDL_TOUCH_MOUSEID);
      break;
    case SDL_MOUSEMOTION:
      pointer_.MouseMotion(e.motion.x, e.motion.y, e.motion.which == SDL_TOUCH_MOUSEID);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Finger positions are fractions of the window from 0 to 1, unlike the mouse's window units.
      pointer_.Finger(e.type == SDL_FINGERDOWN ? Phase::Down
                      : e.type == SDL_FINGERUP ? Phase::Up
                                               : Phase::Move,
                      e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
      break;
    case SDL_TEXTINPUT:
      pointer_.Typed(e.text.text);
      break;
    case SDL_KEYDOWN: {
      // A key held down counts once here; its repeated letters still arrive as SDL_TEXTINPUT.
      if (e.key.repeat) break;
      // The test shortcuts are chords with Ctrl, so X, C and B still type.
      const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      // Scancodes name the place of a key, not its letter, so the shortcuts stay on the same keys
      // under every keyboard layout.
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_X:
          if (ctrl) pointer_.KeyPressed(Key::X);
          break;
        case SDL_SCANCODE_C:
          if (ctrl) pointer_.KeyPressed(Key::C);
          break;
        case SDL_SCANCODE_B:
          if (ctrl) pointer_.KeyPressed(Key::B);
          break;
        case SDL_SCANCODE_SPACE:
          pointer_.KeyPressed(Key::Space);
          break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
          pointer_.KeyPressed(Key::Enter);
          break;
        case SDL_SCANCODE_BACKSPACE:
          pointer_.KeyPressed(Key::Backspace);
          break;
        case SDL_SCANCODE_ESCAPE:
          pointer_.KeyPressed(Key::Escape);
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
}

// Each clock reading ends one phase and begins the next, so step, draw, gpu and swap add up to the
// whole time since the last frame's end. Without a benchmark nothing waits between submitted and
// finished, and the gpu phase is close to 0.
void DesktopApp::Present() {
  using WallClock = std::chrono::steady_clock;
  const auto ms = [](WallClock::time_point a, WallClock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
  };
  const auto drawStart = WallClock::now();
  renderer_->Render(engine_->scene(), drawableW_, drawableH_);
  const auto submitted = WallClock::now();
  // Benchmarks wait for the GPU so its work lands in the frame that made it.
  if (options_.benchFrames > 0) glFinish();
  const auto finished = WallClock::now();
  SDL_GL_SwapWindow(window_);
  // Pumped before the last clock reading, so its time is counted in the swap phase.
  audio_->Pump(engine_->audio(), engine_->clock().time, engine_->paused(), hidden_);
  const auto now = WallClock::now();
  // A renderScale of 0 means automatic: this frame's time decides the scale the next one is drawn
  // at. A positive scale was set once in Run.
  if (options_.renderScale == 0) renderer_->SetSceneScale(renderScale_.FrameTook(ms(lastFrameEnd_, now)));
  // framesDrawn_ goes up on every frame, counted or not. With 5 warm-up frames the values 0 to 4
  // are skipped and the sixth frame is the first one recorded.
  if (framesDrawn_++ >= kBenchWarmUpFrames) {
    const auto& passes = passClock_.last();
    times_.Add(ms(lastFrameEnd_, now), options_.benchPasses
                                           ? std::vector<double>(passes.begin(), passes.end())
                                           : std::vector<double>{});
    phases_.step += ms(lastFrameEnd_, drawStart);
    phases_.draw += ms(drawStart, submitted);
    phases_.gpu += ms(submitted, finished);
    phases_.swap += ms(finished, now);
  }
  // Whatever happens until the next Present, such as polling, stepping or the sleep in RunFrames,
  // falls into the next frame's step phase.
  lastFrameEnd_ = now;
}

// Draws the scene again without stepping the engine, because the back buffer's content is
// undefined after a swap. Nothing is swapped before the pixels are read.
bool DesktopApp::SaveFrame(const std::filesystem::path& file) {
  renderer_->Render(engine_->scene(), drawableW_, drawableH_);
  if (!file.parent_path().empty()) {
    // A failure to make the directory is not reported here; it shows when the file cannot be
    // written.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (!SaveScreenshot(file, drawableW_, drawableH_)) {
    std::cerr << "shelfword: cannot write screenshot " << file.string() << "\n";
    return false;
  }
  return true;
}

// Reads the texture as it was last drawn and does not render anew. An unknown name and a failed
// read get the same message.
bool DesktopApp::SaveTexture(const std::string& name, const std::filesystem::path& file) {
  const RenderTextureRef texture = renderer_->FindRenderTexture(name);
  std::vector<unsigned char> rgba;
  if (!texture || !renderer_->ReadRenderTexture(texture, rgba)) {
    std::cerr << "shelfword: no render texture \"" << name << "\" has been drawn\n";
    return false;
  }
  if (!file.parent_path().empty()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (!SavePixels(file, texture->width, texture->height, rgba)) {
    std::cerr << "shelfword: cannot write " << file.string() << "\n";
    return false;
  }
  return true;
}

// Carries out the commands that need the window, renderer, scene or sound, and hands every other
// line to the session. It returns false only for an unreadable script or a failed command; closing
// the window or the session ending the script counts as success.
bool DesktopApp::RunScript(std::string& error) {
  std::ifstream in(options_.script);
  if (!in) {
    error = "cannot read script " + options_.script.string();
    return false;
  }
  std::string line;
  int number = 0;
  while (!quit_ && std::getline(in, line)) {
    // Counted before the line is looked at, so blank lines count too and messages match an
    // editor's numbering.
    ++number;
    const std::string command = Trim(line);
    // rfind at position 0 tests for a prefix. Trimming has removed trailing blanks, so a bare
    // "screenshot" does not match and goes to the session.
    if (command.rfind("screenshot ", 0) == 0) {
      if (!SaveFrame(Trim(command.substr(11)))) {
        error = "script line " + std::to_string(number) + ": screenshot failed";
        return false;
      }
      continue;
    }
    if (command.rfind("texture ", 0) == 0) {
      // "texture NAME FILE.png": the render texture's picture; names may
      // hold spaces, the file comes last.
      const std::string rest = Trim(command.substr(8));
      // "Key Glow out.png" is cut at its last space, position 8, into "Key Glow" and "out.png".
      // The file name itself therefore cannot hold a space.
      const size_t cut = rest.rfind(' ');
      if (cut == std::string::npos || !SaveTexture(Trim(rest.substr(0, cut)), rest.substr(cut + 1))) {
        error = "script line " + std::to_string(number) + ": texture failed";
        return false;
      }
      continue;
    }
    if (command.rfind("hide ", 0) == 0) {
      // "hide NAME": every object of that name leaves the picture, for
      // designers' sheets (products without their name tags).
      const std::string name = Trim(command.substr(5));
      int hidden = 0;
      // Walks the tree with its own stack, starting from a copy of the roots. Children of a hidden
      // object are visited too, so nested objects of the same name are hidden and counted as well;
      // those already inactive are not counted again.
      std::vector<SceneObject*> open(engine_->scene().roots().begin(), engine_->scene().roots().end());
      while (!open.empty()) {
        SceneObject* o = open.back();
        open.pop_back();
        if (o->name == name && o->activeSelf()) {
          o->SetActive(false);
          ++hidden;
        }
        open.insert(open.end(), o->children().begin(), o->children().end());
      }
      std::cout << nlohmann::json{{"ok", "hide"}, {"line", number}, {"name", name}, {"hidden", hidden}}.dump()
                << "\n";
      continue;
    }
    if (command.rfind("input ", 0) == 0) {
      const std::string path = Trim(command.substr(6));
      if (path != "mouse" && path != "touch" && path != "session") {
        error = "script line " + std::to_string(number) + ": input takes mouse, touch or session";
        return false;
      }
      tapPath_ = path == "mouse" ? TapPath::Mouse : path == "touch" ? TapPath::Touch : TapPath::Session;
      // Without a hook the session taps in its own way; with one, taps become SDL events of the
      // chosen kind.
      if (tapPath_ == TapPath::Session)
        session_->onTap = nullptr;
      else
        session_->onTap = [this](float x, float y, int held) { TapThroughEvents(x, y, held); };
      std::cout << nlohmann::json{{"ok", "input"}, {"line", number}, {"input", path}}.dump() << "\n";
      continue;
    }
    if (command == "sounds") {
      std::cout << nlohmann::json{{"sounds",
                                   {{"device", audio_->hasDevice()},
                                    {"started", audio_->started()},
                                    {"tune", audio_->tune()}}},
                                  {"line", number}}
                       .dump()
                << "\n";
      continue;
    }
    // The word has 8 letters, so substr(8) is empty for a bare "autoplay" and " 12" for "autoplay
    // 12". Leaving out the number passes 0 on, so a written 0 is refused, as is text that atoi
    // turns into 0.
    if (command == "autoplay" || command.rfind("autoplay ", 0) == 0) {
      const std::string words = Trim(command.substr(8));
      const int limit = words.empty() ? 0 : std::atoi(words.c_str());
      if (!words.empty() && limit <= 0) {
        error = "script line " + std::to_string(number) + ": autoplay takes a number of words above 0";
        return false;
      }
      Autoplay(limit);
      continue;
    }
    // Gets the line untrimmed. A false answer ends the script without making it an error.
    if (!session_->RunLine(line, number, std::cout)) break;
  }
  std::cout.flush();
  return true;
}

// Takes drawable pixels. With a 1000x2000 drawable in a 500x1000 window, the point (200, 500)
// becomes the window position (100, 750), and as a finger the fractions 0.2 and 0.75.
void DesktopApp::PushPointerEvent(bool down, float x, float y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const auto dw = static_cast<float>(drawableW_), dh = static_cast<float>(drawableH_);
  // Drawable pixels from the bottom-left; window coordinates from the top-left.
  const auto wx = static_cast<Sint32>(x * static_cast<float>(ww) / dw);
  const auto wy = static_cast<Sint32>((dh - y) * static_cast<float>(wh) / dh);
  const Uint32 window = SDL_GetWindowID(window_);
  // Sends a motion to the spot before the button event, as a real mouse would. The motion's state
  // tells the buttons held on the way: none before a press, the left one before a release.
  auto mouse = [&](Uint32 which) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = window;
    e.motion.which = which;
    e.motion.state = down ? 0 : SDL_BUTTON_LMASK;
    e.motion.x = wx;
    e.motion.y = wy;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so the motion's fields must be wiped before it is reused as a button
    // event.
    e = SDL_Event{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = wx;
    e.button.y = wy;
    SDL_PushEvent(&e);
  };
  if (tapPath_ == TapPath::Mouse) {
    mouse(0);
    return;
  }
  SDL_Event e{};
  e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
  // Press and release carry the same ids, so they belong to one finger.
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1;
  e.tfinger.x = x / dw;
  e.tfinger.y = 1 - y / dh;
  e.tfinger.pressure = down ? 1.0f : 0.0f;
  SDL_PushEvent(&e);
  // A touch screen reports each touch as mouse events too, from
  // SDL_TOUCH_MOUSEID; the game must count the touch once.
  mouse(SDL_TOUCH_MOUSEID);
}

// Polling comes first, so events just pushed reach pointer_ in time for the step that takes them.
void DesktopApp::StepWithEvents() {
  PollEvents();
  session_->Step(pointer_.TakeFrame());
}

// Press and release go into separate frames. The press step counts as the first held frame:
// heldFrames of 3 makes one step, two more, then the release step. 0 or 1 both hold for a single
// frame.
void DesktopApp::TapThroughEvents(float x, float y, int heldFrames) {
  PushPointerEvent(true, x, y);
  StepWithEvents();
  for (int i = 1; i < heldFrames; ++i) StepWithEvents();
  PushPointerEvent(false, x, y);
  StepWithEvents();
}

void DesktopApp::Autoplay(int wordLimit) {
  Autoplayer player(*session_, options_.launch.seed);
  std::cout << player.PlayCurrentLevel(600, wordLimit).ToJson().dump() << std::endl;
}

// A negative count runs until the window is closed. With fixedStep each frame advances the game by
// launch.dt however long it really took; otherwise by the measured time.
void DesktopApp::RunFrames(int count, bool fixedStep) {
  // Taken right before the loop, so the first measured step is close to 0 instead of covering the
  // set-up.
  auto last = std::chrono::steady_clock::now();
  for (int i = 0; (count < 0 || i < count) && !quit_; ++i) {
    PollEvents();
    const auto now = std::chrono::steady_clock::now();
    const float measured = std::chrono::duration<float>(now - last).count();
    last = now;
    engine_->Step(fixedStep ? options_.launch.dt : measured, pointer_.TakeFrame());
    Present();
    if (!fixedStep) {
      // Where swaps do not wait for the display (no vsync), a frame faster
      // than the cap sleeps the rest of it instead of spinning a core.
      const auto spent = std::chrono::steady_clock::now() - now;
      // A frame that took 3000 microseconds leaves 5333, cut down to a sleep of 5 ms. One that
      // waited 16 ms for the display does not sleep.
      if (spent < kShortestInteractiveFrame)
        SDL_Delay(static_cast<Uint32>(
            std::chrono::duration_cast<std::chrono::milliseconds>(kShortestInteractiveFrame - spent)
                .count()));
    }
  }
}

void DesktopApp::PrintBenchmark() const {
  const auto& s = renderer_->stats();
  // The phase sums cover the same frames as times_, so its count turns them into means; at least 1
  // avoids dividing by zero when no frame was counted.
  const double n = static_cast<double>(std::max<size_t>(1, times_.count()));
  const auto* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::printf(
      "bench: %zu frames at %dx%d on %s (%s): mean %.2f ms, p99 %.2f ms, max %.2f ms, %.0f fps at the mean\n"
      "bench: mean per frame: game step %.2f ms, draw calls %.2f ms, GPU wait %.2f ms, swap %.2f ms; "
      "last frame %d mesh draws (%d static meshes merged into them, %d culled), %d quads, 3D scene at %.2f "
      "of the "
      "pixels each way\n",
      times_.count(), drawableW_, drawableH_, gpu ? gpu : "?", es_ ? "OpenGL ES" : "OpenGL", times_.Mean(),
      times_.Percentile(0.99), times_.Max(), times_.Mean() > 0 ? 1000.0 / times_.Mean() : 0.0,
      phases_.step / n, phases_.draw / n, phases_.gpu / n, phases_.swap / n, s.meshDraws, s.merged, s.culled,
      s.quads, static_cast<double>(renderer_->sceneScale()));
  if (options_.benchPasses) {
    // Slow frames slow in every pass alike come from the machine, not from
    // what the frame shows.
    const auto print = [](const char* which, const std::vector<double>& means) {
      std::printf("bench: passes, mean of %s:", which);
      for (size_t p = 0; p < means.size(); ++p)
        std::printf("%s %s %.2f ms", p ? "," : "", PassClock::Name(static_cast<PassClock::Pass>(p)),
                    means[p]);
      std::printf("\n");
    };
    print("every frame", times_.PartMeans());
    // Set beside the means of all frames, this shows which pass the slow ones spend their extra
    // time in.
    print("the slowest 2% of frames", times_.PartMeans(0.02));
  }
  std::fflush(stdout);
}

// Answers the exit status: 3 when there is no display, window or usable context, 1 for later
// failures, 0 when the run ends normally.
int DesktopApp::Run() {
  const std::string noDisplay = StartVideo();
  if (!noDisplay.empty()) {
    std::cerr << "shelfword: no display available (" << noDisplay
              << "); try ./play sim for the headless simulator, or the web build\n";
    return 3;
  }
  std::string error;
  if (!OpenWindow(error)) {
    std::cerr << "shelfword: " << error << "\n";
    return 3;
  }
  renderer_ = std::make_unique<SceneRenderer>();
  renderer_->Init(es_);
  // A window without multisampling gets its edges smoothed by the stretch.
  renderer_->SetEdgeSmoothing(options_.smoothEdges >= 0 ? options_.smoothEdges == 1 : samples_ == 0);
  // The desktop waits for its programs here, where a failure is told at once;
  // a local driver answers in a moment.
  if (!renderer_->WaitForPrograms(error)) {
    std::cerr << "shelfword: renderer: " << error << "\n";
    return 1;
  }
  if (options_.renderScale > 0) renderer_->SetSceneScale(options_.renderScale);
  // The renderer keeps a pointer to the member passClock_, so the destructor must reset the
  // renderer before the members go.
  if (options_.benchPasses) renderer_->SetPassObserver(&passClock_);
  // The variable overrides the atlas path set at build time. A font that does not load is reported
  // but does not stop the game.
  const char* atlas = std::getenv("SHELFWORD_FONT_ATLAS");
  if (std::string atlasError; !renderer_->font().Load(atlas && *atlas ? atlas : SW_FONT_ATLAS, atlasError))
    std::cerr << "shelfword: " << atlasError << "; text is not drawn\n";
  // Automated runs have no listener: their sounds are drained unheard,
  // unless --sound asks for the device.
  audio_ = std::make_unique<SdlAudio>(!options_.automated() || options_.sound);
  pointer_.SetDeveloperKeys(options_.developer);
  if (!CreateEngine(error)) {
    std::cerr << "shelfword: " << error << "\n";
    return 1;
  }
  // Restarted once everything is loaded, so the first frame's time does not include the set-up.
  lastFrameEnd_ = std::chrono::steady_clock::now();

  if (!options_.script.empty() && !RunScript(error)) {
    std::cerr << "shelfword: " << error << "\n";
    return 1;
  }
  if (options_.autoplay && !quit_) Autoplay();
  // A given number of frames runs by fixed steps and then ends, and 0 runs none. Only an
  // interactive start without that option gets the open-ended loop.
  if (options_.frames >= 0) {
    RunFrames(options_.frames, true);
  } else if (!options_.automated()) {
    RunFrames(-1, false);
  }
  if (options_.benchFrames > 0) {
    // Frames drawn by the script or autoplayer count towards the benchmark. For 100 frames with 20
    // already drawn, 100 + 5 - 20 = 85 more are run; a negative result runs none.
    const int extra = options_.benchFrames + kBenchWarmUpFrames - framesDrawn_;
    if (extra > 0) RunFrames(extra, true);
    PrintBenchmark();
  }
  // Taken last, so it shows the state all the steps above have led to. SaveFrame has already told
  // of a failure.
  if (!options_.screenshot.empty() && !SaveFrame(options_.screenshot)) return 1;
  return 0;
}

}  // namespace sw
