/*
 * Runs a program under a virtual X server and measures the pictures it saved. Load turns a PNG
 * into RGBA bytes, which ColourStats and Difference walk four at a time, ignoring alpha. A program
 * not found, an unreadable picture and an abnormal end come back as "", an empty Picture and -1.
 */
#include "DesktopRun.h"

#include <stb/stb_image.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace sw::desktoptest {

namespace fs = std::filesystem;

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const fs::path candidate = fs::path(dir) / program;
    // With an error code, a PATH entry that does not exist is skipped instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return "";
}

Picture Load(const fs::path& png) {
  Picture p;
  int channels = 0;
  // The final 4 forces four bytes a pixel whatever the file holds; the other functions rely on
  // that stride.
  unsigned char* data = stbi_load(png.string().c_str(), &p.width, &p.height, &channels, 4);
  if (!data) return p;
  p.rgba.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
  stbi_image_free(data);
  return p;
}

// Needs a loaded picture, as the share divides by the pixel count. Channels 8 to 15 all become 1,
// so (8, 8, 8) and (15, 15, 15) count as one colour.
void ColourStats(const Picture& p, double& commonest, size_t& colours) {
  std::map<uint32_t, size_t> counts;
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
    ++counts[(p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 | (p.rgba[i + 2] >> 3)];
  size_t top = 0;
  for (const auto& [c, n] : counts) top = std::max(top, n);
  commonest = static_cast<double>(top) / (static_cast<double>(p.rgba.size()) / 4.0);
  colours = counts.size();
}

// Channel differences are summed: 10 + 10 + 10 is still equal, 11 + 10 + 10 differs. Unequal byte
// counts answer 1, as if every pixel differed.
double Difference(const Picture& a, const Picture& b) {
  if (a.rgba.size() != b.rgba.size()) return 1;
  size_t differing = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
        30)
      ++differing;
  return static_cast<double>(differing) / (static_cast<double>(a.rgba.size()) / 4.0);
}

// The shell splits the command at spaces, which lets args and env hold several items but means
// paths must contain none.
int RunUnderXvfb(const std::string& xvfb, const fs::path& binary, const fs::path& dataDir,
                 const std::string& args, const fs::path& logFile, std::string& log, const std::string& env) {
  // xvfb-run finds a free display and tries the next one when another run
  // took it first.
  const std::string command = (env.empty() ? "" : "env " + env + " ") + xvfb +
                              " -a -s \"-screen 0 1600x1600x24\" " + binary.string() + " --data-dir " +
                              dataDir.string() + " " + args + " > " + logFile.string() + " 2>&1";
  // Two runs starting at once can still both pick one display, and the
  // loser's game finds none and exits before it starts; it is run again.
  int status = 0;
  // Each attempt overwrites the log; the last one's status and output are kept.
  for (int attempt = 0; attempt < 3; ++attempt) {
    status = std::system(command.c_str());
    std::ifstream in(logFile);
    log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (log.find("no display available") == std::string::npos) break;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace sw::desktoptest
