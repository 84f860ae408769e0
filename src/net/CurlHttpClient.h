#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "core/HttpClient.h"

namespace sw {

// HTTP with libcurl: each request runs on a thread of its own and calls
// `done` there. Destroying the client cuts the requests still running short
// (their `done` sees "cancelled") and waits for their threads.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Send(HttpRequest request, Done done) override;

 private:
  struct Worker {
    std::thread thread;
    std::atomic<bool> finished{false};
  };
  void ReapFinished();

  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::list<std::unique_ptr<Worker>> workers_;
};

// A request run on the calling thread, waiting for the answer.
HttpResponse CurlPerform(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

}  // namespace sw
