#pragma once

#include <cstdint>

namespace sw {

// What an upgrade of the shop behind the success panel gives, per level
// bought: the level file names it and the shop sums it.
enum class UpgradeEffect : int32_t {
  ExtraMoves = 0,    // `amount` moves more at every level's start, per level
  HintDiscount = 1,  // the hint costs `amount` coins less, per level
  FreeHint = 2,      // a free hint every `amount` levels, one level less apart per further level
};

}  // namespace sw
