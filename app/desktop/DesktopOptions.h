#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/LaunchOptions.h"

namespace sw {

// Command line of the desktop front end. Besides the options every front
// end shares (LaunchOptions: --levels, --data-dir, --remote, --level N,
// --seed, --dt, --screen WxH which here sizes the window):
//   --script FILE        runs simulator commands, then exits; extra
//                        commands: "screenshot FILE.png" saves the window,
//                        "autoplay [N]" plays the running level to its end
//                        (or until N words have been sent), "texture NAME
//                        FILE.png" saves a render texture's picture,
//                        "input mouse|touch|session" sends the taps that
//                        follow as SDL mouse clicks or finger touches
//                        through the window's event queue (or, the
//                        default, as the simulator's own input), "sounds"
//                        prints how many sounds the mixer has started
//                        ("screen W H" resizes the window)
//   --frames N           runs N frames (after the script, if any), then exits
//   --screenshot FILE    saves the last frame as PNG before exiting
//   --bench-frames N     measures N frames and prints their mean and 99th
//                        percentile frame time
//   --bench-passes       with --bench-frames, also times each pass of the
//                        renderer (waiting for the GPU after each, which
//                        slows the frames) and prints each pass's mean over
//                        every frame and over the slowest 2%
//   --autoplay           lets the simulator's autoplayer play the current
//                        level (after the script, before the frames)
//   --level N            starts at level N, stored as the next level to play
//   --dev                developer shortcuts Ctrl+X, Ctrl+C and Ctrl+B
//   --demo               the renderer's demo scene instead of the game
//   --vsync / --no-vsync frame pacing (on by default when interactive)
//   --samples N          multisampling of the window, N samples a pixel (0, 2, 4 or 8);
//                        by default 4, or none on a software renderer
//   --smooth-edges 0|1   smooths the 3D scene's edges in its stretch to the
//                        window; by default where the window has no
//                        multisampling
//   --gles               asks for OpenGL ES 3.0 first (the web build's API)
//   --render-scale S     draws the 3D scene at S (0.5 to 1) of the window's
//                        pixels each way; without it the scale follows the
//                        frame times (RenderScale)
//   --sound              opens the audio device in an automated run too
//                        (those are silent otherwise)
struct DesktopOptions {
  LaunchOptions launch;
  std::filesystem::path script;
  std::filesystem::path screenshot;
  int frames = -1;  // -1: run until the window closes
  int benchFrames = 0;
  bool benchPasses = false;
  bool autoplay = false;
  bool developer = false;
  bool demo = false;
  bool gles = false;
  bool sound = false;
  int vsync = -1;         // -1: on unless the run is automated
  float renderScale = 0;  // 0: chosen from the frame times
  int samples = -1;       // of a window pixel; -1: 4 unless the renderer is software, then 1
  int smoothEdges = -1;   // -1: where the window has no multisampling

  // Whether the run ends by itself (script, frame count, benchmark).
  bool automated() const { return !script.empty() || frames >= 0 || benchFrames > 0 || autoplay; }
};

// Answers false with a message in `error` (empty for --help).
bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);
const char* DesktopUsage();

}  // namespace sw
