#pragma once

namespace sw::level_loop {

// Past the first pass through the level order, the levels from the loop
// start on repeat. The place of level number `level` (from 1) among the
// `loopLength` levels that repeat, the first of them at 0.
int LoopPlace(int level, int loopStart, int loopLength);

// The index in an order of `count` levels of the level after index
// `index` (0-based): the next one, and from the last on the loop start's,
// the first of the levels that repeat.
int NextIndex(int index, int count, int loopStart);

}  // namespace sw::level_loop
