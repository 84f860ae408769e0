#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonValue.h"

#include "core/AnalyticsService.h"
#include "core/TextStore.h"

namespace sw {

// The highest level an event may name: as high as the game goes
// (LevelManagerScript::kMaxLevel), so that no level played is refused.
constexpr int kMaxEventLevel = 1'000'000'000;
// The longest event id the collector takes.
constexpr size_t kMaxEventIdLength = 64;
// The longest session, app version, values version, variant or item text.
constexpr size_t kMaxContextLength = 128;

// One analytics event as the publisher receives it.
struct QueuedEvent {
  std::string id;      // "<device>-<sequence>", unique per device
  int64_t timeMs = 0;  // wall-clock milliseconds since 1970
  AnalyticsEvent event{AnalyticsEventType::LevelStarted, 0};
  std::optional<int> movesLeft;  // on completed and failed events, when the budget applies
  // The same; absent on events sent before the budget was carried.
  std::optional<MoveBudget> budget;
  // Empty on events sent before these were carried.
  AnalyticsContext context;

  JsonValue ToJson() const;
  bool operator==(const QueuedEvent&) const = default;
};

// The events not yet taken by the collector, kept in a TextStore so that a
// closed game or a long time offline loses none. Past `limit` the oldest
// are dropped and counted. Every change is written at once. Safe to use from
// several threads (the game adds, the sender takes).
//
// Stored text: {"device": "...", "next": N, "dropped": D, "events": [...]}.
//
// A stored text that cannot be used whole is kept under a second name
// (TextStore::MoveAside) and reported, and the queue goes on with what can
// be trusted: each event that reads, counting the others as dropped; the
// device id, unless the collector would refuse it or the next sequence
// number is unknown, where a new one is made; an event whose id alone is
// wrong (the collector refused it) gets a new id. A text that is there but
// cannot be read at all is never written over.
class AnalyticsQueue {
 public:
  using Reporter = std::function<void(const std::string&)>;
  static constexpr size_t kDefaultLimit = 2000;

  // `newDevice` makes the device id when the store has none yet.
  AnalyticsQueue(std::unique_ptr<TextStore> store, size_t limit, std::function<std::string()> newDevice,
                 Reporter report = {});

  // Queues the event under the next id. `beforeQueued`, when given, sees
  // the event after its id is stored as taken and before the event itself
  // is stored (see QueuedAnalyticsService).
  QueuedEvent Push(const AnalyticsEvent& e, int64_t timeMs, std::optional<int> movesLeft = std::nullopt,
                   std::optional<MoveBudget> budget = std::nullopt,
                   const std::function<void(const QueuedEvent&)>& beforeQueued = {},
                   const AnalyticsContext& context = {});
  // The oldest `count` events, left in the queue.
  std::vector<QueuedEvent> Front(size_t count) const;
  // Removes the events with these ids (those already gone are ignored).
  void Remove(const std::vector<std::string>& ids);

  size_t size() const;
  uint64_t dropped() const;
  std::string device() const;

 private:
  void Load(const std::function<std::string()>& newDevice);
  void SetAsideUnreadable(const std::string& failure);
  void SaveLocked();

  mutable std::mutex mutex_;
  std::unique_ptr<TextStore> store_;
  size_t limit_;
  Reporter report_;
  std::string device_;
  uint64_t next_ = 1;
  uint64_t dropped_ = 0;
  std::vector<QueuedEvent> events_;
  bool lastWriteOk_ = true;
  bool keepStore_ = false;  // the store could not be read nor set aside: never written
};

// A random device id of 16 hex digits (not from the game's seeded random
// source: it names the installation, not anything played).
std::string RandomDeviceId();

// The collector's rule for the characters of ids (app/collector/README.md):
// letters, digits, '-', '_' and '.'.
bool IsIdText(std::string_view id);

// Whether the collector takes `id` as a device id and every event id made
// from it ("<device>-<sequence>").
bool IsValidDeviceId(std::string_view id);

// Reads one event of a batch; answers false with `error` naming the field.
bool QueuedEventFromJson(const JsonValue& j, QueuedEvent& e, std::string& error);

}  // namespace sw
