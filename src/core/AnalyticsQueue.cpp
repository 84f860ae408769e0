/*
 * Holds analytics events in order until they are removed by id, and mirrors the whole queue to a
 * TextStore as one JSON text. The constructor runs Load, which checks the stored text and mends
 * what it can. After that Push appends at the back, Front copies from the oldest end and Remove
 * erases by id. Push, and Remove when it erased something, end in SaveLocked, which rewrites the
 * text. One mutex covers the events, the device id and the counters. ToJson and
 * QueuedEventFromJson are the two directions of one event format and must change together.
 */
#include "core/AnalyticsQueue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <random>
#include <unordered_set>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"

namespace sw {
namespace {

// The digits of the longest sequence number, with the '-' before them.
constexpr size_t kSequenceRoom = 1 + 20;

// A value as a message shows it: its JSON text, cut.
std::string Shown(const JsonValue& v) {
  std::string text = WriteJson(v);
  return text.size() > 40 ? text.substr(0, 40) + "..." : text;
}

// Takes the text only when all of it is one number that fits 64 bits. from_chars stops at the
// first character that is no digit, so "12a" parses as 12 but leaves `end` short and is refused;
// 20 digits above the 64-bit maximum come back as an error.
bool ParseSequence(std::string_view digits, uint64_t& value) {
  if (digits.empty() || digits.size() > 20) return false;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return ec == std::errc() && end == digits.data() + digits.size();
}

// The inverse of AnalyticsEventName, by search. A type left out of kAnalyticsEventTypes would be
// written by ToJson but refused here, and Load would then count its events as dropped.
std::optional<AnalyticsEventType> EventTypeNamed(const std::string& name) {
  for (auto t : kAnalyticsEventTypes)
    if (name == AnalyticsEventName(t)) return t;
  return std::nullopt;
}

// The texts an event may carry besides its id: printable ASCII (an ETag has
// quotes), 1 to kMaxContextLength characters.
bool ContextText(const JsonValue& v) {
  if (!v.isString()) return false;
  const std::string& s = v.asString();
  return !s.empty() && s.size() <= kMaxContextLength &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Pairs a JSON name with the context member it fills.
struct ContextField {
  const char* name;
  std::string AnalyticsContext::*field;
};
// Writing and reading both loop over this table, so a new row reaches ToJson and
// QueuedEventFromJson together.
constexpr ContextField kContextFields[] = {{"session", &AnalyticsContext::session},
                                           {"app", &AnalyticsContext::app},
                                           {"values", &AnalyticsContext::values},
                                           {"variant", &AnalyticsContext::variant}};

}  // namespace

JsonValue QueuedEvent::ToJson() const {
  JsonValue j = AnalyticsEventJson(event);
  j["id"] = id;
  j["time"] = timeMs;
  // Empty texts and unset optionals are left out rather than written empty, because
  // QueuedEventFromJson refuses an empty context text.
  for (const auto& f : kContextFields)
    if (!(context.*f.field).empty()) j[f.name] = context.*f.field;
  if (movesLeft) j["moves_left"] = *movesLeft;
  if (budget) j["move_add"] = budget->addition, j["move_budget"] = budget->total;
  return j;
}

// Checks every field into locals and assigns `e` only at the end, so a refused event leaves `e` as
// it was. The first field found wrong decides `error`.
bool QueuedEventFromJson(const JsonValue& j, QueuedEvent& e, std::string& error) {
  if (!j.isObject()) {
    error = "an event is not a JSON object";
    return false;
  }
  auto field = [&](const char* name) { return j.find(name); };
  const auto* id = field("id");
  if (!id || !id->isString() || id->asString().empty() || id->asString().size() > kMaxEventIdLength) {
    error = "\"id\" must be a text of 1 to " + std::to_string(kMaxEventIdLength) + " characters";
    return false;
  }
  if (!IsIdText(id->asString())) {
    error = "\"id\" may hold only letters, digits, '-', '_' and '.'";
    return false;
  }
  const auto* time = field("time");
  if (!time || !time->isInteger() || time->asInteger() < 0) {
    error = "\"time\" must be a whole number of milliseconds since 1970";
    return false;
  }
  const auto* name = field("event");
  const auto type = name && name->isString() ? EventTypeNamed(name->asString()) : std::nullopt;
  if (!type) {
    error =
        "\"event\" must be \"level_started\", \"level_completed\", \"level_failed\", \"level_continued\", "
        "\"replay_started\", \"replay_completed\", \"replay_failed\", \"hint_bought\", \"coins_earned\", "
        "\"coins_spent\" or \"upgrade_bought\"";
    return false;
  }
  const auto* level = field("level");
  if (!level || !level->isInteger() || level->asInteger() < 1 || level->asInteger() > kMaxEventLevel) {
    error = "\"level\" must be a whole number from 1 to " + std::to_string(kMaxEventLevel);
    return false;
  }
  std::optional<int> moves;
  // A null here counts as absent, unlike a null "move_add" or "move_budget", which is present but
  // no integer and so refuses the event.
  if (const auto* m = field("moves_left"); m && !m->isNull()) {
    if (!m->isInteger() || m->asInteger() < -1000000 || m->asInteger() > 1000000) {
      error = "\"moves_left\" must be a whole number from -1000000 to 1000000";
      return false;
    }
    moves = static_cast<int>(m->asInteger());
  }
  // Both or neither: an event without them was sent before they were carried.
  const auto* add = field("move_add");
  const auto* total = field("move_budget");
  auto inRange = [](const JsonValue* v) {
    return v->isInteger() && v->asInteger() >= -1000000 && v->asInteger() <= 1000000;
  };
  std::optional<MoveBudget> budget;
  if (add || total) {
    if (!add || !inRange(add) || !total || !inRange(total)) {
      error = "\"move_add\" and \"move_budget\" come together, whole numbers from -1000000 to 1000000";
      return false;
    }
    budget = MoveBudget{static_cast<int>(add->asInteger()), static_cast<int>(total->asInteger())};
  }
  AnalyticsContext context;
  for (const auto& f : kContextFields)
    if (const auto* v = field(f.name)) {
      if (!ContextText(*v)) {
        error = "\"" + std::string(f.name) + "\" must be a text of 1 to " +
                std::to_string(kMaxContextLength) + " printable ASCII characters";
        return false;
      }
      context.*f.field = v->asString();
    }
  // Economy events carry what was paid or earned; upgrade_bought, which one.
  int amount = 0;
  std::string item;
  const auto* amountField = field("amount");
  const auto* itemField = field("item");
  // An economy event must have an amount, 0 included, and no other event may have one. The upper
  // bound also keeps the cast to int within range.
  if (IsEconomyEvent(*type)) {
    if (!amountField || !amountField->isInteger() || amountField->asInteger() < 0 ||
        amountField->asInteger() > 1000000000) {
      error = "\"amount\" must be a whole number from 0 to 1000000000 on \"" +
              std::string(AnalyticsEventName(*type)) + "\"";
      return false;
    }
    amount = static_cast<int>(amountField->asInteger());
  } else if (amountField) {
    error = "\"amount\" is only for economy events";
    return false;
  }
  if (itemField) {
    // The item may be missing even on an upgrade. Emptiness needs its own test because IsIdText
    // answers true for an empty text.
    if (*type != AnalyticsEventType::UpgradeBought || !itemField->isString() ||
        !IsIdText(itemField->asString()) || itemField->asString().empty() ||
        itemField->asString().size() > kMaxEventIdLength) {
      error = "\"item\" is only for \"upgrade_bought\": 1 to " + std::to_string(kMaxEventIdLength) +
              " letters, digits, '-', '_' and '.'";
      return false;
    }
    item = itemField->asString();
  }
  e.id = id->asString();
  e.timeMs = time->asInteger();
  e.event = {*type, static_cast<int>(level->asInteger()), amount, item};
  e.context = context;
  e.movesLeft = moves;
  e.budget = budget;
  return true;
}

bool IsIdText(std::string_view id) {
  return std::all_of(id.begin(), id.end(), [](char c) {
    // isalnum is undefined for a negative char, hence the cast; it keeps bytes above 0x7f within
    // the allowed argument range.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  });
}

bool IsValidDeviceId(std::string_view id) {
  // Leaves room for '-' and 20 digits, so with a 64 character limit a device id has at most 43: 43
  // + 21 = 64 passes, 44 + 21 = 65 does not.
  return !id.empty() && id.size() + kSequenceRoom <= kMaxEventIdLength && IsIdText(id);
}

std::string RandomDeviceId() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

// A limit of 0 becomes 1, else Push would drop the very event it had just added. Load comes last
// because it uses the store, the limit and the reporter.
AnalyticsQueue::AnalyticsQueue(std::unique_ptr<TextStore> store, size_t limit,
                               std::function<std::string()> newDevice, Reporter report)
    : store_(std::move(store)), limit_(std::max<size_t>(1, limit)), report_(std::move(report)) {
  Load(newDevice);
}

// Runs only from the constructor, before another thread can know the queue, so it calls SaveLocked
// without taking mutex_.
void AnalyticsQueue::Load(const std::function<std::string()>& newDevice) {
  const TextStore::Reading read = store_->ReadOrExplain();
  if (!read.text) {
    // No text and no failure means that nothing is stored yet, which is no cause for a report.
    if (!read.failure.empty()) SetAsideUnreadable(read.failure);
    device_ = newDevice();
    return;
  }
  std::vector<std::string> damage;  // what was wrong, each a phrase after the queue's name
  // Reads `damage` and events_ when it is called, so it must run after the events are read for its
  // count to be right. It must also run before any SaveLocked, which would write over the text it
  // is to keep.
  auto setAside = [&] {
    const std::string aside = store_->MoveAside();
    std::string what;
    for (const auto& d : damage) what += (what.empty() ? "" : ", and ") + d;
    if (report_)
      report_("Analytics queue " + store_->Name() + " " + what + "; kept as " + aside +
              (events_.empty()
                   ? ", starting an empty queue"
                   : ", going on with the " + std::to_string(events_.size()) + " events that can be read"));
  };
  // Text that does not parse goes on as a default JsonValue, so the check for an "events" array
  // answers for broken JSON too.
  const JsonValue j = ReadJson(*read.text).value_or(JsonValue{});
  const JsonValue* device = j.find("device");
  const bool textDevice = device && device->isString();
  const JsonValue* eventList = j.find("events");
  if (!eventList || !eventList->isArray()) {
    // Keeps the device id when it could be read, so ids stay unique.
    if (textDevice && IsValidDeviceId(device->asString())) device_ = device->asString();
    damage.push_back("is not a queue of analytics events");
    setAside();
    if (device_.empty()) device_ = newDevice();
    return;
  }

  // The device id; a new one where it is missing, would be refused by the
  // collector, or where the sequence after it is unknown (an id made again
  // would be taken by the collector for one it already has).
  std::string replacedBecause;
  if (!textDevice) {
    damage.push_back("has no \"device\" text");
    replacedBecause = "it has none";
  } else if (!IsValidDeviceId(device->asString())) {
    // Not listed as damage: the id was read, so this alone moves no file aside. The new device id
    // is reported separately further down.
    replacedBecause = "its device id " + Shown(*device) + " would be refused by the collector";
  } else {
    device_ = device->asString();
  }
  const JsonValue* next = j.find("next");
  if (next && !(next->isInteger() && next->asInteger() >= 1)) {
    damage.push_back("has a \"next\" that is not a whole number of 1 or more");
    if (replacedBecause.empty()) replacedBecause = "its next event number is unknown";
  } else if (next) {
    next_ = static_cast<uint64_t>(next->asInteger());
  }
  const JsonValue* dropped = j.find("dropped");
  if (dropped && !(dropped->isInteger() && dropped->asInteger() >= 0)) {
    damage.push_back("has a \"dropped\" that is not a whole number of 0 or more");
  } else if (dropped) {
    dropped_ = static_cast<uint64_t>(dropped->asInteger());
  }
  // Follows both checks because either can call for a new id. The sequence restarts with the new
  // device, even if a usable "next" was just read; events already queued keep ids under the old
  // one.
  if (!replacedBecause.empty()) {
    device_ = newDevice();
    next_ = 1;
  }

  // Every event that can be read is kept. One whose id alone is wrong was
  // refused by the collector each time it was sent, so it gets a new id.
  size_t unreadable = 0;
  size_t renamed = 0;
  std::string firstProblem;
  std::vector<size_t> toRename;
  for (const auto& item : eventList->asArray()) {
    QueuedEvent e;
    std::string problem;
    if (QueuedEventFromJson(item, e, problem)) {
      events_.push_back(std::move(e));
      continue;
    }
    std::string ignored;
    if (item.isObject()) {
      JsonValue named = item;
      // A placeholder that passes the id check, so this second reading succeeds exactly when the
      // id was the only fault. It is replaced below, once next_ is final.
      named["id"] = "x";
      if (QueuedEventFromJson(named, e, ignored)) {
        toRename.push_back(events_.size());
        events_.push_back(std::move(e));
        continue;
      }
    }
    ++unreadable;
    if (firstProblem.empty()) firstProblem = problem;
  }
  // An id made from here on is never one already queued.
  const std::string prefix = device_ + "-";
  // Lifts next_ above every queued sequence of this device. With device "ab", "next" 5 and a
  // queued "ab-7", next_ becomes 8. Ids under another device, or without a plain number after the
  // prefix, are passed over.
  for (const auto& e : events_) {
    uint64_t sequence = 0;
    if (e.id.starts_with(prefix) && ParseSequence(e.id.substr(prefix.size()), sequence) && sequence >= next_)
      next_ = sequence + 1;
  }
  // Must follow the scan above: in that example the first renamed event becomes "ab-8" and next_
  // moves to 9, so no queued id is given twice.
  for (size_t i : toRename) events_[i].id = device_ + "-" + std::to_string(next_++);
  renamed = toRename.size();
  if (unreadable > 0) {
    // Added to the count read from the store, so the total carries on across runs.
    dropped_ += unreadable;
    damage.push_back(unreadable == 1 ? "holds an event that cannot be read (" + firstProblem + ")"
                                     : "holds " + std::to_string(unreadable) +
                                           " events that cannot be read (the first: " + firstProblem + ")");
  }
  if (!damage.empty()) setAside();
  if (!replacedBecause.empty() && report_)
    report_("Analytics queue " + store_->Name() + ": " + replacedBecause +
            "; its events go on under the new device id " + device_);
  if (renamed > 0 && report_)
    report_("Analytics queue " + store_->Name() + ": " + std::to_string(renamed) +
            (renamed == 1 ? " event had an id" : " events had ids") +
            " the collector refuses and go on under new ids");
  // The stored queue may be longer than this run's limit: 5 events under a limit of 2 lose the
  // first 3. Trimming alone is not written here; a restart before the next save repeats it from
  // the same text, so the drops are not counted twice.
  if (events_.size() > limit_) {
    const size_t drop = events_.size() - limit_;
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  // What was mended is written at once: a kill before the next event must
  // not bring the damage back.
  if (!damage.empty() || !replacedBecause.empty() || renamed > 0) SaveLocked();
}

void AnalyticsQueue::SetAsideUnreadable(const std::string& failure) {
  // Nothing was read, so its events and device id may be whole: the file is
  // never written over. It is kept under another name, as a damaged one is,
  // and the queue starts afresh under a new device id (the old one cannot
  // be known); where even that fails, this run's events are queued in memory
  // only.
  const std::string aside = store_->MoveAside();
  const TextStore::Reading after = store_->ReadOrExplain();
  // The store is read again to learn whether the move worked. Anything still there, readable or
  // not, sets keepStore_, and SaveLocked then writes nothing for the rest of the run.
  keepStore_ = after.text || !after.failure.empty();
  if (!report_) return;
  if (keepStore_)
    report_("Analytics queue " + store_->Name() + " cannot be read (" + failure + ") and cannot be kept as " +
            aside + "; it is left as it is, and this run queues its events in memory only");
  else
    report_("Analytics queue " + store_->Name() + " cannot be read (" + failure + "); kept as " + aside +
            ", starting an empty queue under a new device id");
}

QueuedEvent AnalyticsQueue::Push(const AnalyticsEvent& e, int64_t timeMs, std::optional<int> movesLeft,
                                 std::optional<MoveBudget> budget,
                                 const std::function<void(const QueuedEvent&)>& beforeQueued,
                                 const AnalyticsContext& context) {
  // Held to the end, so that ids are given out in the order the events are queued and no other
  // change comes between the two saves.
  std::lock_guard lock(mutex_);
  QueuedEvent q;
  q.id = device_ + "-" + std::to_string(next_++);
  q.timeMs = timeMs;
  q.event = e;
  q.context = context;
  // Other event types drop these two values even when the caller passes them.
  if (e.type == AnalyticsEventType::LevelCompleted || e.type == AnalyticsEventType::LevelFailed)
    q.movesLeft = movesLeft, q.budget = budget;
  if (beforeQueued) {
    // The id is taken in the store before anything else sees it: killed
    // after `beforeQueued` and before the event is stored, the next run
    // still never gives another event the same id.
    SaveLocked();
    // Runs with mutex_ held, and that mutex is not recursive: the callback must not call any
    // method of this queue. The text saved just before has "next" already one past this id, so
    // after "ab-7" a restart goes on at 8.
    beforeQueued(q);
  }
  events_.push_back(q);
  if (events_.size() > limit_) {
    const size_t drop = events_.size() - limit_;
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  SaveLocked();
  return q;
}

// Returns copies, so the caller can work on them without the lock. A `count` above the size gives
// the whole queue.
std::vector<QueuedEvent> AnalyticsQueue::Front(size_t count) const {
  std::lock_guard lock(mutex_);
  return {events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(std::min(count, events_.size()))};
}

// Goes by id and not by count, since a Push after Front may have dropped events from the front in
// the meantime. When no id matches, the store is not written.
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

// Counts events lost to the limit or unreadable at load, over all runs the store remembers; those
// taken out by Remove are not in it.
uint64_t AnalyticsQueue::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

std::string AnalyticsQueue::device() const {
  std::lock_guard lock(mutex_);
  return device_;
}

// The caller holds mutex_, except Load during construction. The whole queue is written each time,
// so the cost grows with its length.
void AnalyticsQueue::SaveLocked() {
  if (keepStore_) return;
  JsonValue::Array events;
  for (const auto& e : events_) events.push_back(e.ToJson());
  JsonValue j = JsonValue::Object{};
  j["device"] = device_;
  j["next"] = static_cast<int64_t>(next_);
  j["dropped"] = static_cast<int64_t>(dropped_);
  j["events"] = std::move(events);
  const bool ok = store_->Write(WriteJson(j) + "\n");
  // Reports only the first of a row of failed writes; a success arms it again. Failure, failure,
  // success, failure gives two reports.
  if (!ok && lastWriteOk_ && report_)
    report_("Could not write analytics queue " + store_->Name() + "; events are kept in memory");
  lastWriteOk_ = ok;
}

}  // namespace sw
