/*
 * Turns the body of a posted batch into a Batch, or into one sentence that says what is wrong with
 * it. The checks go from the whole to the parts: size, JSON syntax, the batch's own fields, then
 * the events one by one, and the first problem ends the reading. Each event is read by
 * QueuedEventFromJson, whose message gets the event's index put in front.
 */
#include "Batch.h"

#include "core/JsonReader.h"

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
  const auto parsed = sw::ReadJson(body);
  if (!parsed) {
    error = "the batch is not valid JSON";
    return false;
  }
  const JsonValue& j = *parsed;
  if (!j.isObject()) {
    error = "the batch must be a JSON object";
    return false;
  }
  // Unknown fields are refused rather than skipped, so a misspelt "droped" gives an error instead
  // of a silent count of 0.
  for (const auto& [key, value] : j.asObject())
    if (key != "batch" && key != "device" && key != "dropped" && key != "events") {
      error = "unknown field \"" + key + "\" (a batch has \"batch\", \"device\", \"dropped\" and \"events\")";
      return false;
    }
  const JsonValue* device = j.find("device");
  if (!device || !device->isString() || device->asString().empty() ||
      device->asString().size() > kMaxDeviceLength) {
    error = "\"device\" must be a text of 1 to " + std::to_string(kMaxDeviceLength) + " characters";
    return false;
  }
  if (!IsIdText(device->asString())) {
    error = "\"device\" may hold only letters, digits, '-', '_' and '.'";
    return false;
  }
  // Optional: games from before batches carried an id send none.
  const JsonValue* id = j.find("batch");
  if (id && (!id->isString() || !IsValidId(id->asString()))) {
    error = "\"batch\" must be a text of 1 to " + std::to_string(kMaxEventIdLength) +
            " letters, digits, '-', '_' and '.'";
    return false;
  }
  const JsonValue* dropped = j.find("dropped");
  // The sign has to be checked before the cast to uint64_t further down, where -1 would turn into
  // a huge count.
  if (dropped && (!dropped->isInteger() || dropped->asInteger() < 0)) {
    error = "\"dropped\" must be a whole number of 0 or more";
    return false;
  }
  const JsonValue* events = j.find("events");
  if (!events || !events->isArray()) {
    error = "\"events\" must be a list";
    return false;
  }
  if (events->asArray().size() > kMaxBatchEvents) {
    error = "a batch holds at most " + std::to_string(kMaxBatchEvents) + " events, this one " +
            std::to_string(events->asArray().size());
    return false;
  }
  // Up to here a refused batch leaves `batch` as the caller passed it. From here on a bad event
  // leaves it partly filled, so it may be used only when the answer is true.
  batch = {};
  if (id) batch.id = id->asString();
  batch.device = device->asString();
  batch.dropped = !dropped ? 0 : static_cast<uint64_t>(dropped->asInteger());
  for (size_t i = 0; i < events->asArray().size(); ++i) {
    const auto& item = events->asArray()[i];
    // An item that is not an object has no fields to look through and is left to
    // QueuedEventFromJson to judge.
    if (item.isObject())
      for (const auto& [key, value] : item.asObject())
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
