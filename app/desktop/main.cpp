// shelfword: the desktop game (SDL2 + OpenGL). See DesktopOptions.h.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "DesktopApp.h"
#include "DesktopOptions.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  sw::DesktopOptions options;
  std::string error;
  if (!sw::ParseDesktopOptions(args, options, error)) {
    // Asked for (--help) the usage is the answer; after a mistake it is the hint.
    if (error.empty()) {
      std::cout << sw::DesktopUsage();
      return 0;
    }
    std::cerr << "shelfword: " << error << "\n" << sw::DesktopUsage();
    return 2;
  }
  // The player's local calendar day picks the daily puzzle.
  if (!options.launch.date) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    options.launch.date = sw::CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  }
  sw::DesktopApp app(std::move(options));
  return app.Run();
}
