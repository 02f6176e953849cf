// The page's local storage as the settings store's slot: one item holds the
// whole record.
#pragma once

#include <string>

#include "platform/web/web_store.h"

namespace vesk::platform::web {

class LocalStorageSlot : public TextSlot {
 public:
  explicit LocalStorageSlot(std::string item = "vesk.settings") : item_(std::move(item)) {}
  std::optional<std::string> read() override;
  bool write(const std::string& text, std::string* why) override;

 private:
  std::string item_;
};

}  // namespace vesk::platform::web
