#include "Batch.h"

#include <nlohmann/json.hpp>

#include "core/ParseJson.h"

namespace sw::collector {
namespace {

bool IsValidId(const std::string& id) {
  return !id.empty() && id.size() <= kMaxEventIdLength && IsIdText(id);
}

}  // namespace

bool ParseBatch(std::string_view body, Batch& batch, std::string& error) {
  if (body.size() > kMaxBatchBytes) {
    error = "the batch is larger than " + std::to_string(kMaxBatchBytes) + " bytes";
    return false;
  }
  const auto j = sw::ParseJson(body);
  if (j.is_discarded()) {
    error = "the batch is not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "the batch must be a JSON object";
    return false;
  }
  for (const auto& [key, value] : j.items())
    if (key != "batch" && key != "device" && key != "dropped" && key != "events") {
      error = "unknown field \"" + key + "\" (a batch has \"batch\", \"device\", \"dropped\" and \"events\")";
      return false;
    }
  const auto device = j.find("device");
  if (device == j.end() || !device->is_string() || device->get_ref<const std::string&>().empty() ||
      device->get_ref<const std::string&>().size() > kMaxDeviceLength) {
    error = "\"device\" must be a text of 1 to " + std::to_string(kMaxDeviceLength) + " characters";
    return false;
  }
  if (!IsIdText(device->get_ref<const std::string&>())) {
    error = "\"device\" may hold only letters, digits, '-', '_' and '.'";
    return false;
  }
  // Optional: games from before batches carried an id send none.
  const auto id = j.find("batch");
  if (id != j.end() && (!id->is_string() || !IsValidId(id->get_ref<const std::string&>()))) {
    error = "\"batch\" must be a text of 1 to " + std::to_string(kMaxEventIdLength) +
            " letters, digits, '-', '_' and '.'";
    return false;
  }
  const auto dropped = j.find("dropped");
  if (dropped != j.end() && (!dropped->is_number_integer() || dropped->get<long long>() < 0)) {
    error = "\"dropped\" must be a whole number of 0 or more";
    return false;
  }
  const auto events = j.find("events");
  if (events == j.end() || !events->is_array()) {
    error = "\"events\" must be a list";
    return false;
  }
  if (events->size() > kMaxBatchEvents) {
    error = "a batch holds at most " + std::to_string(kMaxBatchEvents) + " events, this one " +
            std::to_string(events->size());
    return false;
  }
  batch = {};
  if (id != j.end()) batch.id = id->get<std::string>();
  batch.device = device->get<std::string>();
  batch.dropped = dropped == j.end() ? 0 : dropped->get<uint64_t>();
  for (size_t i = 0; i < events->size(); ++i) {
    const auto& item = (*events)[i];
    if (item.is_object())
      for (const auto& [key, value] : item.items())
        if (key != "id" && key != "time" && key != "event" && key != "level" && key != "moves_left" &&
            key != "move_add" && key != "move_budget" && key != "session" && key != "app" &&
            key != "values" && key != "variant" && key != "amount" && key != "item") {
          error = "events[" + std::to_string(i) + "]: unknown field \"" + key + "\"";
          return false;
        }
    QueuedEvent e;
    std::string problem;
    if (!QueuedEventFromJson(item, e, problem)) {
      error = "events[" + std::to_string(i) + "]: " + problem;
      return false;
    }
    batch.events.push_back(std::move(e));
  }
  return true;
}

}  // namespace sw::collector
