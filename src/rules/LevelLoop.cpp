/*
 * Finds positions in a level order whose tail repeats.
 */
#include "rules/LevelLoop.h"

namespace sw::level_loop {

int LoopPlace(int level, int loopStart, int loopLength) {
  // `loopLength` must not be zero. Levels before the loop leave a negative remainder: level 2,
  // start 3, length 5 gives -2, moved up to 3.
  const int r = (level - loopStart - 1) % loopLength;
  return r < 0 ? r + loopLength : r;
}

int NextIndex(int index, int count, int loopStart) {
  return index + 1 < count ? index + 1 : loopStart;
}

}  // namespace sw::level_loop
