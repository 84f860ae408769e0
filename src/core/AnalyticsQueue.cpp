#include "core/AnalyticsQueue.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <unordered_set>

#include "core/ParseJson.h"

namespace sw {
namespace {

std::optional<AnalyticsEventType> EventTypeNamed(const std::string& name) {
  for (auto t : {AnalyticsEventType::LevelStarted, AnalyticsEventType::LevelCompleted,
                 AnalyticsEventType::LevelFailed})
    if (name == AnalyticsEventName(t)) return t;
  return std::nullopt;
}

}  // namespace

nlohmann::json QueuedEvent::ToJson() const {
  nlohmann::json j = {
      {"id", id}, {"time", timeMs}, {"event", AnalyticsEventName(event.type)}, {"level", event.level}};
  if (movesLeft) j["moves_left"] = *movesLeft;
  if (budget) j["move_add"] = budget->addition, j["move_budget"] = budget->total;
  return j;
}

bool QueuedEventFromJson(const nlohmann::json& j, QueuedEvent& e, std::string& error) {
  if (!j.is_object()) {
    error = "an event is not a JSON object";
    return false;
  }
  auto field = [&](const char* name) -> const nlohmann::json* {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
  };
  const auto* id = field("id");
  if (!id || !id->is_string() || id->get_ref<const std::string&>().empty() ||
      id->get_ref<const std::string&>().size() > 64) {
    error = "\"id\" must be a text of 1 to 64 characters";
    return false;
  }
  for (char c : id->get_ref<const std::string&>())
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) {
      error = "\"id\" may hold only letters, digits, '-', '_' and '.'";
      return false;
    }
  const auto* time = field("time");
  if (!time || !time->is_number_integer() || time->get<long long>() < 0) {
    error = "\"time\" must be a whole number of milliseconds since 1970";
    return false;
  }
  const auto* name = field("event");
  const auto type = name && name->is_string() ? EventTypeNamed(name->get<std::string>()) : std::nullopt;
  if (!type) {
    error = "\"event\" must be \"level_started\", \"level_completed\" or \"level_failed\"";
    return false;
  }
  const auto* level = field("level");
  if (!level || !level->is_number_integer() || level->get<long long>() < 1 ||
      level->get<long long>() > 1000000) {
    error = "\"level\" must be a whole number from 1 to 1000000";
    return false;
  }
  std::optional<int> moves;
  if (const auto* m = field("moves_left"); m && !m->is_null()) {
    if (!m->is_number_integer() || m->get<long long>() < -1000000 || m->get<long long>() > 1000000) {
      error = "\"moves_left\" must be a whole number from -1000000 to 1000000";
      return false;
    }
    moves = static_cast<int>(m->get<long long>());
  }
  // Both or neither: an event without them was sent before they were carried.
  const auto* add = field("move_add");
  const auto* total = field("move_budget");
  auto inRange = [](const nlohmann::json* v) {
    return v->is_number_integer() && v->get<long long>() >= -1000000 && v->get<long long>() <= 1000000;
  };
  std::optional<MoveBudget> budget;
  if (add || total) {
    if (!add || !inRange(add) || !total || !inRange(total)) {
      error = "\"move_add\" and \"move_budget\" come together, whole numbers from -1000000 to 1000000";
      return false;
    }
    budget = MoveBudget{static_cast<int>(add->get<long long>()), static_cast<int>(total->get<long long>())};
  }
  e.id = id->get<std::string>();
  e.timeMs = time->get<int64_t>();
  e.event = {*type, static_cast<int>(level->get<long long>())};
  e.movesLeft = moves;
  e.budget = budget;
  return true;
}

std::string RandomDeviceId() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

AnalyticsQueue::AnalyticsQueue(std::unique_ptr<TextStore> store, size_t limit,
                               std::function<std::string()> newDevice, Reporter report)
    : store_(std::move(store)), limit_(std::max<size_t>(1, limit)), report_(std::move(report)) {
  Load(newDevice);
}

void AnalyticsQueue::Load(const std::function<std::string()>& newDevice) {
  const auto text = store_->Read();
  std::string problem;
  if (text) {
    auto j = ParseJson(*text);
    if (!j.is_object() || !j.contains("device") || !j["device"].is_string() || !j.contains("events") ||
        !j["events"].is_array()) {
      problem = "is not a queue of analytics events";
    } else {
      device_ = j["device"].get<std::string>();
      next_ = j.value("next", uint64_t{1});
      dropped_ = j.value("dropped", uint64_t{0});
      for (const auto& item : j["events"]) {
        QueuedEvent e;
        if (!QueuedEventFromJson(item, e, problem)) break;
        events_.push_back(std::move(e));
      }
      if (!problem.empty()) problem = "holds an event that cannot be read (" + problem + ")";
    }
  }
  if (!problem.empty()) {
    // Keeps the device id when it could be read, so ids stay unique.
    events_.clear();
    const std::string aside = store_->MoveAside();
    if (report_)
      report_("Analytics queue " + store_->Name() + " " + problem + "; kept as " + aside +
              ", starting an empty queue");
  }
  if (device_.empty()) device_ = newDevice();
}

QueuedEvent AnalyticsQueue::Push(const AnalyticsEvent& e, int64_t timeMs, std::optional<int> movesLeft,
                                 std::optional<MoveBudget> budget) {
  std::lock_guard lock(mutex_);
  QueuedEvent q;
  q.id = device_ + "-" + std::to_string(next_++);
  q.timeMs = timeMs;
  q.event = e;
  if (e.type != AnalyticsEventType::LevelStarted) q.movesLeft = movesLeft, q.budget = budget;
  events_.push_back(q);
  if (events_.size() > limit_) {
    const size_t drop = events_.size() - limit_;
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  SaveLocked();
  return q;
}

std::vector<QueuedEvent> AnalyticsQueue::Front(size_t count) const {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(std::min(count, events_.size()))};
}

void AnalyticsQueue::Remove(const std::vector<std::string>& ids) {
  std::lock_guard lock(mutex_);
  const std::unordered_set<std::string> gone(ids.begin(), ids.end());
  const size_t before = events_.size();
  std::erase_if(events_, [&](const QueuedEvent& e) { return gone.contains(e.id); });
  if (events_.size() != before) SaveLocked();
}

size_t AnalyticsQueue::size() const {
  std::lock_guard lock(mutex_);
  return events_.size();
}

uint64_t AnalyticsQueue::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

std::string AnalyticsQueue::device() const {
  std::lock_guard lock(mutex_);
  return device_;
}

void AnalyticsQueue::SaveLocked() {
  nlohmann::json events = nlohmann::json::array();
  for (const auto& e : events_) events.push_back(e.ToJson());
  const nlohmann::json j = {{"device", device_}, {"next", next_}, {"dropped", dropped_}, {"events", events}};
  const bool ok = store_->Write(j.dump() + "\n");
  if (!ok && lastWriteOk_ && report_)
    report_("Could not write analytics queue " + store_->Name() + "; events are kept in memory");
  lastWriteOk_ = ok;
}

}  // namespace sw
