// shelfword-sim: the headless front end.
//   shelfword-sim sim [options] < script      one command a line, one JSON object a line out
//   shelfword-sim autoplay [options] [--from N] [--count K]
//   shelfword-sim check [FILE] [options]      validates a level file, plays it on several seeds and
//                                             prints each level's difficulty
//   shelfword-sim perf [options] [--level N] [--frames N | --play]
//                                             start time, peak memory and logic time per frame
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"
#include "content/DailyLevel.h"
#include "core/SettingsStore.h"
#include "frontend/Autoplayer.h"
#include "frontend/GameLaunch.h"
#include "frontend/LaunchOptions.h"
#include "frontend/LevelReport.h"
#include "frontend/LevelReportPlot.h"
#include "frontend/SimSession.h"
#include "rules/Progress.h"

namespace {

// One literal serves both outcomes: asked-for help goes to standard output with exit code 0, while
// misuse goes to standard error with 2. The defaults quoted here (level 1, 600 frames) are set
// separately in main, so change both together.
constexpr const char* kUsage =
    "usage: shelfword-sim sim|autoplay|check|perf [options]\n"
    "  options: --levels FILE --data-dir DIR --remote FILE --level N --seed N --dt SECONDS\n"
    "           --screen WxH --language TAG\n"
    "           --date YYYY-MM-DD: the player's calendar day, which picks the daily puzzle (sim: by\n"
    "           default the local date)\n"
    "           --collector URL --offline --wait-remote SECONDS --wait-sent SECONDS\n"
    "  autoplay: --from N (or --level N) --count K --continue\n"
    "  check: [FILE] --seeds K --random-seeds K --report --plot FILE.png --from N --count K\n"
    "         the random player types at a human pace (0.3 s a key, 0.6 s after Enter, the next\n"
    "         word once the new keys have landed); --plot draws its curve against the target;\n"
    "         --plays FILE writes each level's plays, seed by seed, as JSON lines\n"
    "         --daily FROM TO: the daily puzzle of every day from FROM to TO (YYYY-MM-DD), each\n"
    "         proven winnable within its budget, one JSON line a day\n"
    "  perf: --level N (default 1), then --frames N of waiting (default 600) or --play\n"
    "  --help, -h: this text\n"
    "  sim reads one command a line on standard input (the README lists them) and answers\n"
    "  one JSON object a line\n";

// Answers the exit code as well, so a caller can write "return Usage();". Across the program 1
// means loading, running or writing failed, 2 a bad command line, and 3 a level lost or not
// winnable.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

// Looks at every argument, whatever its position, and main asks before parsing any option, so "sim
// --dt abc --help" prints the help instead of complaining about abc.
bool AsksForHelp(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& a) { return a == "--help" || a == "-h"; });
}

// Accepts the text only when the number uses up all of it: "12" passes, while "12x" stops at the x
// and fails. Empty text and values too large for an int fail through the error code. Negative
// numbers pass, so the caller checks the range.
bool Int(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The player's local calendar day, which picks the daily puzzle.
sw::CalendarDate LocalDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0, but days from 1: a tm_year of 124 with a tm_mon
  // of 2 is March 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Runs one engine for the whole script. The day is read once, before the engine is made, and a
// date given on the command line wins over the clock.
int RunSim(sw::LaunchOptions options) {
  if (!options.date) options.date = LocalDate();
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
    // Lines are numbered from 1, and each line read counts. A false answer from RunLine ends the
    // session early, which still exits with 0, as the end of the input does.
    if (!session.RunLine(line, ++number, std::cout)) break;
    // Standard output to a pipe is usually buffered, so without the flush a program that waits for
    // each answer before it sends the next command could hang.
    std::cout.flush();
  }
  return 0;
}

