#pragma once

#include <cstddef>
#include <vector>

namespace sw {

// Frame times of a benchmark run, in milliseconds, each frame with the
// times of its parts when they were measured (the renderer's passes).
class FrameTimes {
 public:
  void Add(double ms, std::vector<double> parts = {});
  size_t count() const { return samples_.size(); }
  double Mean() const;
  // The time that `fraction` (0..1) of the frames did not exceed, by the
  // nearest-rank method: Percentile(0.99) of 100 frames is the 99th slowest.
  double Percentile(double fraction) const;
  double Max() const;
  // The mean time of each part over the slowest `fraction` (0..1) of the
  // frames, at least one frame; frames measured with fewer parts count
  // theirs as zero. Tells whether slow frames are slow in one part or in
  // all of them alike.
  std::vector<double> PartMeans(double fraction = 1.0) const;

 private:
  std::vector<double> samples_;
  std::vector<std::vector<double>> parts_;  // one per sample
};

}  // namespace sw
