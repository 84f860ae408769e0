#pragma once

namespace sw {

// The difficulty curve the levels are authored to (content/README.md, "The
// curve"): the share of plays a human-paced random player wins, level by
// level. Levels come in blocks of five; a block's first level is a breather,
// each level after it is harder, up to the block's last; breathers and
// hardest levels both get slowly harder through the game. Levels 1 to 12
// teach the first ideas and are won by nearly everyone.
struct LevelCurve {
  static constexpr int kFirstCurved = 13;         // levels before it are the introduction
  static constexpr double kLevelTolerance = 0.2;  // a level's measured share may be this far off
  static constexpr double kBlockTolerance = 0.1;  // a block's mean share may be this far off

  static double Target(int level);
};

}  // namespace sw
