/*
 * Stores batches of events in PostgreSQL through libpq, using a bounded pool of connections shared
 * by threads. Migrate, Store and Query each hold a Lease, which takes a connection on entry and
 * returns or closes it on exit, and they send their SQL through Run. The mutex guards the idle
 * list and the count of open connections, and a condition variable wakes a waiting request when
 * either changes. Open sets the URL and the limit without the lock, so it must finish before other
 * threads use the store.
 */
#include "PostgresStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace sw::collector {
namespace {

// Frees a result when it leaves scope.
struct Result {
  PGresult* r = nullptr;
  // PQclear accepts null, which PQexecParams can return when it is out of memory or cannot send
  // the command.
  ~Result() { PQclear(r); }
};

// libpq ends its messages with a newline, which would break up the single-line errors built from
// them.
std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The SQL both stores take uses ?1, ?2, ...; PostgreSQL numbers them $1, ...
// (no statement here holds a '?' of its own, in a text or elsewhere).
std::string Numbered(const std::string& sql) {
  std::string out = sql;
  for (char& c : out)
    if (c == '?') c = '$';
  return out;
}

// Runs one statement with text parameters; true when it succeeded.
bool Run(PGconn* c, const std::string& sql, const std::vector<std::optional<std::string>>& params,
         std::vector<Row>* rows, std::string& error, int* changed = nullptr) {
  std::vector<const char*> values;
  // The pointers refer to the strings in `params`, which must outlive the call. A null pointer
  // sends SQL NULL, while an empty string stays an empty text.
  for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
  Result r{PQexecParams(c, Numbered(sql).c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                        nullptr, nullptr, 0)};
  const ExecStatusType status = PQresultStatus(r.r);
  // A command without rows reports PGRES_COMMAND_OK and a query reports PGRES_TUPLES_OK, even with
  // no rows found. A null result counts as a fatal error here and has no message, so the text then
  // comes from the connection.
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    error = Trimmed(PQresultErrorMessage(r.r));
    if (error.empty()) error = Trimmed(PQerrorMessage(c));
    return false;
  }
  // PQcmdTuples gives an empty string for commands that touch no rows, such as BEGIN, and atoi
  // turns that into 0.
  if (changed) *changed = std::atoi(PQcmdTuples(r.r));
  if (rows)
    for (int i = 0; i < PQntuples(r.r); ++i) {
      Row row;
      for (int col = 0; col < PQnfields(r.r); ++col)
        if (PQgetisnull(r.r, i, col))
          row.emplace_back();
        else
          row.emplace_back(PQgetvalue(r.r, i, col));
      rows->push_back(std::move(row));
    }
  return true;
}

// An array literal of elements the collector has checked: texts of only
// letters, digits and -_. (ids, device, event names), whole numbers, NULL,
// or Quoted texts.
template <typename T, typename F>
std::string ArrayOf(const std::vector<T>& items, F value) {
  // Three items with values 4, none and 7 become {4,NULL,7}; no items become {}. Nothing is
  // escaped here, so free text has to pass through Quoted first.
  std::string out = "{";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + value(items[i]);
  return out + "}";
}

// An unquoted NULL inside an array literal is a null element; in quotes it would be the text
// "NULL".
std::string Optional(std::optional<int> v) {
  return v ? std::to_string(*v) : "NULL";
}

// Events outside the economy get NULL rather than 0, so their amount column stays empty.
std::optional<int> EconomyAmount(const QueuedEvent& e) {
  return IsEconomyEvent(e.event.type) ? std::optional(e.event.amount) : std::nullopt;
}

