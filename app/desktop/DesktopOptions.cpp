/*
 * Turns the command line into a DesktopOptions in one pass from left to right. Each argument is
 * offered to the shared launch options first and matched against the desktop's own only when they
 * do not claim it. Options with a value take it through one lambda that shares the loop's index.
 * The first mistake ends the pass with a message in `error`, while a false answer with an empty
 * `error` is a request for help.
 */
#include "DesktopOptions.h"

#include <charconv>

#include "core/NumberParse.h"

namespace sw {

namespace {

// The end pointer check refuses trailing characters: "12x" parses as 12 but stops at the x. Empty
// and overflowing text fail through `ec`. A number below `min` is still stored in `out`, so
// callers use it only after a true answer.
bool WholeNumber(const std::string& s, int& out, int min) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= min;
}

}  // namespace

const char* DesktopUsage() {
  return "usage: shelfword [options]\n"
         "  --script FILE        run simulator commands (plus \"screenshot FILE.png\"), then exit\n"
         "  --frames N           run N frames, then exit\n"
         "  --screenshot FILE    save the last frame as PNG\n"
         "  --bench-frames N     print mean and 99th-percentile frame time of N frames\n"
         "  --bench-passes       with --bench-frames: time each render pass too\n"
         "  --autoplay           let the autoplayer play the current level\n"
         "  --level N            start at level N\n"
         "  --dev                developer shortcuts Ctrl+X, Ctrl+C, Ctrl+B\n"
         "  --demo               renderer demo scene\n"
         "  --vsync, --no-vsync  frame pacing\n"
         "  --samples N          multisampled edges, N samples a pixel (0, 2, 4 or 8; by default 4, none on "
         "a\n"
         "                       software renderer)\n"
         "  --smooth-edges 0|1   smooth the 3D scene's edges after drawing it (by default where the window\n"
         "                       has no multisampling)\n"
         "  --gles               prefer OpenGL ES 3.0\n"
         "  --render-scale S     draw the 3D scene at S (0.5 to 1) of the pixels, not chosen from frame "
         "times\n"
         "  --sound              open the audio device in an automated run too\n"
         "  --levels FILE --data-dir DIR --remote FILE|URL --collector URL --offline --level N --seed N\n"
         "  --dt SECONDS --screen WxH --language TAG\n"
         "  --date YYYY-MM-DD    the calendar day that picks the daily puzzle (default: the local date)\n";
}

bool ParseDesktopOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
  // Set before the loop so that an explicit --screen replaces this portrait size.
  out.launch.screenWidth = 720;
  out.launch.screenHeight = 1280;
  error.clear();
  for (size_t i = 0; i < args.size(); ++i) {
    if (ParseLaunchOption(args, i, out.launch, error)) continue;
    // A message here means the shared parser met a bad value; without one the argument is simply
    // not its own. This is why `error` is cleared before the loop.
    if (!error.empty()) return false;
    const std::string& a = args[i];
    auto value = [&](std::string& v) { return TakeOptionValue(args, i, v, error); };
    std::string v;
    if (a == "--help" || a == "-h") {
      return false;
    } else if (a == "--script") {
      if (!value(v)) return false;
      out.script = v;
    } else if (a == "--screenshot") {
      if (!value(v)) return false;
      out.screenshot = v;
    } else if (a == "--frames" || a == "--bench-frames") {
      if (!value(v)) return false;
      int n = 0;
      // 0 is a real count for --frames, whose unset value is -1, but for --bench-frames it means
      // no benchmark.
      const int min = a == "--frames" ? 0 : 1;
      if (!WholeNumber(v, n, min)) {
        error = a + " expects a whole number of " + std::to_string(min) + " or more, got '" + v + "'";
        return false;
      }
      (a == "--frames" ? out.frames : out.benchFrames) = n;
    } else if (a == "--bench-passes") {
      out.benchPasses = true;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--dev") {
      out.developer = true;
    } else if (a == "--demo") {
      out.demo = true;
    } else if (a == "--gles") {
      out.gles = true;
    } else if (a == "--sound") {
      out.sound = true;
    } else if (a == "--render-scale") {
      if (!value(v)) return false;
      float s = 0;
      // Written as a negated range so that NaN, which fails both comparisons, is refused too.
      if (!ParseFloat(v, s) || !(s >= 0.5f && s <= 1)) {
        error = "--render-scale expects a number from 0.5 to 1, got '" + v + "'";
        return false;
      }
      out.renderScale = s;
    } else if (a == "--samples") {
      if (!value(v)) return false;
      if (v != "0" && v != "2" && v != "4" && v != "8") {
        error = "--samples expects 0, 2, 4 or 8, got '" + v + "'";
        return false;
      }
      // The check above leaves a single digit, so '4' - '0' gives 4.
      out.samples = v[0] - '0';
    } else if (a == "--smooth-edges") {
      if (!value(v)) return false;
      if (v != "0" && v != "1") {
        error = "--smooth-edges expects 0 or 1, got '" + v + "'";
        return false;
      }
      out.smoothEdges = v[0] - '0';
    } else if (a == "--vsync" || a == "--no-vsync") {
      out.vsync = a == "--vsync" ? 1 : 0;
    } else {
      error = "unknown option " + a;
      return false;
    }
  }
  // Checked after the loop so the two options may come in either order.
  if (out.benchPasses && out.benchFrames == 0) {
    error = "--bench-passes times the frames of --bench-frames N; give that too";
    return false;
  }
  return true;
}

}  // namespace sw
