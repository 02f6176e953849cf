// The settings store on SQLite: integers under text keys in one table.
// Every value is read into memory when the store opens, so a read is a map
// lookup and sees every write at once; the writes since the last commit go
// to disk in one transaction, so a save of many keys lands whole or not at all.
#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

struct sqlite3;

namespace vesk::platform {

struct StoreTimings {
  // A store held by another program at launch: how long to keep trying
  // before the game goes on without it (and keeps trying in the background).
  std::chrono::milliseconds launchWait{1500};
  // While the file cannot be used, or after a failed commit: how often the
  // store tries again on its own (a read, the end of a frame).
  std::chrono::milliseconds retryEvery{1000};
  // How long a save waits for another program's write to end.
  std::chrono::milliseconds saveWait{300};
};

class WalFolder;

class SqliteStore : public SettingsStore {
 public:
  // Opens (or creates) the store at `path`, always a plain file name;
  // ":memory:" keeps it in memory. A file that is not a store the game can
  // use (damaged, or a settings table of another shape) is kept aside under
  // a new name and a new store takes its place with every value that could
  // still be read. A read-only file is read and saving is refused. A file
  // held by another program is waited for a moment, then tried again while
  // the game runs on what it has in memory.
  SqliteStore(const std::string& path, LogSink* log, StoreTimings timings = {});
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::optional<int> get(const std::string& key) override;
  void set(const std::string& key, int value) override;
  bool commit() override;
  bool commitNow() override;
  SaveTrouble trouble() const override;
  bool memoryOnly() const override { return mode_ != Mode::Disk; }
  bool unsaved() const override { return !dirty_.empty() && trouble() != SaveTrouble::None; }

  // Saves go to a file (not to memory, not refused for a read-only file).
  bool onDisk() const { return mode_ == Mode::Disk && path_ != ":memory:"; }
  size_t pendingWrites() const { return dirty_.size(); }
  // Where a bad file was put aside, if that happened when opening.
  const std::string& keptAsidePath() const { return keptAside_; }

  // What a next launch would read from the store file at `path`, changing
  // nothing on the disk. False, and why, when the file cannot be read.
  static bool readSaved(const std::string& path, std::map<std::string, int>* values, std::string* why);

 private:
  enum class Mode { Disk, ReadOnly, Waiting, Memory };
  enum class Opened { Ok, ReadOnly, Busy, Broken, Failed };
  struct Attempt {
    Opened result = Opened::Failed;
    SaveTrouble trouble = SaveTrouble::None;
    std::string why;
    bool shape = false;  // a sound file whose settings table the game cannot use
    std::map<std::string, int> values;
  };

  Attempt openOnce(int busyMs);
  Attempt openReadOnly(Attempt failed);
  void attach(bool atLaunch, int busyMs);
  bool keepAside(const Attempt& broken);
  bool writeDirty(int busyMs);
  static int onWal(void* self, sqlite3* db, const char* name, int pages);
  void close();
  void note(LogLevel level, const std::string& text);

  std::string path_;
  LogSink* log_;
  StoreTimings timings_;
  sqlite3* db_ = nullptr;
  Mode mode_ = Mode::Memory;
  SaveTrouble trouble_ = SaveTrouble::None;  // of the last commit, while the file is in use
  SaveTrouble openTrouble_ = SaveTrouble::Unusable;  // why the file is not in use
  std::chrono::steady_clock::time_point retryAt_{};
  std::map<std::string, int> values_;
  std::set<std::string> dirty_;
  std::string keptAside_;
  bool commitFailedNoted_ = false;
  std::unique_ptr<WalFolder> walFolder_;
};

}  // namespace vesk::platform