// A free text as an array element: quoted, with its quotes and backslashes
// escaped (an ETag has quotes); empty is NULL.
std::string Quoted(const std::string& text) {
  if (text.empty()) return "NULL";
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

bool IsPostgresUrl(const std::string& where) {
  return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

std::string WithoutPassword(const std::string& url) {
  const size_t scheme = url.find("://");
  const size_t at = url.find('@');
  if (scheme == std::string::npos || at == std::string::npos) return url;
  const size_t colon = url.find(':', scheme + 3);
  if (colon == std::string::npos || colon > at) return url;
  return url.substr(0, colon) + ":***" + url.substr(at);
}

// A connection taken from the pool for one request, given back when it
// leaves scope; one that broke is closed instead.
class PostgresStore::Lease {
 public:
  Lease(PostgresStore& store, std::string& error) : store_(store), c_(store.Take(error)) {}
  ~Lease() {
    if (!c_) return;
    // A connection still inside a transaction, for example after a failed ROLLBACK, must not reach
    // the next request, which would run within it. It is closed before the lock is taken, and
    // lowering `open_` lets a waiting request open a new one.
    if (PQstatus(c_) != CONNECTION_OK || PQtransactionStatus(c_) != PQTRANS_IDLE) {
      PQfinish(c_);
      std::lock_guard lock(store_.mutex_);
      --store_.open_;
      store_.freed_.notify_one();
      return;
    }
    store_.Give(c_);
  }
  PGconn* get() const { return c_; }

 private:
  PostgresStore& store_;
  PGconn* c_;
};

// Closes only the idle connections, so every Lease must have ended before the store is destroyed.
PostgresStore::~PostgresStore() {
  for (PGconn* c : idle_) PQfinish(c);
}

// Opens one connection to prove that the URL works; the Lease then leaves it in the pool. Further
// ones are opened on demand up to the limit, which is raised to 1 if the caller passes 0.
bool PostgresStore::Open(const std::string& url, std::string& error, size_t connections) {
  url_ = url;
  limit_ = std::max<size_t>(1, connections);
  Lease first(*this, error);
  return first.get() != nullptr;
}

// Reuses an idle connection if there is one, otherwise opens a new one. Returns null with `error`
// set when the wait runs out or the connection fails.
PGconn* PostgresStore::Take(std::string& error) {
  std::unique_lock lock(mutex_);
  // Bounded: a request waits at most 10 s for a free connection.
  if (!freed_.wait_for(lock, std::chrono::seconds(10), [this] { return !idle_.empty() || open_ < limit_; })) {
    error = "no free connection to " + WithoutPassword(url_) + " within 10 s";
    return nullptr;
  }
  if (!idle_.empty()) {
    PGconn* c = idle_.back();
    idle_.pop_back();
    return c;
  }
  // The slot is counted before the lock is released, so threads connecting at the same time cannot
  // exceed the limit. Connecting can be slow, and without the lock others can still take and give
  // back connections meanwhile.
  ++open_;
  lock.unlock();
  PGconn* c = PQconnectdb(url_.c_str());
  if (PQstatus(c) == CONNECTION_OK) return c;
  // The message belongs to the connection, so it is copied before PQfinish frees it.
  error = WithoutPassword(url_) + ": " + Trimmed(PQerrorMessage(c));
  PQfinish(c);
  lock.lock();
  // The failed attempt gives its slot back and wakes one waiter, which would otherwise sleep on
  // although there is room again.
  --open_;
  freed_.notify_one();
  return nullptr;
}

void PostgresStore::Give(PGconn* c) {
  std::lock_guard lock(mutex_);
  idle_.push_back(c);
  freed_.notify_one();
}

bool PostgresStore::Migrate(const std::vector<Migration>& migrations, int64_t nowMs, std::string& error) {
  Lease lease(*this, error);
  PGconn* c = lease.get();
  if (!c) return false;
  // Collectors starting together apply the migrations one after the other.
  const RunStatement run = [c](const std::string& sql, const std::vector<std::optional<std::string>>& params,
                               std::vector<Row>* rows,
                               std::string& e) { return Run(c, sql, params, rows, e); };
  std::string ignored;
  // Everything runs in one transaction, so a failing migration undoes the ones before it in this
  // call. The && chain stops at the first failure. The advisory lock and the SET LOCAL both end
  // with the transaction, so neither stays on the pooled connection.
  const bool ok = Run(c, "BEGIN", {}, nullptr, error) &&
                  Run(c, "SET LOCAL client_min_messages = warning", {}, nullptr, error) &&
                  Run(c, "SELECT pg_advisory_xact_lock(8787)", {}, nullptr, error) &&
                  ApplyMigrations(migrations, nowMs, run, {}, error) && Run(c, "COMMIT", {}, nullptr, error);
  if (!ok) {
    // The rollback writes to `ignored` so that its own error cannot replace the one that explains
    // the failure.
    Run(c, "ROLLBACK", {}, nullptr, ignored);
    error = WithoutPassword(url_) + ": " + error;
  }
  return ok;
}

// Writes the batch, its events and the device's row in one transaction, so a failure leaves none
// of them and the same batch can be sent again. The counts in `result` are filled in before the
// commit and hold only when this returns true.
bool PostgresStore::Store(const Batch& batch, int64_t receivedMs, StoreResult& result, std::string& error) {
  result = {};
  Lease lease(*this, error);
  PGconn* c = lease.get();
  if (!c) return false;
  std::string ignored;
  auto fail = [&] {
    Run(c, "ROLLBACK", {}, nullptr, ignored);
    return false;
  };
  if (!Run(c, "BEGIN", {}, nullptr, error)) return fail();
  const std::string received = std::to_string(receivedMs);
  // A batch without an id skips this check; repeats among its events are then caught only by the
  // conflict clause of the events insert.
  if (!batch.id.empty()) {
    int inserted = 0;
    // A second collector with the same batch waits here for the first to
    // commit, then finds it.
    if (!Run(c,
             "INSERT INTO batches(batch, device, received, events) VALUES(?1, ?2, ?3, ?4) ON CONFLICT DO "
             "NOTHING",
             {batch.id, batch.device, received, std::to_string(batch.events.size())}, nullptr, error,
             &inserted))
      return fail();
    // The batch is already stored, so all its events count as repeated. The device row is left as
    // it was.
    if (inserted == 0) {
      result.repeated = static_cast<int>(batch.events.size());
      return Run(c, "COMMIT", {}, nullptr, error) || fail();
    }
  }
  // One statement for the whole batch: its columns as arrays.
  const auto& ev = batch.events;
  int inserted = 0;
  // All the arrays are built from `ev` in the same order and length, so unnest puts the nth
  // element of each into one row. The device and the arrival time are single values repeated on
  // every row.
  if (!ev.empty() &&
      !Run(c,
           "INSERT INTO events(id, device, time, event, level, moves_left, received, move_add, move_budget, "
           "session, app, values_version, variant, amount, item) "
           "SELECT id, ?2, time, event, level, moves_left, ?3, move_add, move_budget, session, app, "
           "values_version, variant, amount, item FROM "
           "unnest(?1::text[], ?4::bigint[], ?5::text[], ?6::int[], ?7::int[], ?8::int[], ?9::int[], "
           "?10::text[], ?11::text[], ?12::text[], ?13::text[], ?14::int[], ?15::text[]) "
           "AS e(id, time, event, level, moves_left, move_add, move_budget, session, app, values_version, "
           "variant, amount, item) ON CONFLICT DO NOTHING",
           {ArrayOf(ev, [](const QueuedEvent& e) { return e.id; }), batch.device, received,
            ArrayOf(ev, [](const QueuedEvent& e) { return std::to_string(e.timeMs); }),
            ArrayOf(ev, [](const QueuedEvent& e) { return std::string(AnalyticsEventName(e.event.type)); }),
            ArrayOf(ev, [](const QueuedEvent& e) { return std::to_string(e.event.level); }),
            ArrayOf(ev, [](const QueuedEvent& e) { return Optional(e.movesLeft); }),
            ArrayOf(ev,
                    [](const QueuedEvent& e) {
                      return Optional(e.budget ? std::optional(e.budget->addition) : std::nullopt);
                    }),
            ArrayOf(ev,
                    [](const QueuedEvent& e) {
                      return Optional(e.budget ? std::optional(e.budget->total) : std::nullopt);
                    }),
            ArrayOf(ev, [](const QueuedEvent& e) { return Quoted(e.context.session); }),
            ArrayOf(ev, [](const QueuedEvent& e) { return Quoted(e.context.app); }),
            ArrayOf(ev, [](const QueuedEvent& e) { return Quoted(e.context.values); }),
            ArrayOf(ev, [](const QueuedEvent& e) { return Quoted(e.context.variant); }),
            ArrayOf(ev, [](const QueuedEvent& e) { return Optional(EconomyAmount(e)); }),
            ArrayOf(ev, [](const QueuedEvent& e) { return Quoted(e.event.item); })},
           nullptr, error, &inserted))
    return fail();
  result.stored = inserted;
  // Rows skipped by ON CONFLICT are not counted as inserted: 10 events of which 3 are known give 7
  // stored and 3 repeated.
  result.repeated = static_cast<int>(ev.size()) - inserted;
  // Keeps the larger `dropped`, so a batch reporting 3 after one that reported 5 leaves 5. The
  // count is unsigned and is capped to fit a signed 64-bit column.
  if (!Run(c,
           "INSERT INTO devices(device, dropped, last_seen) VALUES(?1, ?2, ?3) ON CONFLICT(device) DO UPDATE "
           "SET "
           "dropped = GREATEST(devices.dropped, excluded.dropped), last_seen = excluded.last_seen",
           {batch.device, std::to_string(std::min<uint64_t>(batch.dropped, INT64_MAX)), received}, nullptr,
           error))
    return fail();
  return Run(c, "COMMIT", {}, nullptr, error) || fail();
}

// Runs without BEGIN, so the statement is its own transaction and the connection is idle again
// when the Lease ends. `rows` is emptied first and stays empty if no connection is available.
bool PostgresStore::Query(const std::string& sql, const std::vector<int64_t>& params, std::vector<Row>& rows,
                          std::string& error) {
  rows.clear();
  Lease lease(*this, error);
  if (!lease.get()) return false;
  std::vector<std::optional<std::string>> texts;
  for (int64_t p : params) texts.push_back(std::to_string(p));
  return Run(lease.get(), sql, texts, &rows, error);
}

}  // namespace sw::collector
