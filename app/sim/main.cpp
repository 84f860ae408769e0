// shelfword-sim: the headless front end.
//   shelfword-sim sim [options] < script      one command a line, one JSON object a line out
//   shelfword-sim autoplay [options] [--from N] [--count K]
//   shelfword-sim check [FILE] [options]      validates a level file, plays it on several seeds and
//                                             prints each level's difficulty
#include <charconv>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "frontend/Autoplayer.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "frontend/LevelReport.h"
#include "frontend/SimSession.h"

namespace {

int Usage() {
  std::cerr << "usage: shelfword-sim sim|autoplay|check [options]\n"
               "  options: --levels FILE --data-dir DIR --remote FILE --seed N --dt SECONDS --screen WxH\n"
               "  autoplay: --from N --count K    check: [FILE] --seeds K --random-seeds K --report\n";
  return 2;
}

bool Int(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

int RunSim(const sw::LaunchOptions& options) {
  std::shared_ptr<const sw::GameContent> content;
  std::vector<std::string> errors;
  auto engine = sw::MakeGameEngine(options, content, errors);
  if (!engine) {
    for (const auto& e : errors) std::cerr << e << "\n";
    return 1;
  }
  sw::SimSession session(*engine, options.dt);
  std::string line;
  int number = 0;
  while (std::getline(std::cin, line)) {
    if (!session.RunLine(line, ++number, std::cout)) break;
    std::cout.flush();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  const std::string mode = args[0];
  sw::LaunchOptions options;
  int from = 1, count = -1, seeds = 5, randomSeeds = 20;
  bool reportOnly = false;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string error;
    if (sw::ParseLaunchOption(args, i, options, error)) continue;
    if (!error.empty()) {
      std::cerr << error << "\n";
      return 2;
    }
    const std::string& a = args[i];
    if ((a == "--from" || a == "--count" || a == "--seeds" || a == "--random-seeds") && i + 1 < args.size()) {
      int v = 0;
      if (!Int(args[++i], v) || v < 1) {
        std::cerr << a << " expects a whole number of 1 or more\n";
        return 2;
      }
      (a == "--from" ? from : a == "--count" ? count : a == "--seeds" ? seeds : randomSeeds) = v;
    } else if (mode == "check" && a == "--report") {
      reportOnly = true;
    } else if (mode == "check" && a[0] != '-' && options.levels.empty()) {
      options.levels = a;
    } else {
      std::cerr << "unknown option " << a << "\n";
      return Usage();
    }
  }

  if (mode == "sim") return RunSim(options);
  if (mode != "autoplay" && mode != "check") return Usage();

  sw::GameContent content;
  std::vector<sw::ContentError> problems;
  const auto file = options.levels.empty() ? sw::DefaultLevelsFile() : options.levels;
  if (!sw::LoadGameContent(file, content, problems)) {
    for (const auto& p : problems) std::cerr << sw::FormatContentError(p) << "\n";
    std::cerr << problems.size() << " problem(s) in " << file.string() << "\n";
    return 1;
  }
  const int levels = static_cast<int>(content.levels.size());
  if (from > levels) {
    std::cerr << "--from " << from << " is past the last level (" << levels << ")\n";
    return 2;
  }
  if (count < 0) count = levels - from + 1;
  options.memorySettings = true;

  std::vector<std::string> errors;
  bool allWon = true;
  const int rounds = mode == "check" ? seeds : 1;
  const uint64_t firstSeed = options.seed;
  std::ostringstream quiet;
  for (int s = 0; s < rounds; ++s) {
    options.seed = firstSeed + static_cast<uint64_t>(s);
    std::ostream& out = reportOnly ? quiet : std::cout;
    if (mode == "check") out << "{\"seed\":" << options.seed << "}\n";
    auto results = sw::AutoplayLevels(options, from, count, out, errors);
    for (const auto& e : errors) std::cerr << e << "\n";
    if (!errors.empty()) return 1;
    for (const auto& r : results) {
      allWon = allWon && r.won && r.movesUsed <= r.budget;
      if (reportOnly && !r.won) std::cout << r.ToJson().dump() << "\n";
    }
  }
  if (mode == "check") {
    std::cout << (allWon ? "every level won\n" : "some levels were lost\n");
    options.seed = firstSeed;
    auto shared = std::make_shared<const sw::GameContent>(std::move(content));
    const auto rows = sw::MeasureLevels(options, shared, randomSeeds, errors);
    for (const auto& e : errors) std::cerr << e << "\n";
    if (!errors.empty()) return 1;
    std::cout << "\n";
    sw::PrintLevelReport(rows, std::cout);
  }
  return allWon ? 0 : 3;
}
