#pragma once

#include <string>

#include "core/TextStore.h"

namespace sw {

// A text kept in the page's local storage under one key.
class LocalStorageTextStore : public TextStore {
 public:
  explicit LocalStorageTextStore(std::string key) : key_(std::move(key)) {}
  std::optional<std::string> Read() const override;
  bool Write(std::string_view text) override;
  std::string MoveAside() override;
  std::string Name() const override { return "local storage \"" + key_ + "\""; }

 private:
  std::string key_;
};

}  // namespace sw
