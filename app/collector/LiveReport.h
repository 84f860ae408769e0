#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EventStore.h"

namespace sw::collector {

// Retention and session length of the devices that first sent on one day
// (UTC). A device counts for D1 (D7) once the data reaches that day.
struct InstallDay {
  int64_t day = 0;  // days since 1970
  int installs = 0;
  int d1Eligible = 0, d1 = 0;
  int d7Eligible = 0, d7 = 0;
  int sessions = 0;  // of those devices, with a session id
  double sessionMinutesMean = 0, sessionMinutesMedian = 0;
};

struct EconomyRow {
  std::string event;  // hint_bought, coins_earned, coins_spent, upgrade_bought
  std::string item;   // the upgrade, for upgrade_bought
  int64_t count = 0;
  int64_t amount = 0;  // coins, added up
  int players = 0;
};

// One variant of the remote values against the others, on the events that
// carried it.
struct VariantRow {
  std::string variant;
  int players = 0;
  int completed = 0, failed = 0;
  int d1Eligible = 0, d1 = 0;
  int d7Eligible = 0, d7 = 0;
};

// Which build and which remote values the events came with.
struct VersionRow {
  std::string app, values;
  int64_t events = 0;
  int players = 0;
};

// What a live team reads beside the tuning: the funnel, retention and
// sessions, the economy, the variants and the versions, from the same SQL
// on either store.
struct LiveReport {
  std::map<int, int> funnel;  // level: distinct devices that started it
  std::vector<InstallDay> days;
  std::vector<EconomyRow> economy;
  std::vector<VariantRow> variants;
  std::vector<VersionRow> versions;
};

// Reads it for the levels 1 to `lastLevel`; false with `error` set.
bool ReadLiveReport(EventStore& store, int lastLevel, LiveReport& report, std::string& error);
nlohmann::json LiveReportJson(const LiveReport& report);
// The report's text tables with a bar chart each, for `tune`.
std::string LiveReportText(const LiveReport& report);

}  // namespace sw::collector
