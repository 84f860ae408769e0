// Kills the simulator with SIGKILL at random moments while it writes its
// settings file, a few hundred times, and checks after every kill that the
// file holds a whole state: the old one or the new one, never a mix or a
// cut. Each run continues from the file the previous one left.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the simulator on `dir` with standard input from `script`, output discarded.
pid_t StartSim(const fs::path& dir, const fs::path& script) {
  const std::string binary = std::string(SW_BINARY_DIR) + "/app/sim/shelfword-sim";
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(script.c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execl(binary.c_str(), binary.c_str(), "sim", "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

TEST(CrashSafety, SettingsFileIsAlwaysAWholeOldOrNewStateAfterSigkill) {
  const fs::path binary = fs::path(SW_BINARY_DIR) / "app" / "sim" / "shelfword-sim";
  SW_NEEDS(fs::exists(binary), "the simulator was not built");
  const sw::testing::TempDir temp("sw-crash");
  const auto& dir = temp.path();
  const fs::path file = dir / "settings.json";
  // Every B press commits 100 coins: one whole write of the file each; the
  // sound toggle adds writes of another key between them.
  const fs::path script = dir / "script.txt";
  {
    std::ofstream s(script);
    for (int i = 0; i < 20000; ++i)
      s << (i % 50 == 49 ? "ui SettingsBtClick\nui SettingsToggleClick 0\n" : "press B\n");
  }

  // Each atomic replace gives the file a new inode: a run is killed a random
  // moment after its first write, so the kills fall among writes however
  // long the simulator takes to start (a sanitizer build is slower).
  auto inode = [&] {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
  };
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  const auto start = std::chrono::steady_clock::now();
  int kills = 0, runs = 0;
  long long coins = 0;  // the balance only grows
  // Up to 300 kills in 40 s; on a machine so loaded that 40 s bring fewer
  // than 100, it goes on for them rather than fail on the load.
  const auto more = [&] {
    const auto spent = std::chrono::steady_clock::now() - start;
    return kills < 300 &&
           (spent < std::chrono::seconds(40) || (kills < 100 && spent < std::chrono::seconds(300)));
  };
  while (more()) {
    const auto before = inode();
    const pid_t pid = StartSim(dir, script);
    ASSERT_GT(pid, 0);
    const auto waitEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (inode() == before && std::chrono::steady_clock::now() < waitEnd)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ++runs;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 127) << "cannot start " << binary;

    ASSERT_FALSE(fs::exists(dir / "settings.json.corrupt")) << "after run " << runs;
    if (!fs::exists(file)) continue;  // killed before the first write
    const std::string text = Read(file);
    const auto state = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(state.is_object()) << "after run " << runs << ": " << text;
    for (const auto& [key, value] : state.items()) ASSERT_TRUE(value.is_number_integer()) << text;
    ASSERT_TRUE(state.contains("gc")) << text;
    const long long gc = state["gc"].get<long long>();
    EXPECT_EQ(gc % 100, 0) << text;
    ASSERT_GE(gc, coins) << "a kill lost coins already written: " << text;
    coins = gc;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "crash safety: %d SIGKILLs in %d runs over %.1f s, every file a whole state; %lld coins written\n",
      kills, runs, seconds, coins);
  RecordProperty("kills", kills);
  // 300 in a few seconds on a plain build; a sanitizer build on a busy
  // machine starts slower and reaches fewer.
  EXPECT_GE(kills, 100);
  EXPECT_GT(coins, 0);  // the kills fell among writes, not only before the first
}

}  // namespace
