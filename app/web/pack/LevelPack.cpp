// Turns a level file into the compact form the web build ships
// (content/CompactContent.h), after reading and checking it whole with the
// loader the desktop uses. Built by the web configuration to run under node.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "content/CompactContent.h"
#include "content/ContentLoader.h"

int main(int argc, char** argv) {
  if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    std::printf(
        "usage: level-pack LEVEL_FILE OUT\n"
        "Reads and checks LEVEL_FILE (content/README.md) and writes its content in the\n"
        "compact form the web build reads without a JSON parser.\n");
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "level-pack: expected LEVEL_FILE OUT (--help)\n");
    return 2;
  }
  sw::GameContent content;
  std::vector<sw::ContentError> errors;
  if (!sw::LoadGameContent(argv[1], content, errors, sw::LevelReading::AllAtOnce)) {
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", sw::FormatContentError(e).c_str());
    std::fprintf(stderr, "level-pack: %s has %zu problems; nothing written\n", argv[1],
                 sw::ProblemCount(errors));
    return 1;
  }
  const std::string bytes = sw::WriteCompactContent(content);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "level-pack: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
