#include "BrowserStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// Local storage throws (rather than answering null) where the browser blocks
// it, so every access is guarded. Strings cross as pointer and byte length;
// a read answers a malloc'ed UTF-8 copy, or 0 for nothing.
// clang-format off
EM_JS(char*, sw_storage_get, (const char* key, int keyLength), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key, keyLength));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, sw_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
  try {
    window.localStorage.setItem(UTF8ToString(key, keyLength), UTF8ToString(value, valueLength));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, sw_console, (int warn, const char* text, int length), {
  const line = UTF8ToString(text, length);
  if (warn)
    console.warn(line);
  else
    console.log(line);
});
// clang-format on

namespace sw::browser {

std::optional<std::string> StorageGet(std::string_view key) {
  char* value = sw_storage_get(key.data(), static_cast<int>(key.size()));
  if (!value) return std::nullopt;
  std::string out(value);
  std::free(value);
  return out;
}

bool StorageSet(std::string_view key, std::string_view value) {
  return sw_storage_set(key.data(), static_cast<int>(key.size()), value.data(),
                        static_cast<int>(value.size())) != 0;
}

void ConsoleLog(std::string_view line) {
  sw_console(0, line.data(), static_cast<int>(line.size()));
}

void ConsoleWarn(std::string_view line) {
  sw_console(1, line.data(), static_cast<int>(line.size()));
}

}  // namespace sw::browser
