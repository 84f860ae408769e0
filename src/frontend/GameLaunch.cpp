#include "frontend/GameLaunch.h"

#include <cstdio>

#include "assembly/SceneAssembly.h"
#include "content/ContentLoader.h"
#include "content/DailyLevel.h"
#include "core/AnalyticsService.h"
#include "core/FetchedRemoteValues.h"
#include "core/JsonSettingsStore.h"
#include "core/QueuedAnalyticsService.h"
#include "core/RemoteValues.h"
#include "core/TextFile.h"
#include "rules/Progress.h"
#ifndef __EMSCRIPTEN__
#include "net/CurlHttpClient.h"
#endif

#ifndef SW_REMOTE_URL
#define SW_REMOTE_URL ""
#endif
#ifndef SW_COLLECTOR_URL
#define SW_COLLECTOR_URL ""
#endif

namespace sw {

std::filesystem::path DefaultLevelsFile() {
  // A variable that is set but empty counts as unset. LoadContent asks here only when the options
  // name no file, so --levels wins over the variable.
  if (const char* env = std::getenv("SHELFWORD_LEVELS"); env && *env) return env;
  return std::filesystem::path(SW_CONTENT_DIR) / "levels.json";
}

std::string RemoteUrl(const LaunchOptions& o) {
  return o.remoteUrl.empty() ? SW_REMOTE_URL : o.remoteUrl;
}

std::string CollectorUrl(const LaunchOptions& o) {
  return o.collectorUrl.empty() ? SW_COLLECTOR_URL : o.collectorUrl;
}

std::shared_ptr<const GameContent> LoadContent(const LaunchOptions& o, std::vector<std::string>& errors,
                                               LevelReading reading) {
  auto loaded = std::make_shared<GameContent>();
  std::vector<ContentError> problems;
  const auto levels = o.levels.empty() ? DefaultLevelsFile() : o.levels;
  if (!LoadGameContent(levels, *loaded, problems, reading)) {
    for (const auto& p : problems) errors.push_back(FormatContentError(p));
    // A failed load that lists no problem still gives the caller one line to show, as long as
    // `errors` came in empty.
    if (errors.empty()) errors.push_back(levels.string() + ": cannot be loaded");
    return nullptr;
  }
  return loaded;
}

std::unique_ptr<Engine> MakeGameEngine(const LaunchOptions& o, std::shared_ptr<const GameContent>& content,
                                       std::vector<std::string>& errors, Services services) {
  // The caller's pointer is overwritten even when the load fails: it is then null, like the
  // engine.
  content = LoadContent(o, errors);
  if (!content) return nullptr;
  return MakeGameEngineWith(o, content, errors, std::move(services));
}

std::unique_ptr<Engine> MakeGameEngineWith(const LaunchOptions& o, std::shared_ptr<const GameContent> loaded,
                                           std::vector<std::string>& /*errors*/, Services services) {
  // Problems found while the settings file is read go to the new engine's
  // log; later ones (a failed write) to whichever engine is running. The
  // player's progress is at stake, so they go to standard error as well.
  auto early = std::make_shared<std::vector<std::string>>();
  // The settings store keeps this callback and may call it after this function has returned, so
  // `early` is shared with it and not a local vector.
  auto report = [early](const std::string& line) {
    std::fprintf(stderr, "shelfword: %s\n", line.c_str());
    if (Engine::Current())
      Engine::Current()->log().Line(line);
    else
      early->push_back(line);
  };
  const auto dir = o.dataDir.empty() ? DefaultDataDirectory() : o.dataDir;
  // Worked out before the settings store is made: afterwards services.settings is set, the test
  // would be false, and a run without a collector would get no analytics queue.
  const bool persistent = !services.settings && !o.memorySettings;
  const std::string remoteUrl = RemoteUrl(o);
  const std::string collectorUrl = CollectorUrl(o);
  // Under Emscripten nothing is made here, so services.http can still be null below; sending and
  // fetching both test for that.
  if (!services.http && !o.offline && (!remoteUrl.empty() || !collectorUrl.empty())) {
#ifndef __EMSCRIPTEN__
    services.http = std::make_shared<CurlHttpClient>();
#endif
  }
  if (persistent) services.settings = std::make_unique<JsonSettingsStore>(dir / "settings.json", report);
  // Events are queued in the data folder wherever they are kept or sent:
  // every event has an id, so the local file and the collector agree.
  if (!services.analytics && (persistent || !collectorUrl.empty())) {
    auto analytics = std::make_unique<QueuedAnalyticsService>(
        std::make_unique<FileTextStore>(dir / "analytics-queue.json"),
        AppendingLinesTo(dir / "analytics.jsonl"));
    if (!collectorUrl.empty() && services.http && !o.offline)
      analytics->StartSending(
          std::make_unique<AnalyticsUploader>(analytics->sharedQueue(), services.http, collectorUrl), true);
    analytics->WaitOnClose(o.waitSentSeconds);
    services.analytics = std::move(analytics);
  }
  if (!services.remote) {
    JsonRemoteValues defaults;
    // A tuning file that cannot be used leaves every default in force: the
    // game plays as without one, and the log says why.
    if (!o.remote.empty()) {
      std::string error;
      if (!defaults.LoadFile(o.remote, error)) early->push_back("Remote values not used: " + error);
    }
    // Offline, the values cached from that address still apply.
    if (!remoteUrl.empty() && (services.http || o.offline)) {
      auto fetched = std::make_unique<FetchedRemoteValues>(std::move(defaults), dir, remoteUrl);
      if (!o.offline) {
        // The client cannot be null here: the outer test passes with a client or offline, and this
        // branch is not offline.
        fetched->Fetch(*services.http);
        if (o.waitRemoteSeconds > 0) fetched->WaitForFetch(o.waitRemoteSeconds);
      }
      services.remote = std::move(fetched);
    } else {
      services.remote = std::make_unique<JsonRemoteValues>(std::move(defaults));
    }
  }
  // The early lines are handed over last, once the settings store and the tuning file have had
  // their chance to add some.
  return MakeGameEngineFrom(o, std::move(loaded), std::move(services), *early);
}

std::unique_ptr<Engine> MakeGameEngineFrom(const LaunchOptions& o, std::shared_ptr<const GameContent> loaded,
                                           Services services, const std::vector<std::string>& startLines) {
  if (!services.settings) services.settings = std::make_unique<MemorySettingsStore>();
  if (!services.remote) services.remote = std::make_unique<JsonRemoteValues>();
  // The device's variant of the values follows its analytics id.
  if (auto* queued = dynamic_cast<QueuedAnalyticsService*>(services.analytics.get()))
    services.remote->AssignDevice(queued->sharedQueue()->device());
  if (o.level > 0) progress::SetNextLevel(*services.settings, o.level);
  EngineConfig config;
  config.seed = o.seed;
  config.screenWidth = o.screenWidth;
  config.screenHeight = o.screenHeight;
  config.systemLanguage = o.language;
  // The day's puzzle is dealt once: every scene load builds the same one.
  std::shared_ptr<const DailyLevel> daily;
  std::string dailyLine;
  if (o.date) {
    if (auto made = MakeDailyLevel(*loaded, *o.date, dailyLine))
      daily = std::make_shared<const DailyLevel>(std::move(*made));
    else
      dailyLine = "No daily puzzle: " + dailyLine;
  }
  auto engine = std::make_unique<Engine>(
      std::move(services), [loaded, daily](Scene& scene) { BuildGameScene(scene, *loaded, daily); }, config);
  for (const auto& n : startLines) engine->log().Line(n);
  if (!dailyLine.empty()) engine->log().Line(dailyLine);
  return engine;
}

}  // namespace sw
