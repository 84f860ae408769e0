#include "ScratchPostgres.h"

#include <libpq-fe.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/TestEnvironment.h"

namespace sw::collector::test {
namespace {

const std::string kTool = std::string(SW_SOURCE_DIR) + "/tools/collector-load";

struct Cluster {
  std::filesystem::path dir;
  std::string url;
  std::string why;
  Cluster() {
    dir = sw::testing::UniqueTempDir("sw-pg");
    std::filesystem::permissions(dir,
                                 std::filesystem::perms::others_exec | std::filesystem::perms::group_exec,
                                 std::filesystem::perm_options::add);
    const std::string log = (dir / "start.txt").string();
    const int status =
        std::system((kTool + " cluster start " + (dir / "pg").string() + " >" + log + " 2>&1").c_str());
    const std::string out = sw::testing::ReadFileText(log);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && out.starts_with("postgresql://"))
      url = out.substr(0, out.find('\n'));
    else
      why = "no PostgreSQL for the test: " + out;
  }
  ~Cluster() {
    std::system((kTool + " cluster stop " + (dir / "pg").string() + " >/dev/null 2>&1").c_str());
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace

const std::string& ScratchPostgresUrl(std::string& why) {
  static Cluster cluster;
  why = cluster.why;
  return cluster.url;
}

std::string FreshPostgresDatabase(std::string& why) {
  static int counter = 0;
  const std::string& url = ScratchPostgresUrl(why);
  if (url.empty()) return "";
  const std::string name = "t" + std::to_string(++counter);
  PGconn* c = PQconnectdb(url.c_str());
  PGresult* r = PQexec(c, ("CREATE DATABASE " + name).c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  if (!ok) why = std::string("CREATE DATABASE failed: ") + PQerrorMessage(c);
  PQclear(r);
  PQfinish(c);
  return ok ? url.substr(0, url.rfind('/') + 1) + name : "";
}

}  // namespace sw::collector::test
