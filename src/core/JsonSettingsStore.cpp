#include "core/JsonSettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/TextFile.h"

namespace sw {
namespace fs = std::filesystem;

JsonSettingsStore::JsonSettingsStore(fs::path file, Reporter report)
    : file_(std::move(file)), report_(std::move(report)) {
  Load();
}

void JsonSettingsStore::Load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;
  std::string text;
  ReadTextFile(file_, text);
  std::string problem;
  auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    problem = "is not valid JSON";
  } else if (!parsed.is_object()) {
    problem = "is not a JSON object";
  } else {
    for (auto& [key, value] : parsed.items()) {
      if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v >= INT32_MIN && v <= INT32_MAX) {
          values_.SetInt(key, static_cast<int>(v));
          continue;
        }
      }
      problem = "holds a value that is not a 32-bit integer at key \"" + key + "\"";
      break;
    }
  }
  if (problem.empty()) return;
  MemorySettingsStore empty;
  values_ = empty;
  fs::path aside = file_;
  aside += ".corrupt";
  fs::rename(file_, aside, ec);
  if (report_)
    report_("Settings file " + file_.string() + " " + problem + "; kept as " + aside.string() +
            ", starting from defaults");
}

int JsonSettingsStore::GetInt(std::string_view key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}

void JsonSettingsStore::SetInt(std::string_view key, int value) {
  values_.SetInt(key, value);
  Save();
}

bool JsonSettingsStore::HasKey(std::string_view key) const { return values_.HasKey(key); }

std::map<std::string, int> JsonSettingsStore::All() const { return values_.All(); }

void JsonSettingsStore::Save() {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values_.All()) j[k] = v;
  const std::string text = j.dump(2) + "\n";

  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  fs::path tmp = file_;
  tmp += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  bool ok = fd >= 0;
  if (ok) {
    ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
  }
  if (ok) ok = ::rename(tmp.c_str(), file_.c_str()) == 0;
  if (ok && file_.has_parent_path()) {
    const int dir = ::open(file_.parent_path().c_str(), O_RDONLY);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  if (!ok && lastWriteOk_ && report_) report_("Could not write settings file " + file_.string());
  lastWriteOk_ = ok;
}

fs::path DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "shelfword";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "shelfword";
  return fs::path("shelfword-data");
}

}  // namespace sw
