// The settings file on any bytes: a file is read or set aside, never a
// crash, and whatever was read is written back and reads the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/JsonSettingsStore.h"

namespace {

std::filesystem::path Directory() {
  static const std::filesystem::path dir = [] {
    const char* shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    auto d = base / ("sw-fuzz-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = Directory() / "settings.json";
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(file.string() + ".corrupt"), ec);
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  int reports = 0;
  std::map<std::string, int> read;
  {
    sw::JsonSettingsStore store(file, [&](const std::string&) { ++reports; });
    if (reports > 1) __builtin_trap();
    read = store.All();
    if (reports == 1 && !read.empty()) __builtin_trap();  // a bad file starts from defaults
    store.SetInt("clvl", store.GetInt("clvl", 1));
    read = store.All();
  }
  sw::JsonSettingsStore again(file, [&](const std::string&) { ++reports; });
  if (again.All() != read) __builtin_trap();
  return 0;
}
