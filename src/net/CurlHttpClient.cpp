/*
 * Runs blocking libcurl transfers and, on top of them, a client that gives each request a thread
 * of its own. CurlPerform sets up one transfer whose callbacks fill the response through a shared
 * Transfer record. Send runs it on a worker thread and passes the result to the caller's callback
 * there. Finished workers are joined at the next Send, the rest by the destructor, which raises a
 * stop flag that the progress callback polls.
 */
#include "net/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <string>

#include <curl/curl.h>

namespace sw {
namespace {

struct Transfer {
  HttpResponse* response;
  size_t limit;
  const std::atomic<bool>* cancel;
};

// Checks before appending, so the body never exceeds the limit: with a limit of 100 and 90 bytes
// held, 10 more fit and 11 end the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t.response->body.size() + n > t.limit) {
    t.response->tooLarge = true;
    return 0;  // ends the transfer
  }
  t.response->body.append(data, n);
  return n;
}

// libcurl hands over one header line per call and aborts unless the full length comes back, so
// uninteresting lines return n too. The name is compared in lower case, and an ETag keeps its
// quotes.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string line(data, n);
  const auto colon = line.find(':');
  if (colon == std::string::npos) return n;
  std::string name = line.substr(0, colon);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name != "etag") return n;
  std::string value = line.substr(colon + 1);
  const auto first = value.find_first_not_of(" \t");
  const auto last = value.find_last_not_of(" \t\r\n");
  t.response->etag = first == std::string::npos ? "" : value.substr(first, last - first + 1);
  return n;
}

// A nonzero result makes libcurl stop with CURLE_ABORTED_BY_CALLBACK.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& t = *static_cast<Transfer*>(user);
  return t.cancel && t.cancel->load() ? 1 : 0;
}

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~CurlGlobal() { curl_global_cleanup(); }
};

}  // namespace

HttpResponse CurlPerform(const HttpRequest& request, const std::atomic<bool>* cancel) {
  // A local static is initialised once even when several workers arrive together.
  static CurlGlobal global;
  HttpResponse response;
  CURL* curl = curl_easy_init();
  if (!curl) {
    response.error = "libcurl could not start a transfer";
    return response;
  }
  Transfer transfer{&response, request.maxResponseBytes, cancel};
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : request.headers)
    headers = curl_slist_append(headers, (name + ": " + value).c_str());
  // "Expect: 100-continue" would hold every larger batch back for a second.
  headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // Keeps libcurl from using signals for timeouts, which do not mix with transfers on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
  // Connecting gets at most 5 seconds of the total: a 30 second timeout gives 5000 ms here, a 2
  // second one 2000.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(std::min(request.timeoutSeconds, 5.0) * 1000));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  // Progress calls are off by default; without this line cancel would never be polled.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  if (request.method == "POST") {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes, so request must outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else if (request.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }

  const CURLcode code = curl_easy_perform(curl);
  // An HTTP error such as 404 also lands here; status 0 means the transfer itself failed.
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
  } else {
    response.status = 0;
    // tooLarge is tested first because libcurl reports that stop only as a write error.
    response.error = response.tooLarge
                         ? "the answer is larger than " + std::to_string(request.maxResponseBytes) + " bytes"
                     : code == CURLE_ABORTED_BY_CALLBACK ? "cancelled"
                                                         : curl_easy_strerror(code);
    response.body.clear();
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

CurlHttpClient::CurlHttpClient() = default;

CurlHttpClient::~CurlHttpClient() {
  // Set before joining, so running transfers abort instead of lasting until their timeouts.
  stopping_ = true;
  std::list<std::unique_ptr<Worker>> workers;
  {
    std::lock_guard lock(mutex_);
    workers.swap(workers_);
  }
  for (auto& w : workers) w->thread.join();
}

// Joins outside the lock, so other threads can use the list meanwhile.
void CurlHttpClient::ReapFinished() {
  std::list<std::unique_ptr<Worker>> done;
  {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if ((*it)->finished) {
        done.push_back(std::move(*it));
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& w : done) w->thread.join();
}

void CurlHttpClient::Send(HttpRequest request, Done done) {
  ReapFinished();
  auto worker = std::make_unique<Worker>();
  Worker* w = worker.get();
  // Taken after ReapFinished, which locks the same mutex, and held until the worker is listed.
  std::lock_guard lock(mutex_);
  w->thread = std::thread([this, w, request = std::move(request), done = std::move(done)] {
    HttpResponse r = CurlPerform(request, &stopping_);
    done(std::move(r));
    // Set last: were it set before done, a Send made inside done could try to join its own thread.
    w->finished = true;
  });
  workers_.push_back(std::move(worker));
}

}  // namespace sw
