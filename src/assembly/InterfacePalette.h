#pragma once

#include "core/Rgba.h"

namespace sw::palette {

// The interface's colours, shared by the files that build its parts.
constexpr Rgba kPanel{0.12f, 0.11f, 0.2f, 0.85f};
constexpr Rgba kDim{0.05f, 0.05f, 0.1f, 0.8f};
constexpr Rgba kGold{1.0f, 0.82f, 0.25f, 1};
constexpr Rgba kGreen{0.3f, 0.75f, 0.4f, 1};
constexpr Rgba kButton{0.95f, 0.55f, 0.2f, 1};
constexpr Rgba kSecondary{0.3f, 0.34f, 0.5f, 1};
constexpr Rgba kBar{0.1f, 0.09f, 0.17f, 1};
constexpr Rgba kCard{0.17f, 0.15f, 0.3f, 0.98f};
constexpr Rgba kInk{0.08f, 0.06f, 0.14f, 1};
constexpr Rgba kCardText{0.92f, 0.9f, 0.95f, 1};

}  // namespace sw::palette
