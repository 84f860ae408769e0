#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sw::collector {

// One file of migrations/ beside this header: "NNNN_what.sql".
struct MigrationFile {
  const char* name;
  const char* text;
};
// Every file, in the order of their names (built in from the files).
const std::vector<MigrationFile>& MigrationFiles();

// A migration as it is applied: its version (the number its file name
// begins with) and its statements for one store.
struct Migration {
  int version = 0;
  std::string name;
  std::vector<std::string> statements;
};

// The migrations for `dialect` ("sqlite" or "postgresql"), by version. A
// file's statements end with ';' at the end of a line and are the same for
// every store, except a line "-- DIALECT: STATEMENT;", which is a statement
// for that store alone; other "--" lines are comments. False with `error`
// naming the file when a name has no version or two files share one.
bool MigrationsFor(std::string_view dialect, const std::vector<MigrationFile>& files,
                   std::vector<Migration>& out, std::string& error);

}  // namespace sw::collector
