#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "EventStore.h"

namespace sw::collector {

// The limits a batch is held to (README.md beside this file).
constexpr size_t kMaxBatchBytes = 1 << 20;
constexpr size_t kMaxBatchEvents = 500;
constexpr size_t kMaxDeviceLength = 64;

// Reads a batch; on a problem answers false with `error` saying which field
// is wrong and how (the collector answers it with 400).
bool ParseBatch(std::string_view body, Batch& batch, std::string& error);

}  // namespace sw::collector
