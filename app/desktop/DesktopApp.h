#pragma once

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "DesktopOptions.h"
#include "FrameTimes.h"
#include "PassClock.h"
#include "PointerInput.h"
#include "frontend/RenderScale.h"

namespace sw {

class ControllerHaptics;
class Engine;
class SceneRenderer;
class SdlAudio;
class SimSession;
struct GameContent;

// The desktop game: an SDL2 window with an OpenGL 3.3 core (or, failing
// that, OpenGL ES 3.0) context, the engine stepped once per frame with the
// pointer, sound and controller rumble, and the scene drawn by the renderer.
class DesktopApp {
 public:
  explicit DesktopApp(DesktopOptions options);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  // Runs to the end; answers the process exit code.
  int Run();

 private:
  bool OpenWindow(std::string& error);
  // The window and its context, with `samples` a pixel (0: one), or fewer
  // if the display has no such window; the GL functions loaded.
  bool MakeContext(int w, int h, int samples, std::string& error);
  bool CreateEngine(std::string& error);
  void PollEvents();
  // SDL's mouse, touch and key events into the frame's input.
  void FeedPointer(const SDL_Event& e);
  void UpdateSizes();
  // Draws the current state, saves it when asked, shows it and plays the
  // sounds that fell due.
  void Present();
  bool SaveFrame(const std::filesystem::path& file);
  // The picture of the render texture of that name, as last drawn.
  bool SaveTexture(const std::string& name, const std::filesystem::path& file);
  bool RunScript(std::string& error);
  // The simulator's autoplayer plays the running level to its end, or
  // until `wordLimit` words have been sent when it is above 0.
  void Autoplay(int wordLimit = 0);
  void RunFrames(int count, bool fixedStep);
  void PrintBenchmark() const;
  // A script's tap as the mouse or a finger makes one: pushed onto SDL's
  // event queue and read back by the event loop, through PointerInput.
  void TapThroughEvents(float x, float y, int heldFrames);
  void PushPointerEvent(bool down, float x, float y);
  // One frame stepped with the input the window's events made.
  void StepWithEvents();

  // How a script's taps reach the game ("input" command).
  enum class TapPath { Session, Mouse, Touch };

  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool es_ = false;
  int samples_ = 0;  // of the window's pixels, 0 when not multisampled
  int drawableW_ = 1, drawableH_ = 1;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  ControllerHaptics* haptics_ = nullptr;  // owned by the engine's services
  std::shared_ptr<const GameContent> content_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SimSession> session_;
  PointerInput pointer_;
  TapPath tapPath_ = TapPath::Session;
  bool quit_ = false;
  bool hidden_ = false;  // the window is minimised or hidden
  int framesDrawn_ = 0;
  FrameTimes times_;
  PassClock passClock_;  // told of the renderer's passes with --bench-passes
  RenderScale renderScale_;
  struct {
    double step = 0, draw = 0, gpu = 0, swap = 0;
  } phases_;  // summed milliseconds of the measured frames
  std::chrono::steady_clock::time_point lastFrameEnd_;
};

}  // namespace sw
