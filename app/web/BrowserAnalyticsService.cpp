/*
 * Passes each event to the base class's queue, shows it on the console and appends it to a log in
 * local storage, trimmed from the oldest end.
 */
#include "BrowserAnalyticsService.h"

#include <algorithm>

#include "BrowserStorage.h"
#include "LocalStorageTextStore.h"

namespace sw {

// The base is initialised first, so the queue's key is built before storageKey is moved from.
BrowserAnalyticsService::BrowserAnalyticsService(std::string storageKey)
    : QueuedAnalyticsService(std::make_unique<LocalStorageTextStore>(storageKey + ".queue"), {}, kQueued),
      storageKey_(std::move(storageKey)) {}

void BrowserAnalyticsService::Send(const AnalyticsEvent& e) {
  QueuedAnalyticsService::Send(e);
  const std::string line = std::string("{\"event\":\"") + AnalyticsEventName(e.type) +
                           "\",\"level\":" + std::to_string(e.level) + "}";
  browser::ConsoleLog("analytics " + line);

  std::string stored = browser::StorageGet(storageKey_).value_or("");
  stored += line;
  stored += '\n';
  const auto lines = static_cast<size_t>(std::count(stored.begin(), stored.end(), '\n'));
  if (lines > kKeep) {
    size_t cut = 0;
    // Each pass moves cut past one newline: with 503 lines and kKeep 500, three passes leave it at
    // the fourth line.
    for (size_t drop = lines - kKeep; drop > 0; --drop) cut = stored.find('\n', cut) + 1;
    stored.erase(0, cut);
  }
  if (!browser::StorageSet(storageKey_, stored))
    browser::ConsoleWarn("analytics: the browser refused to store the event");
}

}  // namespace sw
