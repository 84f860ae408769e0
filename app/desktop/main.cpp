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
  // Parsing also fails for --help, but without a message: the usage text is then the answer and
  // the exit code 0, against 2 for a bad command line.
  if (!sw::ParseDesktopOptions(args, options, error)) {
    if (!error.empty()) std::cerr << "shelfword: " << error << "\n";
    std::cerr << sw::DesktopUsage();
    return error.empty() ? 0 : 2;
  }
  sw::DesktopApp app(std::move(options));
  return app.Run();
}
