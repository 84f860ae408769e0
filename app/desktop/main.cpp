// shelfword: the desktop game (SDL2 + OpenGL). See DesktopOptions.h.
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
  sw::DesktopApp app(std::move(options));
  return app.Run();
}
