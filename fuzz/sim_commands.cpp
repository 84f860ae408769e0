// The simulator's command reader on any bytes, one command a line, over a
// small game (FuzzGame.h): every line answers exactly one JSON line (or none for blank
// and comment lines), and no input crashes it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "frontend/SimSession.h"

namespace {

// Frame-running commands asking for more than this many are skipped, and an
// input stops after kInputFrames, so one input stays fast; the reader's own
// bounds are tested in tests/sim.
constexpr double kMostFrames = 180;
constexpr uint64_t kInputFrames = 900;

bool TooLong(const std::string& line) {
  std::istringstream in(line);
  std::string cmd, n, x, y;
  in >> cmd;
  if (cmd == "frames" || cmd == "seconds") {
    in >> n;
  } else if (cmd == "hold") {
    in >> x >> y >> n;
  } else {
    return false;
  }
  char* end = nullptr;
  const double v = std::strtod(n.c_str(), &end);
  return !(v < (cmd == "seconds" ? kMostFrames / 60 : kMostFrames));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  auto engine = sw::fuzz::MakeGame({});
  sw::SimSession session(*engine, 1.0f / 60);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  int number = 0;
  // A bound on the frames of one input, whatever its lines ask for.
  while (std::getline(in, line) && engine->clock().frameCount < kInputFrames) {
    if (TooLong(line)) continue;
    std::ostringstream out;
    const bool more = session.RunLine(line, ++number, out);
    const std::string text = out.str();
    if (!text.empty()) {
      if (text.back() != '\n' || text.find('\n') != text.size() - 1) __builtin_trap();
      if (!nlohmann::json::accept(text)) __builtin_trap();
    }
    if (!more) break;
  }
  return 0;
}
