#pragma once

#include <httplib.h>

namespace sw::collector {

// cpp-httplib's server with every request's time bounded, so that clients
// that send slowly, or never finish, cannot hold its workers: a read waits
// at most `readTimeout`, and a request (from its first byte to the last of
// its answer) ends after `requestDeadline` whatever the pace of its bytes.
// Answers go out without Nagle's delay, and the listen backlog is raised
// above the library's 5.
class BoundedServer : public httplib::Server {
 public:
  struct Limits {
    double readTimeout = 5;
    double requestDeadline = 15;
    double keepAlive = 5;  // how long an idle kept-alive connection waits for its next request
    int keepAliveRequests = 100;
    int workers = 64;
    int backlog = 1024;
  };
  explicit BoundedServer(Limits limits);
  // After bind_to_port: the listening socket takes `backlog` waiting connections.
  bool RaiseBacklog();
  const Limits& limits() const { return limits_; }

 private:
  bool process_and_close_socket(socket_t sock) override;

  Limits limits_;
};

}  // namespace sw::collector
