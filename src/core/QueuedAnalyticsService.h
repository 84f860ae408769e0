#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/AnalyticsQueue.h"
#include "core/AnalyticsService.h"
#include "core/AnalyticsUploader.h"
#include "core/TextFile.h"

namespace sw {

// Level analytics for the publisher: every event gets an id and a wall-clock
// time, is written as a JSON line (to the local file, when one is given) and
// goes into the persistent queue, from which an uploader, when there is a
// collector, sends it. Game logic only calls the event operations; the wall
// clock is read here, in the platform service, and nothing read here flows
// back into the game.
class QueuedAnalyticsService : public AnalyticsService {
 public:
  using WallClockMs = std::function<int64_t()>;

  // The queue is kept in `store`; its problems (an unreadable text, a
  // failed write, found on any thread) reach the engine's log with the next
  // event.
  QueuedAnalyticsService(std::unique_ptr<TextStore> store, LineWriter keepLine,
                         size_t limit = AnalyticsQueue::kDefaultLimit,
                         std::function<std::string()> newDevice = RandomDeviceId,
                         WallClockMs wallClockMs = SystemWallClockMs);
  ~QueuedAnalyticsService() override;

  // Sends the queue through `uploader`. With `background` a thread of the
  // service's own pumps it every 0.1 s; otherwise the owner calls Pump (the
  // browser's frame loop).
  void StartSending(std::unique_ptr<AnalyticsUploader> uploader, bool background);
  void Pump(double steadySeconds);
  // Waits up to `timeoutSeconds` for the queue to be sent; true when it was.
  // Needs the background thread.
  bool WaitUntilSent(double timeoutSeconds);
  // Headless runs: the service waits this long for the queue to be sent
  // when it is destroyed (what is left stays queued for the next run).
  void WaitOnClose(double seconds) { waitOnClose_ = seconds; }

  const std::shared_ptr<AnalyticsQueue>& sharedQueue() const { return queue_; }
  AnalyticsUploader* uploader() { return uploader_.get(); }

  static int64_t SystemWallClockMs();
  static double SteadySeconds();

 protected:
  void Send(const AnalyticsEvent& e) override;

 private:
  void StopThread();

  struct Reports {
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  // Shared with the queue's reporter, which may run after this service is
  // gone (an answer that arrives late).
  std::shared_ptr<Reports> reports_ = std::make_shared<Reports>();
  std::shared_ptr<AnalyticsQueue> queue_;
  LineWriter keepLine_;
  WallClockMs wallClockMs_;
  double waitOnClose_ = 0;
  std::unique_ptr<AnalyticsUploader> uploader_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace sw
