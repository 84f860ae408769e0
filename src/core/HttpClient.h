#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sw {

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeoutSeconds = 10;
  // A longer answer is cut off and reported as too large.
  size_t maxResponseBytes = size_t{1} << 20;
};

struct HttpResponse {
  // The HTTP status; 0 when no complete answer came (`error` says why).
  int status = 0;
  std::string body;
  std::string etag;
  std::string error;
  bool tooLarge = false;
};

// The platform's HTTP client. Send never waits for the network: `done` runs
// exactly once, later, on whichever thread the platform answers on (a worker
// thread on the desktop, the page's event loop in the browser). Whoever
// takes the answer hands it to the game at a point of its own choosing.
class HttpClient {
 public:
  using Done = std::function<void(HttpResponse)>;
  virtual ~HttpClient() = default;
  virtual void Send(HttpRequest request, Done done) = 0;
};

}  // namespace sw
