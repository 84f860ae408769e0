#pragma once

#include <cstddef>
#include <vector>

namespace sw {

// Chooses the 3D scene's render scale (the renderer's SetSceneScale) from
// how long frames take, for a GPU too slow to shade every pixel in time:
// a few frames over the budget lower the scale at once, by as much as the
// overrun asks (pixels cost by the square of the scale); a long run of
// frames that all kept to it raises the scale a step (frames paced by the
// display never show more room than that), waiting longer each time a raise
// had to be taken back. The first frames, slow with first uses, are not
// judged. It only ever sees the times it is given.
class RenderScale {
 public:
  // Below this the names on the products blur.
  static constexpr float kLowest = 0.7f;

  explicit RenderScale(double budgetMs = 1000.0 / 60.0, int warmUpFrames = 30)
      : budgetMs_(budgetMs), warmUp_(warmUpFrames) {}

  // The last frame took `ms` milliseconds; answers the scale for the next.
  float FrameTook(double ms);
  float scale() const { return scale_; }

 private:
  double Mean(size_t last) const;
  void Change(float to);

  double budgetMs_;
  int warmUp_;
  float scale_ = 1;
  std::vector<double> since_;  // frame times since the last change
  size_t raiseAfter_ = 120;    // frames well inside the budget before a raise
  bool justRaised_ = false;
};

}  // namespace sw
