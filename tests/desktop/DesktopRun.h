#pragma once

// What the tests that run the desktop binary under a virtual X server share:
// finding xvfb-run, running the game, and reading back the PNGs it saved.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sw::desktoptest {

std::string FindOnPath(const std::string& program);

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  bool loaded() const { return !rgba.empty(); }
};
Picture Load(const std::filesystem::path& png);

// Share of the pixels taken by the most common colour, and how many colours
// there are (quantised to 5 bits a channel so gradients count as a few).
void ColourStats(const Picture& p, double& commonest, size_t& colours);
// Share of the pixels that differ noticeably.
double Difference(const Picture& a, const Picture& b);

// Runs `binary` under `xvfb` with `args` and a data directory, and with the
// environment's assignments `env` ("NAME=value ..."); answers its exit code,
// its output in `log` (kept in `logFile`).
int RunUnderXvfb(const std::string& xvfb, const std::filesystem::path& binary,
                 const std::filesystem::path& dataDir, const std::string& args,
                 const std::filesystem::path& logFile, std::string& log, const std::string& env = "");

}  // namespace sw::desktoptest
