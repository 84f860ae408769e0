// shelfword-collector: the publisher's side of the game.
//   shelfword-collector [serve] [--port N] [--host ADDR] [--db FILE] [--remote FILE] [--levels FILE]
//                              [--report-token-file FILE]
//   shelfword-collector tune [--db FILE] [--remote FILE] [--levels FILE] [--target R] [--tolerance R]
//                            [--min-plays N] [--out FILE]
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "Collector.h"
#include "LevelFacts.h"
#include "PostgresStore.h"
#include "TuneReport.h"
#include "core/JsonSettingsStore.h"
#include "core/NumberParse.h"
#include "core/TextFile.h"
#include "core/TextStore.h"

namespace {

// A signal handler gets no argument of its own, so the collector reaches OnSignal through this
// pointer. It is set after Start has succeeded and cleared once Run has returned, so a signal
// after that does nothing.
sw::collector::Collector* running = nullptr;

void OnSignal(int) {
  if (running) running->Stop();
}

// Returned as a string because --help prints it to stdout and Usage to stderr. The default path is
// worked out at run time, so the text shows the one on this machine.
std::string UsageText() {
  return "usage: shelfword-collector [serve] [--port N] [--host ADDR] [--db FILE] [--remote FILE] [--levels "
         "FILE]\n"
         "                           [--report-token-file FILE]\n"
         "       shelfword-collector tune [--db FILE] [--remote FILE] [--levels FILE] [--target R]\n"
         "                                [--tolerance R] [--min-plays N] [--out FILE]\n"
         "  --db       the events database: an SQLite file (default: " +
         (sw::DefaultDataDirectory() / "collector.db").string() +
         ",\n             in $XDG_DATA_HOME/shelfword or ~/.local/share/shelfword) or a PostgreSQL\n"
         "             database, postgresql://USER@HOST:PORT/NAME (any number of collectors may share one)\n"
         "  --remote   the remote values file served at /remote.json; tune writes into it\n"
         "             (a file not made yet is served empty)\n"
         "  --levels   the level file the games play (default: the shipped one, or $SHELFWORD_LEVELS)\n"
         "  --report-token-file  a file holding the token /report and /report.json ask for\n"
         "             (or $SHELFWORD_REPORT_TOKEN); beyond 127.0.0.1 they answer nobody without one\n";
}

// Status 2 stands for a command line that cannot be used; failures during the work itself end with
// 1.
int Usage() {
  std::cerr << UsageText();
  return 2;
}

// A string of nothing but blanks comes out empty: the first search finds npos and erases
// everything, then npos + 1 wraps to 0 and the second erase has nothing left to do.
std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(" \t\r\n"));
  s.erase(s.find_last_not_of(" \t\r\n") + 1);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string mode = "serve";
  // The mode word counts only in first place and may be left out, so "--port 80" alone means
  // serve.
  if (!args.empty() && (args[0] == "serve" || args[0] == "tune")) {
    mode = args[0];
    args.erase(args.begin());
  }
  // Looked for before any parsing, so help is given even when the other arguments are wrong.
  for (const auto& a : args)
    if (a == "--help" || a == "-h") {
      std::cout << UsageText();
      return 0;
    }
  sw::collector::CollectorOptions o;
  o.db = sw::DefaultDataDirectory() / "collector.db";
  std::filesystem::path out, tokenFile;
  // Arguments come in pairs of name and value. An option given twice keeps its last value.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) {
      std::cerr << (a.starts_with("--") ? a + " needs a value" : "unknown argument " + a) << "\n";
      return Usage();
    }
    // Steps onto the value, and the loop's own increment then moves to the next name: for "--port
    // 80", i goes 0, 1, 2.
    const std::string& v = args[++i];
    bool ok = true;
    // An option of the other mode matches no branch and ends in Usage. Port 0 passes the check;
    // target must lie strictly between 0 and 1, while tolerance may be 0.
    if (a == "--port" && mode == "serve")
      ok = sw::ParseNumber(v, o.port) && o.port >= 0 && o.port <= 65535;
    else if (a == "--host" && mode == "serve")
      o.host = v;
    else if (a == "--report-token-file" && mode == "serve")
      tokenFile = v;
    else if (a == "--db")
      o.db = v;
    else if (a == "--remote")
      o.remote = v;
    else if (a == "--levels")
      o.levels = v;
    else if (a == "--target" && mode == "tune")
      ok = sw::ParseNumber(v, o.tune.target) && o.tune.target > 0 && o.tune.target < 1;
    else if (a == "--tolerance" && mode == "tune")
      ok = sw::ParseNumber(v, o.tune.tolerance) && o.tune.tolerance >= 0 && o.tune.tolerance < 1;
    else if (a == "--min-plays" && mode == "tune")
      ok = sw::ParseNumber(v, o.tune.minPlays) && o.tune.minPlays >= 1;
    else if (a == "--out" && mode == "tune")
      out = v;
    else
      return Usage();
    // Text that is no number and a number outside its range both end here, with the option named
    // instead of the whole usage text.
    if (!ok) {
      std::cerr << a << ": '" << v << "' is out of range\n";
      return 2;
    }
  }

  if (mode == "tune") {
    // A PostgreSQL URL names no file, so the existence check applies to SQLite paths alone.
    if (!sw::collector::IsPostgresUrl(o.db.string()) && !std::filesystem::exists(o.db)) {
      std::cerr << o.db.string()
                << ": no collected events there (./play collector --db FILE collects them)\n";
      return 1;
    }
    // Loaded before the store is read, because the number of levels is handed to both store.Levels
    // and ReadLiveReport.
    std::vector<sw::collector::LevelFacts> levels;
    std::string error;
    if (!sw::collector::LoadLevelFacts(o.levels, levels, error)) {
      std::cerr << error << "\n";
      return 1;
    }
    sw::collector::EventStore store;
    if (!store.Open(o.db, error)) {
      std::cerr << error << "\n";
      return 1;
    }
    // Without --remote this stays an empty object, and the report is worked out as if no values
    // were served.
    nlohmann::json served = nlohmann::json::object();
    std::string text;
    if (!o.remote.empty() && !sw::collector::ReadServedValues(o.remote, text, served, error)) {
      std::cerr << error << "\n";
      return 1;
    }
    // store.Levels tells of a failure through error while its result already goes into the report,
    // so error has to be looked at before the report is used.
    auto report = sw::collector::MakeTuneReport(store.Levels(static_cast<int>(levels.size()), error), served,
                                                levels, o.tune);
    if (!error.empty()) {
      std::cerr << sw::collector::WithoutPassword(o.db.string()) << ": " << error << "\n";
      return 1;
    }
    // These totals and the live part come straight from the store, so they are filled in after the
    // report is made and before it is printed.
    report.events = store.EventCount();
    report.dropped = store.DroppedTotal();
    if (!sw::collector::ReadLiveReport(store, static_cast<int>(levels.size()), report.live, error)) {
      std::cerr << sw::collector::WithoutPassword(o.db.string()) << ": " << error << "\n";
      return 1;
    }
    // Printed before the file is written, so the report is still seen when writing fails.
    std::cout << sw::collector::ReportText(report);
    // Without --out the suggestion replaces the --remote file itself; with neither option it goes
    // to remote-suggested.json in the working directory.
    if (out.empty()) out = o.remote.empty() ? std::filesystem::path("remote-suggested.json") : o.remote;
    std::string file;
    if (!sw::collector::SuggestedFileText(report, file, error)) {
      std::cerr << "not written to " << out.string() << ": " << error << "\n";
      return 1;
    }
    // The target may be the very file a running collector serves, hence the atomic write.
    if (!sw::WriteFileAtomically(out, file)) {
      std::cerr << "cannot write " << out.string() << "\n";
      return 1;
    }
    std::cout << "suggested remote values written to " << out.string() << ": move_counts_add \""
              << report.suggested["move_counts_add"].get<std::string>() << "\"\n";
    return 0;
  }

  // The file wins over the environment variable. If it cannot be used the collector does not
  // start, rather than falling back to the variable or running without a token.
  if (!tokenFile.empty()) {
    std::string text;
    if (const sw::FileRead read = sw::ReadTextFile(tokenFile, text, 4096); !read) {
      std::cerr << tokenFile.string() << ": cannot be read as a report token (" << read.reason << ")\n";
      return 1;
    }
    // Tested after trimming, since an empty reportToken means that none was given and a file with
    // just a newline would otherwise pass for one.
    if (Trimmed(text).empty()) {
      std::cerr << tokenFile.string() << ": holds no report token\n";
      return 1;
    }
    o.reportToken = Trimmed(text);
  } else if (const char* env = std::getenv("SHELFWORD_REPORT_TOKEN"); env && *env) {
    o.reportToken = Trimmed(env);
  }
  sw::collector::Collector collector;
  std::string error;
  if (!collector.Start(o, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (!sw::collector::IsLoopback(o.host))
    std::cerr << "warning: listening on " << o.host << ", reachable from other machines; the report "
              << (o.reportToken.empty() ? "answers no one (no report token given)"
                                        : "asks for the report token")
              << "\n";
  // Set before the handlers are installed; the other way round, a signal arriving in between would
  // find null and be lost.
  running = &collector;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // The port is asked of the collector, not taken from the options. std::endl flushes, so a
  // program reading this through a pipe sees the line before Run starts.
  std::cout << "collector listening on http://" << o.host << ":" << collector.port() << " (events in "
            << sw::collector::WithoutPassword(o.db.string())
            << (o.remote.empty() ? "" : ", serving " + o.remote.string() + " at /remote.json") << ")"
            << std::endl;
  collector.Run();
  running = nullptr;
  return 0;
}
