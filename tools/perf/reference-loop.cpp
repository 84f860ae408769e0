// The logic figure's reference: a small fixed workload of the kinds a game
// step does (moving a few hundred bodies, looking up words by name, sorting
// a short list), stepped as many times as the busiest level has frames and
// timed the same way, so the report divides the game's step by something
// built with the same compiler and flags and run on the same machine
// moments apart. One JSON line out, in the simulator's perf keys.
//   shelfword-reference-loop [--frames N]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Body {
  float x, y, z, vx, vy, vz;
};

// A fixed sequence of numbers: the same workload on every run.
struct Lcg {
  uint32_t state = 12345;
  uint32_t Next() { return state = state * 1664525u + 1013904223u; }
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
};

constexpr int kBodies = 256;
constexpr int kWords = 48;
constexpr int kSorted = 64;

}  // namespace

int main(int argc, char** argv) {
  int frames = 2500;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::printf(
          "usage: shelfword-reference-loop [--frames N]\n"
          "Steps a fixed workload N times (default 2500) and prints one JSON line:\n"
          "{\"frames\":N,\"meanUs\":...,\"p99Us\":...,\"maxUs\":...,\"check\":...}\n");
      return 0;
    }
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
      if (frames < 1) {
        std::fprintf(stderr, "shelfword-reference-loop: --frames expects a positive count, got '%s'\n",
                     argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "shelfword-reference-loop: unknown option '%s' (--frames N)\n", argv[i]);
      return 2;
    }
  }

  Lcg random;
  std::vector<Body> bodies(kBodies);
  for (Body& b : bodies)
    b = {random.Unit(),        random.Unit(), random.Unit(),
         random.Unit() - 0.5f, random.Unit(), random.Unit() - 0.5f};
  std::vector<std::string> words;
  std::unordered_map<std::string, int> index;
  for (int i = 0; i < kWords; ++i) {
    std::string w;
    for (int k = 0; k < 4 + i % 6; ++k) w += static_cast<char>('A' + random.Next() % 26);
    words.push_back(w);
    index.emplace(w, i);
  }
  std::vector<int> sorted(kSorted);

  using Clock = std::chrono::steady_clock;
  std::vector<double> steps;
  steps.reserve(static_cast<size_t>(frames));
  uint64_t check = 0;
  for (int f = 0; f < frames; ++f) {
    const auto start = Clock::now();
    for (Body& b : bodies) {
      b.vy -= 9.8f / 60.0f;
      b.x += b.vx / 60.0f;
      b.y += b.vy / 60.0f;
      b.z += b.vz / 60.0f;
      if (b.y < 0) {
        b.y = -b.y;
        b.vy = -b.vy * 0.6f;
      }
    }
    for (int i = 0; i < 8; ++i) {
      const auto found = index.find(words[random.Next() % kWords]);
      check += found == index.end() ? 0u : static_cast<uint64_t>(found->second);
    }
    for (int& v : sorted) v = static_cast<int>(random.Next() % 1000);
    std::sort(sorted.begin(), sorted.end());
    check +=
        static_cast<uint64_t>(sorted[kSorted / 2]) + static_cast<uint64_t>(bodies[f % kBodies].y * 1000.0f);
    steps.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }

  double mean = 0;
  for (double s : steps) mean += s;
  mean /= static_cast<double>(steps.size());
  std::vector<double> order = steps;
  std::sort(order.begin(), order.end());
  const double p99 =
      order[std::min(order.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(order.size())))];
  std::printf("{\"frames\":%zu,\"meanUs\":%.2f,\"p99Us\":%.2f,\"maxUs\":%.2f,\"check\":%llu}\n", steps.size(),
              mean, p99, order.back(), static_cast<unsigned long long>(check));
  return 0;
}
