// The game fetching its remote values over HTTP from a test server on a
// free port of 127.0.0.1: launches of the game with one data folder meet
// good values with an ETag, then errors and garbage, and keep the last good
// values throughout.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "core/FetchedRemoteValues.h"
#include "frontend/GameLaunch.h"
#include "level/LevelManagerScript.h"
#include "net/CurlHttpClient.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Answers /remote.json as the test says: a status, a body, an ETag, a delay.
class ScriptedServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string etag;
    int delayMs = 0;
  };
  ScriptedServer() {
    server_.Get("/remote.json", [this](const httplib::Request& req, httplib::Response& res) {
      Answer a;
      {
        // The scripted answer is copied and the header recorded under the lock, which is released
        // before the delay, so a slow answer never holds up Set or ifNoneMatch on the test's
        // thread. A request without the header is recorded as an empty string.
        std::lock_guard lock(mutex_);
        a = answer_;
        ifNoneMatch_.push_back(req.get_header_value("If-None-Match"));
      }
      if (a.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
      // A matching tag wins over the scripted status and body: the "unchanged" case gets 304 and
      // its {} is never sent. Without the empty check, a request with no If-None-Match would equal
      // an empty etag and be answered 304 too.
      if (!a.etag.empty() && req.get_header_value("If-None-Match") == a.etag) {
        res.status = 304;
        return;
      }
      res.status = a.status;
      if (!a.etag.empty()) res.set_header("ETag", a.etag);
      res.set_content(a.body, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~ScriptedServer() {
    server_.stop();
    thread_.join();
  }
  void Set(Answer a) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(a);
  }
  std::vector<std::string> ifNoneMatch() {
    std::lock_guard lock(mutex_);
    return ifNoneMatch_;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote.json"; }
  int port() const { return port_; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  Answer answer_;
  std::vector<std::string> ifNoneMatch_;
};

class RemoteFetchTest : public ::testing::Test {
 protected:
  RemoteFetchTest() {
    data_ = fs::temp_directory_path() / ("sw-fetch-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(data_);
  }
  ~RemoteFetchTest() override { fs::remove_all(data_); }

  // Every launch through here uses the same data_, so a later engine starts from what an earlier
  // one cached.
  std::unique_ptr<Engine> Launch(double waitRemote, bool offline = false) {
    LaunchOptions o;
    o.offline = offline;
    o.dataDir = data_;
    o.remoteUrl = server_.url();
    o.waitRemoteSeconds = waitRemote;
    std::vector<std::string> errors;
    auto engine = MakeGameEngineWith(o, LoadContent(o, errors), errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    return engine;
  }
  static std::string FetchLine(Engine& e) {
    for (const auto& line : e.log().lines())
      if (line.starts_with("Remote values from ")) return line;
    return "";
  }

  fs::path data_;
  ScriptedServer server_;
};

TEST_F(RemoteFetchTest, LaunchesKeepTheLastGoodValuesThroughErrorsAndGarbage) {
  server_.Set({200, R"({"hint_price": 55, "move_enabled": false})", "\"v1\""});
  {
    auto e = Launch(10);
    EXPECT_EQ(LevelManagerScript::Instance->hintPrice, 55) << "waited for, so the first scene has them";
    EXPECT_FALSE(LevelManagerScript::Instance->moveEnabled);
    EXPECT_THAT(FetchLine(*e), HasSubstr("fetched (ETag \"v1\")"));
  }
  struct Case {
    const char* name;
    ScriptedServer::Answer answer;
    const char* line;
  };
  // Order matters, as each launch inherits the cache left by the one before. Only the first case
  // matches the cached tag v1 and gets a 304. The half file would give a price of 9 if it were
  // read leniently, and the oversized body carries 300 * 1024 = 307200 digits against the limit of
  // 262144 bytes.
  const std::vector<Case> cases = {
      {"unchanged", {200, "{}", "\"v1\""}, "unchanged (ETag \"v1\"); keeping the cached values"},
      {"server error", {503, "busy", ""}, "HTTP 503; keeping the cached values"},
      {"not found", {404, "", ""}, "HTTP 404; keeping the cached values"},
      {"garbage", {200, "\x89PNG\r\n\x1a\n garbage", "\"v2\""}, "unusable values ("},
      {"half a file", {200, R"({"hint_price": 9)", "\"v3\""}, "unusable values ("},
      {"oversized",
       {200, "{\"levelorder\": \"" + std::string(300 * 1024, '1') + "\"}", "\"v4\""},
       "the answer is larger than 262144 bytes; keeping the cached values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_.Set(c.answer);
    auto e = Launch(10);
    EXPECT_EQ(LevelManagerScript::Instance->hintPrice, 55);
    EXPECT_FALSE(LevelManagerScript::Instance->moveEnabled);
    EXPECT_THAT(FetchLine(*e), HasSubstr(c.line));
  }
  const auto sent = server_.ifNoneMatch();
  ASSERT_EQ(sent.size(), cases.size() + 1);
  EXPECT_EQ(sent[0], "") << "the first launch has nothing cached";
  // The tags v2 to v4 came with rejected values. Storing one would let a later 304 confirm values
  // that were never kept.
  for (size_t i = 1; i < sent.size(); ++i)
    EXPECT_EQ(sent[i], "\"v1\"") << "every later launch offers the cached ETag";

  // Offline the cache still applies, and the server hears nothing.
  server_.Set({200, R"({"hint_price": 70})", "\"v5\""});
  {
    auto e = Launch(10, true);
    EXPECT_EQ(LevelManagerScript::Instance->hintPrice, 55);
    EXPECT_EQ(FetchLine(*e), "");
    EXPECT_EQ(server_.ifNoneMatch().size(), sent.size());
  }
  {
    auto e = Launch(10);
    EXPECT_EQ(LevelManagerScript::Instance->hintPrice, 70);
  }
}

TEST_F(RemoteFetchTest, AnAnswerArrivingDuringPlayAppliesAtTheNextSceneLoadOnly) {
  server_.Set({200, R"({"hint_price": 55})", "\"v1\""});
  // The returned engine is dropped at once; this launch only fills the cache with 55 and v1.
  Launch(10);
  // v2 differs from the cached tag, so the full body is sent, but 300 ms late, after the engine
  // launched with no wait has built its first scene.
  server_.Set({200, R"({"hint_price": 80})", "\"v2\"", 300});
  auto e = Launch(0);
  EXPECT_EQ(LevelManagerScript::Instance->hintPrice, 55) << "the first scene starts from the cache";
  auto& remote = dynamic_cast<FetchedRemoteValues&>(e->remote());
  ASSERT_TRUE(remote.WaitForFetch(10));
  for (int i = 0; i < 10; ++i) e->Step(1.0f / 60, {});
  EXPECT_EQ(LevelManagerScript::Instance->hintPrice, 55) << "a running scene never changes under the player";
  e->RequestSceneReload();
  e->Step(1.0f / 60, {});
  EXPECT_EQ(LevelManagerScript::Instance->hintPrice, 80);
  EXPECT_THAT(FetchLine(*e), HasSubstr("fetched (ETag \"v2\")"));
}

TEST_F(RemoteFetchTest, CurlAnswersSlowRefusedAndOversizedRequestsWithoutHanging) {
  // 5000 spaces and {} make 5002 bytes, valid JSON but over the cap of 1000 set below. The refusal
  // is reported through tooLarge with status 0, although the server answered 200.
  server_.Set({200, std::string(5000, ' ') + "{}", "", 0});
  HttpRequest small;
  small.url = server_.url();
  small.maxResponseBytes = 1000;
  const HttpResponse big = CurlPerform(small);
  EXPECT_TRUE(big.tooLarge);
  EXPECT_EQ(big.status, 0);

  // The one-second delay outlasts the 0.3 s timeout here, and it still applies to the client at
  // the end of the test, whose request must be in flight when the client goes.
  server_.Set({200, "{}", "", 1000});
  HttpRequest slow;
  slow.url = server_.url();
  slow.timeoutSeconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  const HttpResponse late = CurlPerform(slow);
  EXPECT_EQ(late.status, 0);
  EXPECT_FALSE(late.error.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

  HttpRequest nobody;
  nobody.url = "http://127.0.0.1:1/remote.json";
  EXPECT_EQ(CurlPerform(nobody).status, 0);

  // Destroying the client cuts a running request short.
  std::atomic<int> answered{0};
  // The results are declared outside the client's block because the callback writes to them by
  // reference while the client is being destroyed. The string needs no lock, as it is read after
  // the destructor has returned.
  std::string error;
  {
    CurlHttpClient client;
    HttpRequest r;
    r.url = server_.url();
    client.Send(r, [&](HttpResponse got) {
      error = got.error;
      ++answered;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(error, "cancelled");
}

// The test's HTTP server will not send a header with a control byte; this
// one answers each of `count` requests with such an ETag, by hand, and keeps
// the requests it read.
class RawEtagServer {
 public:
  explicit RawEtagServer(int count) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left zero, so the system picks a free one at bind, and getsockname reads it back
    // before the thread starts.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener_, 4);
    socklen_t len = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this, count] {
      for (int i = 0; i < count; ++i) {
        const int c = ::accept(listener_, nullptr, nullptr);
        if (c < 0) return;
        std::string request;
        char buffer[4096];
        // One recv may return part of a request, so reading goes on until the blank line that ends
        // the headers, or until the peer closes.
        while (request.find("\r\n\r\n") == std::string::npos) {
          const ssize_t n = ::recv(c, buffer, sizeof buffer, 0);
          if (n <= 0) break;
          request.append(buffer, static_cast<size_t>(n));
        }
        requests_.push_back(request);
        // Content-Length must match the 18 bytes of {"hint_price": 55}. Closing after each answer
        // makes the next launch open a new connection for the next accept.
        const std::string answer =
            "HTTP/1.1 200 OK\r\nETag: \"v1\x01\"\r\nContent-Length: 18\r\nConnection: close\r\n\r\n"
            R"({"hint_price": 55})";
        ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(c);
      }
    });
  }
  // Shutting the listener down wakes an accept still waiting when fewer than count requests came.
  // Requests() may have joined already, hence the joinable check.
  ~RawEtagServer() {
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/remote.json"; }
  // Once every request has been answered.
  const std::vector<std::string>& Requests() {
    // The join waits for the last answer and makes requests_ readable without a lock. A second
    // call would throw, as the thread is no longer joinable.
    thread_.join();
    return requests_;
  }

 private:
  std::vector<std::string> requests_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(RemoteFetchTest, AnEtagWithAControlByteIsNeitherKeptNorSentBack) {
  RawEtagServer raw(2);
  LaunchOptions o;
  o.dataDir = data_;
  o.remoteUrl = raw.url();
  o.waitRemoteSeconds = 10;
  for (int launch = 0; launch < 2; ++launch) {
    std::vector<std::string> errors;
    auto e = MakeGameEngineWith(o, LoadContent(o, errors), errors);
    EXPECT_EQ(LevelManagerScript::Instance->hintPrice, 55) << "the values themselves are good";
    // The semicolon right after "fetched" shows that no tag was accepted; a kept one would be
    // logged as fetched (ETag ...).
    EXPECT_THAT(FetchLine(*e), HasSubstr("fetched;"));
  }
  const auto& requests = raw.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_THAT(requests[1], ::testing::Not(HasSubstr("If-None-Match"))) << "the next launch offers no tag";
}

}  // namespace
}  // namespace sw::test
