// shelfword-collector: the publisher's side of the game.
//   shelfword-collector [serve] [--port N] [--host ADDR] [--db FILE] [--remote FILE]
//   shelfword-collector tune [--db FILE] [--remote FILE] [--target R] [--tolerance R]
//                            [--min-plays N] [--out FILE]
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "Collector.h"
#include "TuneReport.h"
#include "core/JsonSettingsStore.h"
#include "core/NumberParse.h"
#include "core/TextStore.h"

namespace {

// Global because a signal handler gets no argument of its own. Null whenever no collector is
// serving, which makes a signal do nothing.
sw::collector::Collector* running = nullptr;

void OnSignal(int) {
  if (running) running->Stop();
}

int Usage() {
  std::cerr << "usage: shelfword-collector [serve] [--port N] [--host ADDR] [--db FILE] [--remote FILE]\n"
               "       shelfword-collector tune [--db FILE] [--remote FILE] [--target R] [--tolerance R]\n"
               "                                [--min-plays N] [--out FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string mode = "serve";
  // The mode word counts only as the first argument; without it the mode is serve.
  if (!args.empty() && (args[0] == "serve" || args[0] == "tune")) {
    mode = args[0];
    args.erase(args.begin());
  }
  sw::collector::CollectorOptions o;
  o.db = sw::DefaultDataDirectory() / "collector.db";
  std::filesystem::path out;
  // Options come in pairs, and the second index step below consumes the value. A last argument
  // with no partner is an error whatever it is.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) {
      std::cerr << (a.starts_with("--") ? a + " needs a value" : "unknown argument " + a) << "\n";
      return Usage();
    }
    const std::string& v = args[++i];
    bool ok = true;
    // Each option is tied to its mode, so "serve --target 0.5" falls through to the usage text.
    // Port 0 is allowed and asks for any free port.
    if (a == "--port" && mode == "serve")
      ok = sw::ParseNumber(v, o.port) && o.port >= 0 && o.port <= 65535;
    else if (a == "--host" && mode == "serve")
      o.host = v;
    else if (a == "--db")
      o.db = v;
    else if (a == "--remote")
      o.remote = v;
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
    // Also reached when the value is not a number at all.
    if (!ok) {
      std::cerr << a << ": '" << v << "' is out of range\n";
      return 2;
    }
  }

  if (mode == "tune") {
    // Checked first because Open would create an empty database at a mistyped path.
    if (!std::filesystem::exists(o.db)) {
      std::cerr << o.db.string()
                << ": no collected events there (./play collector --db FILE collects them)\n";
      return 1;
    }
    // Only the store of this collector is used; without Start no route is registered and no port
    // is bound.
    sw::collector::Collector collector;
    std::string error;
    if (!collector.store().Open(o.db, error)) {
      std::cerr << error << "\n";
      return 1;
    }
    // Does the work of Collector::Report, which relies on options that Start sets, and prints a
    // problem with the remote file instead of hiding it. The lambda runs at once so that report
    // can be const.
    const auto report = [&] {
      nlohmann::json served = nlohmann::json::object();
      std::string text;
      if (!o.remote.empty() && !sw::collector::ReadServedValues(o.remote, text, served, error)) {
        std::cerr << error << "\n";
        served = nlohmann::json::object();
      }
      auto r = sw::collector::MakeTuneReport(collector.store().Levels(error), served, o.tune);
      r.events = collector.store().EventCount();
      r.dropped = collector.store().DroppedTotal();
      return r;
    }();
    std::cout << sw::collector::ReportText(report);
    // Without --out the suggestion goes back into the --remote file. A collector serving that file
    // reads it on each request, so the new values go live at once.
    if (out.empty()) out = o.remote.empty() ? std::filesystem::path("remote-suggested.json") : o.remote;
    if (!sw::WriteFileAtomically(out, report.suggested.dump(2) + "\n")) {
      std::cerr << "cannot write " << out.string() << "\n";
      return 1;
    }
    std::cout << "suggested remote values written to " << out.string() << ": move_counts_add \""
              << report.suggested["move_counts_add"].get<std::string>() << "\"\n";
    return 0;
  }

  sw::collector::Collector collector;
  std::string error;
  if (!collector.Start(o, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (o.host != "127.0.0.1" && o.host != "localhost" && o.host != "::1")
    std::cerr << "warning: listening on " << o.host << ", reachable from other machines\n";
  // Set before the handlers are installed, so a signal that reaches OnSignal finds the collector.
  running = &collector;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // Prints the bound port, which differs from the option when that was 0. endl flushes the line
  // before Run blocks.
  std::cout << "collector listening on http://" << o.host << ":" << collector.port() << " (events in "
            << o.db.string()
            << (o.remote.empty() ? "" : ", serving " + o.remote.string() + " at /remote.json") << ")"
            << std::endl;
  // Returns once OnSignal has called Stop.
  collector.Run();
  // Cleared before collector is destroyed at the end of main, so a late signal does not reach a
  // dead object.
  running = nullptr;
  return 0;
}
