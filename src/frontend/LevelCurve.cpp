#include "frontend/LevelCurve.h"

namespace sw {

double LevelCurve::Target(int level) {
  if (level < kFirstCurved) return 1.0;
  const int block = (level - 1) / 5;  // 0 for levels 1-5
  const int step = (level - 1) % 5;   // 0 for the block's breather
  const double breather = 0.95 - 0.03 * (block - 2);
  const double hardest = 0.60 - 0.04 * (block - 2);
  return breather + (hardest - breather) * step / 4.0;
}

}  // namespace sw
