/*
 * Keeps integer settings in memory and mirrors them to a JSON file. The constructor loads the file
 * once; after that, reads are answered from memory, and each set rewrites the whole file from the
 * values held. Loading may set keepFile_, which turns every later save into a no-op for the life
 * of the store.
 */
#include "core/JsonSettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "core/ParseJson.h"
#include "core/TextFile.h"

namespace sw {
namespace fs = std::filesystem;

JsonSettingsStore::JsonSettingsStore(fs::path file, Reporter report)
    : file_(std::move(file)), report_(std::move(report)) {
  // Runs last because loading needs both the path and the reporter in place.
  Load();
}

namespace {

// The whole file, or false with `reason` set (the system's words for it).
bool ReadAll(const fs::path& file, std::string& text, std::string& reason) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  char buffer[4096];
  for (;;) {
    // A read interrupted by a signal gives EINTR and is simply tried again; zero bytes means the
    // end of the file.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      reason = std::strerror(errno);
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

// Writes all of `text` to `fd`, retrying short writes.
bool WriteAll(int fd, const std::string& text) {
  // Counts the bytes already accepted: if 60 of 100 go out, the next call starts at offset 60 and
  // asks for 40. A write that accepts nothing counts as failure, so the loop cannot spin.
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void JsonSettingsStore::Load() {
  std::error_code ec;
  // Tested before ec, since a missing file can set ec as well. keepFile_ stays false, so the first
  // save creates the file.
  if (fs::status(file_, ec).type() == fs::file_type::not_found) return;  // a first launch
  std::string text, reason;
  if (ec || !ReadAll(file_, text, reason)) {
    // Nothing was read, so nothing is known to be wrong with the progress in
    // the file: it stays as it is and this run does not save over it.
    if (reason.empty()) reason = ec.message();
    keepFile_ = true;
    if (report_)
      report_("Settings file " + file_.string() + " cannot be read (" + reason +
              "); it is left as it is, and this run starts from defaults without saving");
    return;
  }
  std::string problem;
  auto parsed = ParseJson(text);
  if (parsed.is_discarded()) {
    problem = "is not valid JSON";
  } else if (!parsed.is_object()) {
    problem = "is not a JSON object";
  } else {
    for (auto& [key, value] : parsed.items()) {
      if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        // 2147483648 is one past the range and is refused; 3.0 parses as a float and never gets
        // here.
        if (v >= INT32_MIN && v <= INT32_MAX) {
          values_.SetInt(key, static_cast<int>(v));
          continue;
        }
      }
      // Cutting the key at 40 bytes can split a UTF-8 character; the replace handler keeps dump
      // from throwing on it.
      problem = "holds a value that is not a 32-bit integer at key " +
                nlohmann::json(key.size() > 40 ? key.substr(0, 40) + "..." : key)
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      break;
    }
  }
  if (problem.empty()) return;
  // Keys before the bad one are already stored, so all are dropped: the store takes the whole file
  // or none of it.
  MemorySettingsStore empty;
  values_ = empty;
  fs::path aside = file_;
  aside += ".corrupt";
  // Rename replaces an earlier .corrupt file. Once the bad file is moved, saving stays enabled and
  // the next save writes a fresh one.
  if (::rename(file_.c_str(), aside.c_str()) != 0) {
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

bool JsonSettingsStore::HasKey(std::string_view key) const { return values_.HasKey(key); }

std::map<std::string, int> JsonSettingsStore::All() const { return values_.All(); }

void JsonSettingsStore::Save() {
  if (keepFile_) return;
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [k, v] : values_.All()) j[k] = v;
  const std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  std::error_code ec;
  if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
  fs::path tmp = file_;
  tmp += ".tmp";
  // The first step that failed and the system's reason.
  std::string failure;
  // Returns false so that it can follow || in the checks below; only the first failure is kept as
  // the one to report.
  auto failed = [&](const char* step) {
    const int error = errno;  // before anything else can change it
    if (failure.empty()) failure = std::string(step) + " " + tmp.string() + " (" + std::strerror(error) + ")";
    return false;
  };
  // Truncation clears whatever a killed run left in the temporary file.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 || failed("cannot create");
  if (fd >= 0) {
    // The data is flushed before the rename, so the final name never points at contents that have
    // not reached the disk.
    ok = (WriteAll(fd, text) || failed("cannot write")) && (::fsync(fd) == 0 || failed("cannot flush"));
    // The close stands left of && so that it runs even after a failed write.
    ok = (::close(fd) == 0 || failed("cannot close")) && ok;
    if (ok) ok = ::rename(tmp.c_str(), file_.c_str()) == 0 || failed("cannot rename into place");
    // A temporary file that did not become the settings file is removed,
    // so a failed write leaves nothing half made behind.
    if (!ok) ::unlink(tmp.c_str());
  }
  // Flushing the directory makes the rename itself durable; this is best effort and does not
  // affect the result.
  if (ok && file_.has_parent_path()) {
    const int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  // Reports only the first of a run of failures; a successful save arms the report again.
  if (!ok && lastWriteOk_ && report_)
    report_("Could not write settings file " + file_.string() + ": " + failure);
  lastWriteOk_ = ok;
}

// A variable that is set but empty counts as unset; the last fallback is relative to the working
// directory.
fs::path DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "shelfword";
  if (const char* home = std::getenv("HOME"); home && *home)
    return fs::path(home) / ".local" / "share" / "shelfword";
  return fs::path("shelfword-data");
}

}  // namespace sw
