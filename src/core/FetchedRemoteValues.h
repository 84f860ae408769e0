#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/HttpClient.h"
#include "core/RemoteValues.h"
#include "core/TextStore.h"

namespace sw {

// Remote values served by the publisher at a URL. Trust goes to the newest
// good answer, then to the copy cached in the data folder from an earlier
// run, then to the local defaults (a remote values file, or none); a key the
// chosen values lack falls through to the defaults too.
//
// The fetch runs in the background and never holds up a frame. A good
// answer (200 with a JSON object of values, at most `maxBytes`) is written
// to the cache with its ETag at once, but the game sees it only at the next
// TakeUpdates, which the engine calls before building a scene: the values
// are read once per scene load, so a level never changes under the player.
// A slow, failing, oversized or malformed answer leaves the cache as it was.
// Each fetch ends in one log line saying what happened, written at that
// same point.
//
// The cache is two texts: the answer as served and {"url": ..., "etag": ...}.
// Every text is read as a remote values file is, without touching a file,
// so a browser page without a file system reads them too.
class FetchedRemoteValues : public RemoteValues {
 public:
  struct Options {
    size_t maxBytes = 256 * 1024;
    double timeoutSeconds = 10;
  };
  struct Cache {
    std::shared_ptr<TextStore> values;
    std::shared_ptr<TextStore> meta;
  };
  enum class Source { Defaults, Cache, Fetched };

  FetchedRemoteValues(JsonRemoteValues defaults, Cache cache, std::string url, Options options);
  // The cache in <folder>/remote-values.json and <folder>/remote-values.meta.
  FetchedRemoteValues(JsonRemoteValues defaults, const std::filesystem::path& cacheFolder, std::string url,
                      Options options)
      : FetchedRemoteValues(std::move(defaults), CacheIn(cacheFolder), std::move(url), options) {}
  FetchedRemoteValues(JsonRemoteValues defaults, const std::filesystem::path& cacheFolder, std::string url)
      : FetchedRemoteValues(std::move(defaults), CacheIn(cacheFolder), std::move(url), Options()) {}
  static Cache CacheIn(const std::filesystem::path& folder);

  // Asks the server, sending the cached ETag so an unchanged file costs no
  // download. One fetch at a time; a call while one is running is ignored.
  void Fetch(HttpClient& http);
  // Blocks until the running fetch has ended (or `timeoutSeconds` passed);
  // for headless runs that must see its result at a known point.
  bool WaitForFetch(double timeoutSeconds) const;

  void TakeUpdates(Log& log) override;

  std::string GetString(std::string_view key, const std::string& defaultValue) const override;
  int GetInt(std::string_view key, int defaultValue) const override;
  bool GetBool(std::string_view key, bool defaultValue) const override;
  void AssignDevice(const std::string& device) override;
  // The ETag of the values fetched or cached, else a hash of those in force.
  std::string Version() const override;
  std::string Variant() const override;

  Source source() const { return source_; }

 private:
  struct Inbox;
  void LoadCache();

  JsonRemoteValues defaults_;
  Cache cache_;
  std::string url_;
  Options options_;
  std::optional<JsonRemoteValues> current_;
  Source source_ = Source::Defaults;
  std::string cachedEtag_;
  std::string device_;
  std::string startupNote_;
  std::shared_ptr<Inbox> inbox_;
};

}  // namespace sw
