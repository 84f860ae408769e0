/*
 * Keeps settings in memory and mirrors them to a JSON file. The constructor loads the file once;
 * after that, reads are answered from values_ alone, and each SetInt rewrites the whole file
 * through Save. Load also decides whether saving is allowed at all: once it sets keepFile_, Save
 * does nothing for the life of the store.
 */
#include "core/JsonSettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/TextFile.h"
#include "core/TextStore.h"

namespace sw {
namespace fs = std::filesystem;

JsonSettingsStore::JsonSettingsStore(fs::path file, Reporter report)
    : file_(std::move(file)), report_(std::move(report)) {
  Load();
}

namespace {

// A settings file holds a few dozen small numbers; anything far larger is
// not one.
constexpr size_t kMaxFileBytes = 1u << 20;

}  // namespace

void JsonSettingsStore::Load() {
  std::string text;
  const FileRead read = ReadTextFile(file_, text, kMaxFileBytes);
  if (read.missing()) return;  // a first launch
  if (!read) {
    // Nothing was read, so nothing is known to be wrong with the progress in
    // the file: it stays as it is and this run does not save over it.
    const std::string& reason = read.reason;
    keepFile_ = true;
    if (report_)
      report_("Settings file " + file_.string() + " cannot be read (" + reason +
              "); it is left as it is, and this run starts from defaults without saving");
    return;
  }
  std::string problem;
  const auto parsed = ReadJson(text);
  if (!parsed) {
    problem = "is not valid JSON";
  } else if (!parsed->isObject()) {
    problem = "is not a JSON object";
  } else {
    for (const auto& [key, value] : parsed->asObject()) {
      // A number written as 1.0 or 1e3 is a double to the reader, so it counts as a fault here
      // even though its value is whole.
      if (value.isInteger()) {
        const auto v = value.asInteger();
        // The reader yields 64-bit integers; 2147483648 would not survive the cast to int.
        if (v >= INT32_MIN && v <= INT32_MAX) {
          values_.SetInt(key, static_cast<int>(v));
          continue;
        }
      }
      problem = "holds a value that is not a 32-bit integer at key " +
                WriteJson(JsonValue(key.size() > 40 ? key.substr(0, 40) + "..." : key));
      break;
    }
  }
  if (problem.empty()) return;
  // Keys before the faulty one are already in values_; clearing them makes the defaults complete
  // instead of a mix.
  MemorySettingsStore empty;
  values_ = empty;
  fs::path aside = file_;
  aside += ".corrupt";
  if (::rename(file_.c_str(), aside.c_str()) != 0) {
    // The file still stands at its old path, so a later save would destroy the only copy.
    keepFile_ = true;
    if (report_)
      report_("Settings file " + file_.string() + " " + problem + " and cannot be kept as " + aside.string() +
              " (" + std::strerror(errno) + "); starting from defaults without saving over it");
    return;
  }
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

bool JsonSettingsStore::HasKey(std::string_view key) const {
  return values_.HasKey(key);
}

std::map<std::string, int> JsonSettingsStore::All() const {
  return values_.All();
}

void JsonSettingsStore::Save() {
  // The new value is already in values_, so it still holds for this run.
  if (keepFile_) return;
  JsonValue j = JsonValue::Object{};
  for (const auto& [k, v] : values_.All()) j[k] = v;
  const std::string text = WriteJson(j, 2) + "\n";

  std::string failure;
  const bool ok = WriteFileAtomically(file_, text, &failure);
  // Only the first failure in a row is reported; a write that succeeds arms the report again.
  if (!ok && lastWriteOk_ && report_)
    report_("Could not write settings file " + file_.string() + ": " + failure);
  lastWriteOk_ = ok;
}

fs::path DefaultDataDirectory() {
  // A variable set to empty counts as unset, which keeps the path from becoming a bare relative
  // "shelfword".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "shelfword";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "shelfword";
  return fs::path("shelfword-data");
}

}  // namespace sw
