#pragma once

#include <memory>

#include "content/DailyLevel.h"
#include "content/GameContent.h"

namespace sw {

class Scene;

// Builds the whole game scene from validated content: the interface with its
// panels, the level manager, the print station, the environments and one
// level root per level, with the key, confetti, coin and burst templates.
// The interface manager is created before the level manager, whose creation
// writes the hint price into the interface. With a daily puzzle its level
// root is built too, reached from the level map.
void BuildGameScene(Scene& scene, const GameContent& content,
                    std::shared_ptr<const DailyLevel> daily = nullptr);

}  // namespace sw
