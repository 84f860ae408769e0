/*
 * Turns the text of migration files into one store's list of statements, ordered by version. Each
 * file goes through a name check, then a line-by-line pass that gathers shared statements and
 * picks out the lines meant for this dialect. Sorting comes last, and the check for duplicate
 * versions relies on it. On failure `out` may hold part of the list, so callers should use it only
 * after true.
 */
#include "Migrations.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace sw::collector {
namespace {

// Also drops trailing semicolons, so a lone ";" becomes empty and is not kept as a statement. A
// blank text is emptied by the first erase; the second then starts at npos + 1, which is 0.
std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(" \t\r\n"));
  s.erase(s.find_last_not_of(" \t\r\n;") + 1);
  return s;
}

}  // namespace

bool MigrationsFor(std::string_view dialect, const std::vector<MigrationFile>& files,
                   std::vector<Migration>& out, std::string& error) {
  out.clear();
  const std::string own = "-- " + std::string(dialect) + ":";
  for (const MigrationFile& file : files) {
    const std::string name = file.name;
    size_t digits = 0;
    while (digits < name.size() && std::isdigit(static_cast<unsigned char>(name[digits]))) ++digits;
    // At most six digits keeps std::stoi within int. "0001_events.sql" has four digits and gives
    // version 1.
    if (digits == 0 || digits > 6 || digits >= name.size() || name[digits] != '_') {
      error = "migrations/" + name + ": the name must begin with its version, as in 0001_events.sql";
      return false;
    }
    Migration m;
    m.version = std::stoi(name.substr(0, digits));
    m.name = name;
    std::istringstream lines(file.text);
    std::string statement;
    for (std::string line; std::getline(lines, line);) {
      const std::string trimmed = Trimmed(line);
      // Tested on the untrimmed line, so the prefix must start in the first column; an indented
      // one falls through to the comment test below. The statement is added at once and must fit
      // on this line.
      if (line.starts_with(own)) {
        m.statements.push_back(Trimmed(line.substr(own.size())));
        continue;
      }
      if (trimmed.starts_with("--")) continue;
      statement += line + "\n";
      // Only a ';' that is the last visible character ends a statement, so one in the middle of a
      // line does not split it.
      if (line.find_last_not_of(" \t\r") != std::string::npos &&
          line[line.find_last_not_of(" \t\r")] == ';') {
        if (!Trimmed(statement).empty()) m.statements.push_back(Trimmed(statement));
        statement.clear();
      }
    }
    // Text left over here had no closing ';'. Failing is better than dropping or running half a
    // statement.
    if (!Trimmed(statement).empty()) {
      error = "migrations/" + name + ": the last statement does not end with ';'";
      return false;
    }
    out.push_back(std::move(m));
  }
  std::sort(out.begin(), out.end(),
            [](const Migration& a, const Migration& b) { return a.version < b.version; });
  // After the sort, equal versions are neighbours, so comparing each entry with the one before
  // finds every duplicate.
  for (size_t i = 1; i < out.size(); ++i)
    if (out[i].version == out[i - 1].version) {
      error = "migrations/" + out[i].name + ": version " + std::to_string(out[i].version) + " is also " +
              out[i - 1].name;
      return false;
    }
  return true;
}

}  // namespace sw::collector
