// The device's key-value store of integers. Reads see writes at once; the
// writes made since the last commit land together or not at all.
#pragma once
#include <optional>
#include <string>

namespace vesk::platform {

// Why writes are not reaching the disk, in the words the player is told.
enum class SaveTrouble {
  None,      // the last commit reached the disk
  Locked,    // another program holds the store file
  ReadOnly,  // the file, its folder or its disk cannot be written
  DiskFull,  // no room left for the save
  Unusable,  // the file cannot serve as a store (a folder, an unreadable file, ...)
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<int> get(const std::string& key) = 0;
  virtual void set(const std::string& key, int value) = 0;
  // Makes every write since the last commit durable as one transaction
  // (at the end of a frame, on pause, on quit). After a failure the next
  // tries may wait a little, so that a frame never stalls on a lock.
  virtual bool commit() = 0;
  // The player asked to save: tries at once, whatever happened before.
  virtual bool commitNow() { return commit(); }
  // Why the writes are not on the disk: None when the last commit reached it.
  virtual SaveTrouble trouble() const { return SaveTrouble::None; }
  // No usable file stands behind the store for now: what is written lasts
  // only until the game closes, unless a later try can open the file.
  virtual bool memoryOnly() const { return false; }
  // Writes that no commit could make durable yet.
  virtual bool unsaved() const { return false; }
};

}  // namespace vesk::platform
