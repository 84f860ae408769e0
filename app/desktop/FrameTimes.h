#pragma once

#include <cstddef>
#include <vector>

namespace sw {

// Frame times of a benchmark run, in milliseconds.
class FrameTimes {
 public:
  void Add(double ms) { samples_.push_back(ms); }
  size_t count() const { return samples_.size(); }
  double Mean() const;
  // The time that `fraction` (0..1) of the frames did not exceed, by the
  // nearest-rank method: Percentile(0.99) of 100 frames is the 99th slowest.
  double Percentile(double fraction) const;
  double Max() const;

 private:
  std::vector<double> samples_;
};

}  // namespace sw
