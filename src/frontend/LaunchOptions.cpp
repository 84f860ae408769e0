/*
 * Turns command-line words into LaunchOptions fields, one option per call. The caller keeps the
 * index into the argument list; an option with a value moves it onto that value, so the caller
 * still steps past it before the next call. The result and the error text are read together: false
 * with an empty error means the word is not an option known here, false with text means it was
 * refused.
 */
#include "frontend/LaunchOptions.h"

#include "core/Clock.h"
#include "core/NumberParse.h"

namespace sw {

bool IsHttpUrl(const std::string& text) {
  return text.starts_with("http://") || text.starts_with("https://");
}

// On a missing value the index stays on the option. The next word is taken as it stands, even one
// that starts with "--".
bool TakeOptionValue(const std::vector<std::string>& args, size_t& i, std::string& value,
                     std::string& error) {
  if (i + 1 >= args.size()) {
    error = args[i] + " needs a value";
    return false;
  }
  value = args[++i];
  return true;
}

bool ParseLaunchOption(const std::vector<std::string>& args, size_t& i, LaunchOptions& o,
                       std::string& error) {
  // Text left from an earlier call would make an unknown word look like a refused one.
  error.clear();
  const std::string& a = args[i];
  auto value = [&](std::string& v) { return TakeOptionValue(args, i, v, error); };
  std::string v;
  if (a == "--levels") {
    if (!value(v)) return false;
    o.levels = v;
  } else if (a == "--data-dir") {
    if (!value(v)) return false;
    o.dataDir = v;
  } else if (a == "--remote") {
    if (!value(v)) return false;
    // Address and file go to separate fields, so giving the option twice can set both: the file's
    // values then serve as defaults beneath the fetched ones.
    if (IsHttpUrl(v))
      o.remoteUrl = v;
    else
      o.remote = v;
  } else if (a == "--collector") {
    if (!value(v)) return false;
    if (!IsHttpUrl(v))
      error = "--collector expects an http:// or https:// address, got '" + v + "'";
    else
      o.collectorUrl = v;
  } else if (a == "--offline") {
    o.offline = true;
  } else if (a == "--wait-remote" || a == "--wait-sent") {
    if (!value(v)) return false;
    double seconds = 0;
    // The negated comparison also refuses NaN, which a plain seconds < 0 would let through.
    if (!ParseNumber(v, seconds) || !(seconds >= 0) || seconds > 600)
      error = a + " expects seconds between 0 and 600, got '" + v + "'";
    else
      (a == "--wait-remote" ? o.waitRemoteSeconds : o.waitSentSeconds) = seconds;
  } else if (a == "--level") {
    if (!value(v)) return false;
    if (!ParseNumber(v, o.level) || o.level < 1)
      error = "--level expects a whole number of 1 or more, got '" + v + "'";
  } else if (a == "--seed") {
    if (!value(v)) return false;
    if (!ParseNumber(v, o.seed)) error = "--seed expects a whole number, got '" + v + "'";
  } else if (a == "--dt") {
    if (!value(v)) return false;
    // Below a ten-thousandth of a second a frame count is no longer a useful
    // measure of game time; above the engine's longest frame step the step
    // would be cut anyway.
    float dt = 0;
    if (!ParseNumber(v, dt) || !(dt >= kMinFrameStep) || dt > Clock::kMaxFrameStep)
      error = "--dt expects seconds from 0.0001 to 0.333 (a third of a second), got '" + v + "'";
    else
      o.dt = dt;
  } else if (a == "--date") {
    if (!value(v)) return false;
    std::string dateError;
    o.date = ParseCalendarDate(v, dateError);
    if (!o.date) error = "--date: " + dateError;
  } else if (a == "--language") {
    if (!value(v)) return false;
    o.language = v;
  } else if (a == "--screen") {
    if (!value(v)) return false;
    const auto x = v.find('x');
    int w = 0, h = 0;
    // "800x600" splits at index 3 into 800 and 600. The npos test must come first, since npos + 1
    // wraps to 0 and the height would be read from the whole text.
    if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
        w < 64 || h < 64 || w > 16384 || h > 16384)
      error = "--screen expects WIDTHxHEIGHT in pixels (64 to 16384), got '" + v + "'";
    else {
      o.screenWidth = w;
      o.screenHeight = h;
    }
  } else {
    return false;
  }
  return error.empty();
}

}  // namespace sw
