#pragma once

#include <functional>
#include <string>

namespace sw {

class Engine;

// Walks every shipped level as the game builds it, one after the other: each
// from fresh settings that start it, stepped `frames` frames at 60 a second
// (shelves raised, products grown in, keys landed), then handed to `visit`.
// Returns what stopped the walk (the content not loading, a level's game not
// starting), empty when every level was visited.
std::string ForEachShippedLevel(int frames, const std::function<void(int level, Engine& engine)>& visit);

}  // namespace sw
