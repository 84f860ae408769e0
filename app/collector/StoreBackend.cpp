/*
 * Brings a database up to the given migrations through the caller's `run`, in list order and
 * stopping at the first failure; undoing a partial run is left to the caller's transaction.
 */
#include "StoreBackend.h"

#include <algorithm>

namespace sw::collector {

bool ApplyMigrations(const std::vector<Migration>& migrations, int64_t nowMs, const RunStatement& run,
                     const std::function<bool(std::vector<int>& applied, std::string& error)>& baseline,
                     std::string& error) {
  // Comes first because the queries below need the table even in a new database.
  if (!run("CREATE TABLE IF NOT EXISTS schema_migrations(version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
           "applied BIGINT NOT NULL)",
           {}, nullptr, error))
    return false;
  std::vector<Row> rows;
  if (!run("SELECT version FROM schema_migrations", {}, &rows, error)) return false;
  std::vector<int> recorded;
  for (const Row& r : rows) recorded.push_back(r[0] ? std::stoi(*r[0]) : 0);
  auto has = [](const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
  };
  std::vector<int> present = recorded;
  // Asked only while nothing is recorded, and it fills `present` alone: if it finds 1 of versions
  // 1 to 3, then 1 is just recorded, while 2 and 3 are run and recorded.
  if (recorded.empty() && baseline && !baseline(present, error)) return false;
  for (const Migration& m : migrations) {
    if (has(recorded, m.version)) continue;
    if (!has(present, m.version))
      for (const std::string& s : m.statements)
        if (!run(s, {}, nullptr, error)) {
          error = "migrations/" + m.name + ": " + error;
          return false;
        }
    // A version the baseline found is recorded as applied without running it.
    if (!run(
            "INSERT INTO schema_migrations(version, name, applied) VALUES(?1, ?2, ?3) ON CONFLICT DO NOTHING",
            {std::to_string(m.version), m.name, std::to_string(nowMs)}, nullptr, error))
      return false;
  }
  return true;
}

}  // namespace sw::collector
