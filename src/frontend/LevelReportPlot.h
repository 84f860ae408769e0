#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/LevelReport.h"

namespace sw {

// A picture of the measured curve for designers: one bar a level, its
// height the random player's share of wins, coloured by the level's shop,
// with the target curve drawn over the bars. False with `error` set when the
// file cannot be written.
bool PlotLevelReport(const std::vector<LevelReportRow>& rows, const std::filesystem::path& file,
                     std::string& error);

}  // namespace sw
