/*
 * Keeps the benchmark's frame times in the order they were added and computes the statistics on
 * demand. The two vectors grow together in Add, so one index finds a frame's total and its parts.
 * With no samples the figures are 0 and the part means are empty.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace sw {

void FrameTimes::Add(double ms, std::vector<double> parts) {
  samples_.push_back(ms);
  parts_.push_back(std::move(parts));
}

double FrameTimes::Mean() const {
  if (samples_.empty()) return 0;
  return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
}

double FrameTimes::Percentile(double fraction) const {
  if (samples_.empty()) return 0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  // Ranks count from 1: 0.99 of 250 frames is 247.5, rounded up to rank 248 and read at index 247.
  // A fraction of 0 gives rank 0, raised to 1, the fastest frame.
  const auto rank =
      static_cast<size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double FrameTimes::Max() const {
  return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
}

std::vector<double> FrameTimes::PartMeans(double fraction) const {
  std::vector<double> means;
  if (samples_.empty()) return means;
  std::vector<size_t> order(samples_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Slowest first; equal times keep their order, so a run reads the same.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return samples_[a] > samples_[b]; });
  const auto count = std::clamp<size_t>(
      static_cast<size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(order.size()))), 1,
      order.size());
  for (size_t i = 0; i < count; ++i) {
    const std::vector<double>& parts = parts_[order[i]];
    // Grows to the longest list met: parts {1} and {3, 4} sum to {4, 4} and, over two frames,
    // average {2, 2}.
    if (parts.size() > means.size()) means.resize(parts.size(), 0.0);
    for (size_t p = 0; p < parts.size(); ++p) means[p] += parts[p];
  }
  for (double& m : means) m /= static_cast<double>(count);
  return means;
}

}  // namespace sw
