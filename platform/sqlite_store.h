// The settings store on SQLite: integers under text keys in one table.
// Every value is read into memory when the store opens, so a read is a map
// lookup and sees every write at once; the writes since the last commit go
// to disk in one transaction, so a save of many keys lands whole or not at all.
#pragma once
#include <map>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

struct sqlite3;

namespace vesk::platform {

class SqliteStore : public SettingsStore {
 public:
  // Opens (or creates) the store at `path`; ":memory:" keeps it in memory.
  // A file that is not a readable store is kept aside under a new name and
  // an empty store takes its place; a store that cannot be opened at all
  // (locked, no permission) leaves the game running on memory alone.
  SqliteStore(const std::string& path, LogSink* log);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::optional<int> get(const std::string& key) override;
  void set(const std::string& key, int value) override;
  bool commit() override;

  bool onDisk() const { return db_ != nullptr && path_ != ":memory:"; }
  size_t pendingWrites() const { return dirty_.size(); }
  // Where a bad file was put aside, if that happened when opening.
  const std::string& keptAsidePath() const { return keptAside_; }

 private:
  bool open(const std::string& path, std::string* why);
  bool intact(std::string* why);
  void salvage();
  void close();
  void note(LogLevel level, const std::string& text);

  std::string path_;
  LogSink* log_;
  sqlite3* db_ = nullptr;
  std::map<std::string, int> values_;
  std::set<std::string> dirty_;
  std::string keptAside_;
  std::map<std::string, int> salvaged_;  // rows read from a damaged file before it was put aside
  bool commitFailedNoted_ = false;
};

}  // namespace vesk::platform
