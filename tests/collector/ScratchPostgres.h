#pragma once

#include <string>

namespace sw::collector::test {

// A throwaway PostgreSQL cluster for this test program, started on a
// loopback port by tools/collector-load the first time a test asks and
// stopped when the program ends. Empty with `why` set where PostgreSQL is
// not installed or will not start.
const std::string& ScratchPostgresUrl(std::string& why);
// A new, empty database in that cluster: its URL, or empty with `why` set.
std::string FreshPostgresDatabase(std::string& why);

}  // namespace sw::collector::test
