#include "core/QueuedAnalyticsService.h"

#include <chrono>

#include "core/AppVersion.h"
#include "core/JsonWriter.h"
#include "core/Log.h"

namespace sw {

QueuedAnalyticsService::QueuedAnalyticsService(std::unique_ptr<TextStore> store, LineWriter keepLine,
                                               size_t limit, std::function<std::string()> newDevice,
                                               WallClockMs wallClockMs)
    : queue_(std::make_shared<AnalyticsQueue>(std::move(store), limit, std::move(newDevice),
                                              [reports = reports_](const std::string& line) {
                                                std::lock_guard lock(reports->mutex);
                                                reports->lines.push_back(line);
                                              })),
      keepLine_(std::move(keepLine)),
      wallClockMs_(std::move(wallClockMs)) {
  // A session is one run of the game; its id is as random as the device's.
  SetContext({RandomDeviceId(), kAppVersion, "", ""});
}

QueuedAnalyticsService::~QueuedAnalyticsService() {
  // Without a running thread nothing would pump during the wait, so it is skipped.
  if (waitOnClose_ > 0 && thread_.joinable()) WaitUntilSent(waitOnClose_);
  StopThread();
}

int64_t QueuedAnalyticsService::SystemWallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double QueuedAnalyticsService::SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void QueuedAnalyticsService::Send(const AnalyticsEvent& e) {
  AnalyticsService::Send(e);
  // The local line is written before the event is stored in the queue, so
  // a kill between the two never leaves the collector an event the local
  // file lacks; at worst the file holds an event that was never queued
  // (its id stays unused, see AnalyticsQueue::Push).
  std::function<void(const QueuedEvent&)> keep;
  if (keepLine_) keep = [this](const QueuedEvent& q) { keepLine_(WriteJson(q.ToJson())); };
  queue_->Push(e, wallClockMs_(), movesLeft(), budget(), keep, context());
  std::vector<std::string> reports;
  {
    std::lock_guard lock(reports_->mutex);
    reports.swap(reports_->lines);
  }
  for (const auto& r : reports) Log::Current().Line(r);
  wake_.notify_all();
}

void QueuedAnalyticsService::StartSending(std::unique_ptr<AnalyticsUploader> uploader, bool background) {
  // The old thread uses uploader_ without a lock, so it must have ended before the pointer is
  // replaced.
  StopThread();
  uploader_ = std::move(uploader);
  if (!background || !uploader_) return;
  stop_ = false;
  thread_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      // Unlocked during Pump so that StopThread can set stop_ meanwhile. The wait tests stop_
      // before sleeping, so a stop made during Pump is not missed.
      lock.unlock();
      uploader_->Pump(SteadySeconds());
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; });
    }
  });
}

void QueuedAnalyticsService::Pump(double steadySeconds) {
  if (uploader_) uploader_->Pump(steadySeconds);
}

bool QueuedAnalyticsService::WaitUntilSent(double timeoutSeconds) {
  // With no uploader nothing drains the queue, so waiting would not help.
  if (!uploader_) return queue_->size() == 0;
  const double end = SteadySeconds() + timeoutSeconds;
  while (!uploader_->Idle()) {
    if (SteadySeconds() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void QueuedAnalyticsService::StopThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // A Pump already under way finishes first, so this can block for as long as that call takes.
  thread_.join();
}

}  // namespace sw
