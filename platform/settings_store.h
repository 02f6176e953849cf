// The device's key-value store of integers. Reads see writes at once; the
// writes made since the last commit land together or not at all.
#pragma once
#include <optional>
#include <string>

namespace vesk::platform {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<int> get(const std::string& key) = 0;
  virtual void set(const std::string& key, int value) = 0;
  // Makes every write since the last commit durable as one transaction.
  virtual bool commit() = 0;
};

}  // namespace vesk::platform
