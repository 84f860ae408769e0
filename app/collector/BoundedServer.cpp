/*
 * Runs the connections of cpp-httplib's server with limits on their time. process_and_close_socket
 * takes one accepted socket through its requests in turn and gives each a new DeadlineStream. The
 * stream's reads and writes first wait in poll, for the read timeout or the time left to the
 * request's deadline, whichever is shorter, so a client that sends a byte at a time still runs out
 * of time.
 */
#include "BoundedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace sw::collector {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for `events` on the socket up to `seconds`; false on timeout or error.
bool Wait(int fd, short events, double seconds) {
  // With no time left the wait fails without a poll, even if bytes are there, which is how a
  // passed deadline ends a request.
  if (seconds <= 0) return false;
  pollfd p{fd, events, 0};
  // The cap of an hour keeps the cast to int in range. The floor of 1 ms below keeps a rest such
  // as 0.0004 s, which casts to 0, from becoming a poll that does not wait.
  const int ms = static_cast<int>(std::min(seconds * 1000.0, 3.6e6));
  // A hangup or an error counts as ready, so that the recv or send that follows meets it at once
  // instead of the caller waiting out the timeout.
  return ::poll(&p, 1, std::max(ms, 1)) > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

// Leaves `ip` and `port` untouched when the socket gives no address.
void Address(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if ((peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len)
            : ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len)) != 0)
    return;
  char text[INET6_ADDRSTRLEN] = "";
  if (a.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (a.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// One request's reads and writes, each within the read timeout and all
// within the request's deadline.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(int fd, double timeout, Clock::time_point deadline)
      : fd_(fd), timeout_(timeout), deadline_(deadline) {}

  // Bytes already in buffer_ count as readable, because poll sees only what the kernel still
  // holds.
  bool is_readable() const override { return begin_ < end_ || Wait(fd_, POLLIN, Left()); }
  bool is_writable() const override { return Wait(fd_, POLLOUT, Left()); }
  // Calls recv only when the buffer is empty and then hands out from it, so many small reads cost
  // one system call. It may give fewer bytes than `size`; 0 means the peer closed, -1 a timeout or
  // an error.
  ssize_t read(char* ptr, size_t size) override {
    if (begin_ == end_) {
      if (!Wait(fd_, POLLIN, Left())) return -1;
      const ssize_t n = ::recv(fd_, buffer_, sizeof buffer_, 0);
      if (n <= 0) return n;
      begin_ = 0;
      end_ = static_cast<size_t>(n);
    }
    const size_t n = std::min(size, end_ - begin_);
    std::copy_n(buffer_ + begin_, n, ptr);
    begin_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    // May send fewer bytes than asked and answers how many. MSG_NOSIGNAL turns a write to a closed
    // connection into an error; without it SIGPIPE could end the process.
    return ::send(fd_, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(fd_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(fd_, false, ip, port); }
  socket_t socket() const override { return fd_; }

 private:
  // With a timeout of 5 s and a deadline of 15 s, a wait begun 12 s into the request gets 3 s, not
  // 5.
  double Left() const {
    return std::min(timeout_, std::chrono::duration<double>(deadline_ - Clock::now()).count());
  }

  int fd_;
  double timeout_;
  Clock::time_point deadline_;
  char buffer_[4096];
  size_t begin_ = 0, end_ = 0;
};

}  // namespace

BoundedServer::BoundedServer(Limits limits) : limits_(limits) {
  const size_t workers = static_cast<size_t>(std::max(1, limits.workers));
  // `workers` is captured by value because the library calls this after the constructor has
  // returned.
  new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  set_tcp_nodelay(true);
}

bool BoundedServer::RaiseBacklog() {
  const socket_t s = svr_sock_;
  // The socket listens already; a second listen on it only changes its backlog.
  return s != INVALID_SOCKET && ::listen(s, limits_.backlog) == 0;
}

// Holds one worker for the whole life of the connection. Answers whether the last request went
// well, and false if none came.
bool BoundedServer::process_and_close_socket(socket_t sock) {
  const int on = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  bool ok = false;
  for (int left = limits_.keepAliveRequests; left > 0; --left) {
    // Waits for the next request in short steps, so that a stopping server
    // does not wait on idle connections.
    bool readable = false;
    for (double waited = 0; !readable && waited < limits_.keepAlive && svr_sock_ != INVALID_SOCKET;
         waited += 0.1)
      readable = Wait(sock, POLLIN, std::min(0.1, limits_.keepAlive - waited));
    if (!readable) break;
    // The clock starts once the request's first bytes are there, so the idle wait before them is
    // not charged to it.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(limits_.requestDeadline));
    DeadlineStream stream(sock, limits_.readTimeout, deadline);
    bool closed = false;
    // On the last allowed request the library is told to close the connection, so the client
    // learns of it with the answer.
    ok = process_request(stream, left == 1, closed, nullptr);
    if (!ok || closed) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace sw::collector