// The process's peak resident memory in MiB (0 where /proc is missing).
double PeakMemoryMib() {
  std::ifstream status("/proc/self/status");
  // The kernel writes the line as a label, blanks, a number and "kB". Skipping the 6 characters of
  // the label lets atof read the number and stop at the unit: 51200 kB gives 50 MiB. If the file
  // cannot be opened, the loop does not run and the answer is 0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// Starts the game at `level` in a fresh engine and times it: the start (level
// file read, scene built, first frame stepped), the peak memory, and every
// frame step after it, either `frames` frames of waiting or, with `play`,
// the autoplayer playing the level to its end. One JSON line out.
int RunPerf(sw::LaunchOptions options, int level, int frames, bool play) {
  using Clock = std::chrono::steady_clock;
  options.memorySettings = true;
  const auto start = Clock::now();
  sw::Services services;
  // The start level travels in the settings store, so it has to be written before the store is
  // moved into the services and the engine is made from them.
  auto settings = std::make_unique<sw::MemorySettingsStore>();
  sw::progress::SetNextLevel(*settings, level);
  services.settings = std::move(settings);
  std::shared_ptr<const sw::GameContent> content;
  std::vector<std::string> errors;
  auto engine = sw::MakeGameEngine(options, content, errors, std::move(services));
  if (!engine) {
    for (const auto& e : errors) std::cerr << e << "\n";
    return 1;
  }
  sw::SimSession session(*engine, options.dt);
  session.Step({});
  const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::vector<double> steps;
  // Hooked up after the first step, so that frame counts towards startMs and stays out of the
  // mean, the percentile and the maximum.
  session.onStepTime = [&](double us) { steps.push_back(us); };
  bool won = false;
  if (play) {
    won = sw::Autoplayer(session).PlayCurrentLevel().won;
  } else {
    for (int i = 0; i < frames; ++i) session.Step({});
  }
  double mean = 0;
  for (double s : steps) mean += s;
  // The divisor is at least 1, so a run with no timed steps reports a mean of 0 instead of
  // dividing by zero.
  mean /= static_cast<double>(std::max<size_t>(1, steps.size()));
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  // Picks the value at fraction f of the sorted times, without interpolation. With 250 steps, 0.99
  // gives 247.5, cut to index 247. The min keeps the index inside the list when f reaches 1, and
  // an empty list answers 0.
  const auto rank = [&](double f) {
    return sorted.empty() ? 0.0
                          : sorted[std::min(sorted.size() - 1,
                                            static_cast<size_t>(f * static_cast<double>(sorted.size())))];
  };
  // The "won" field appears only with --play. A lost level still exits with 0, because this mode
  // measures time and does not judge the level.
  std::printf(
      "{\"levels\":%zu,\"level\":%d,\"startMs\":%.2f,\"peakMemoryMib\":%.1f,\"frames\":%zu,"
      "\"meanUs\":%.2f,\"p99Us\":%.2f,\"maxUs\":%.2f%s}\n",
      content->LevelCount(), level, startMs, PeakMemoryMib(), steps.size(), mean, rank(0.99),
      sorted.empty() ? 0.0 : sorted.back(), play ? (won ? ",\"won\":true" : ",\"won\":false") : "");
  return 0;
}

// A player's session in one engine; its progress and events are kept in the
// data folder like the game's.
int RunSession(sw::LaunchOptions options, int count) {
  // The exit code depends on the errors alone; the outcome of the levels played does not change
  // it.
  std::vector<std::string> errors;
  sw::AutoplaySession(options, count, std::cout, errors);
  for (const auto& e : errors) std::cerr << e << "\n";
  return errors.empty() ? 0 : 1;
}

// Every day's puzzle from `from` to `to`: made, and proven winnable within
// its budget by the level analysis.
int CheckDaily(const sw::GameContent& content, const sw::CalendarDate& from, const sw::CalendarDate& to) {
  if (sw::DayNumber(to) < sw::DayNumber(from)) {
    std::cerr << "--daily: " << sw::FormatCalendarDate(to) << " is before " << sw::FormatCalendarDate(from)
              << "\n";
    return 2;
  }
  bool all = true;
  // Days are counted as plain numbers, so the loop crosses month and year ends without calendar
  // rules. Both ends are included: equal dates check one day.
  for (int day = sw::DayNumber(from); day <= sw::DayNumber(to); ++day) {
    const sw::CalendarDate date = sw::DateOfDay(day);
    std::string error;
    const auto daily = sw::MakeDailyLevel(content, date, error);
    if (!daily) {
      std::cerr << sw::FormatCalendarDate(date) << ": " << error << "\n";
      // A day that cannot be made is noted and the loop goes on, so one run reports all the bad
      // days and then exits with 3.
      all = false;
      continue;
    }
    // The word count proves something only when the analysis is exact. An exact 6 words against a
    // budget of 8 is winnable; an inexact 6 is not accepted.
    const bool winnable = daily->figures.exact && daily->figures.fewestWords <= daily->level.totalMoveCount;
    all = all && winnable;
    std::cout << nlohmann::json{{"date", sw::FormatCalendarDate(date)},
                                {"from", daily->templateIndex + 1},
                                {"shop", daily->level.environment},
                                {"fewestWords", daily->figures.fewestWords},
                                {"budget", daily->level.totalMoveCount},
                                {"winnable", winnable}}
                     .dump()
              << "\n";
  }
  std::cout << (all ? "every daily level winnable\n" : "some daily levels were not made or not winnable\n");
  return all ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage();
  if (AsksForHelp(args)) {
    std::cout << kUsage;
    return 0;
  }
  // The mode is not checked until the options have been read, because several options are accepted
  // in one mode only.
  const std::string mode = args[0];
  sw::LaunchOptions options;
  // A count of -1 means "not given". It cannot come from the command line, where values below 1
  // are refused, so later code can pick a default that suits the mode.
  int from = 1, count = -1, seeds = 5, randomSeeds = 200, frames = 600;
  bool play = false, continuing = false, reportOnly = false;
  std::string plot, plays;
  std::optional<sw::CalendarDate> dailyFrom, dailyTo;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string error;
    // ParseLaunchOption leaves i on the last argument it used, and the loop steps past it. False
    // with an empty error means the option is not a shared one, so it is tried against this
    // program's own options below.
    if (sw::ParseLaunchOption(args, i, options, error)) continue;
    if (!error.empty()) {
      std::cerr << error << "\n";
      return 2;
    }
    // A reference to the element, not to the position: after ++i takes the value, a still names
    // the option for the messages and the choice below.
    const std::string& a = args[i];
    if ((a == "--from" || a == "--count" || a == "--seeds" || a == "--random-seeds" || a == "--frames") &&
        i + 1 < args.size()) {
      int v = 0;
      if (!Int(args[++i], v) || v < 1) {
        std::cerr << a << " expects a whole number of 1 or more\n";
        return 2;
      }
      (a == "--from"           ? from
       : a == "--count"        ? count
       : a == "--seeds"        ? seeds
       : a == "--random-seeds" ? randomSeeds
                               : frames) = v;
    } else if (a == "--play" && mode == "perf") {
      play = true;
    } else if (a == "--continue" && mode == "autoplay") {
      continuing = true;
    } else if (mode == "check" && a == "--plot" && i + 1 < args.size()) {
      plot = args[++i];
    } else if (mode == "check" && a == "--plays" && i + 1 < args.size()) {
      plays = args[++i];
    } else if (mode == "check" && a == "--daily") {
      std::string dateError;
      // The length is tested first, so args[i + 1] and args[i + 2] are read only when they exist.
      // With too few arguments dateError stays empty and the message ends without a reason.
      if (i + 2 >= args.size() || !(dailyFrom = sw::ParseCalendarDate(args[i + 1], dateError)) ||
          !(dailyTo = sw::ParseCalendarDate(args[i + 2], dateError))) {
        std::cerr << "--daily expects two dates FROM TO" << (dateError.empty() ? "" : ": " + dateError)
                  << "\n";
        return 2;
      }
      i += 2;
    } else if (mode == "check" && a == "--report") {
      // A bare argument is the level file, but only while no file has been set. A second one, or
      // one after --levels, falls through to the unknown option message.
      reportOnly = true;
    } else if (mode == "check" && a[0] != '-' && options.levels.empty()) {
      options.levels = a;
    } else {
      std::cerr << "unknown option " << a << "\n";
      return Usage();
    }
  }

  if (mode == "sim") return RunSim(options);
  if (mode == "perf") {
    // The level is taken out of the options, leaving 0 there, because RunPerf hands it to the
    // engine through the stored progress.
    const int level = options.level > 0 ? std::exchange(options.level, 0) : 1;
    return RunPerf(options, level, frames, play);
  }
  if (mode != "autoplay" && mode != "check") return Usage();
  // Leaves before the level file is loaded here, so --from and --level are not checked against the
  // number of levels. Without --count one level is played.
  if (continuing) return RunSession(options, count < 0 ? 1 : count);
  // Each autoplayed level runs in a fresh engine that stores its own level.
  if (options.level > 0) from = std::exchange(options.level, 0);

  sw::GameContent content;
  std::vector<sw::ContentError> problems;
  const auto file = options.levels.empty() ? sw::DefaultLevelsFile() : options.levels;
  if (!sw::LoadGameContent(file, content, problems)) {
    for (const auto& p : problems) std::cerr << sw::FormatContentError(p) << "\n";
    std::cerr << sw::ProblemCount(problems) << " problem(s) in " << file.string() << "\n";
    return 1;
  }
  // Comes before the range check because the daily check goes by dates and uses neither --from nor
  // --count.
  if (dailyFrom) return CheckDaily(content, *dailyFrom, *dailyTo);
  const int levels = static_cast<int>(content.LevelCount());
  if (from > levels) {
    std::cerr << "--from " << from << " is past the last level (" << levels << ")\n";
    return 2;
  }
  // Without --count the run goes to the last level, both ends included: from 3 of 10 levels gives
  // 8.
  if (count < 0) count = levels - from + 1;
  // Keeps these runs away from the player's saved progress.
  options.memorySettings = true;

  std::vector<std::string> errors;
  bool allWon = true;
  const int rounds = mode == "check" ? seeds : 1;
  const uint64_t firstSeed = options.seed;
  // With --report the per-level lines go into this buffer, which is not printed; lost levels are
  // then written to standard output one by one.
  std::ostringstream quiet;
  for (int s = 0; s < rounds; ++s) {
    // Each round moves on by one seed: starting at 1 with 5 rounds plays seeds 1 to 5. Autoplay
    // does a single round with the seed as given.
    options.seed = firstSeed + static_cast<uint64_t>(s);
    std::ostream& out = reportOnly ? quiet : std::cout;
    if (mode == "check") out << "{\"seed\":" << options.seed << "}\n";
    auto results = sw::AutoplayLevels(options, from, count, out, errors);
    for (const auto& e : errors) std::cerr << e << "\n";
    if (!errors.empty()) return 1;
    for (const auto& r : results) {
      // A win counts only within the budget. One miss in any round keeps allWon false to the end
      // and makes the exit code 3.
      allWon = allWon && r.won && r.movesUsed <= r.budget;
      if (reportOnly && !r.won) std::cout << r.ToJson().dump() << "\n";
    }
  }
  if (mode == "check") {
    std::cout << (allWon ? "every level won\n" : "some levels were lost\n");
    // The rounds have moved the seed on, so it is put back; otherwise the measurements would
    // depend on --seeds.
    options.seed = firstSeed;
    // Moves the content out instead of copying it, so content must not be read after this line.
    auto shared = std::make_shared<const sw::GameContent>(std::move(content));
    const auto rows = sw::MeasureLevels(options, shared, randomSeeds, errors, from, count);
    for (const auto& e : errors) std::cerr << e << "\n";
    if (!errors.empty()) return 1;
    std::cout << "\n";
    sw::PrintLevelReport(rows, std::cout);
    if (!plays.empty()) {
      std::ofstream out(plays);
      for (const auto& r : rows)
        out << nlohmann::json{{"level", r.level},
                              {"budget", r.budget},
                              {"moves", r.playMoves},
                              {"won", r.playWon}}
                   .dump()
            << "\n";
      // A stream that failed to open stays failed through the writes, so this one test also
      // reports a path that cannot be opened.
      if (!out) {
        std::cerr << plays << ": the plays cannot be written\n";
        return 1;
      }
    }
    std::string error;
    if (!plot.empty() && !sw::PlotLevelReport(rows, plot, error)) {
      std::cerr << error << "\n";
      return 1;
    }
  }
  return allWon ? 0 : 3;
}
