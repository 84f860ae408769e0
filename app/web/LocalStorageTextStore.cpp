/*
 * Keeps no copy of the text: each read and write goes straight to browser storage.
 */
#include "LocalStorageTextStore.h"

#include "BrowserStorage.h"

namespace sw {

std::optional<std::string> LocalStorageTextStore::Read() const {
  return browser::StorageGet(key_);
}

bool LocalStorageTextStore::Write(std::string_view text) {
  return browser::StorageSet(key_, text);
}

std::string LocalStorageTextStore::MoveAside() {
  const std::string aside = key_ + ".corrupt";
  // The copy comes first, since the next write replaces the text.
  browser::StorageSet(aside, browser::StorageGet(key_).value_or(""));
  browser::StorageSet(key_, "");
  return "local storage \"" + aside + "\"";
}

}  // namespace sw
