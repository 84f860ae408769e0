#include "frontend/LaunchOptions.h"

#include "core/NumberParse.h"

namespace sw {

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
    o.remote = v;
  } else if (a == "--seed") {
    if (!value(v)) return false;
    if (!ParseNumber(v, o.seed)) error = "--seed expects a whole number, got '" + v + "'";
  } else if (a == "--dt") {
    if (!value(v)) return false;
    float dt = 0;
    if (!ParseNumber(v, dt) || !(dt > 0) || dt > 1)
      error = "--dt expects seconds between 0 and 1, got '" + v + "'";
    else
      o.dt = dt;
  } else if (a == "--language") {
    if (!value(v)) return false;
    o.language = v;
  } else if (a == "--screen") {
    if (!value(v)) return false;
    const auto x = v.find('x');
    int w = 0, h = 0;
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
