#include "platform/sqlite_store.h"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/statvfs.h>

namespace fs = std::filesystem;

namespace vesk::platform {
namespace {

constexpr const char* kUpsert =
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// The write-ahead log is folded back into the file once it holds this many pages (a save of every flag writes two).
constexpr int kFoldAt = 64;
// A smaller log is folded once no save has come for this long: the game is
// idle, and the file alone holds every save before the player leaves (the
// exit then has nothing left to fold).
constexpr auto kFoldWhenIdleFor = std::chrono::milliseconds(200);
// Should the folding thread fall behind, the commit folds itself rather than let the log grow without end.
constexpr int kFoldInlineAt = 1000;  // where SQLite itself would fold

// A stored number beyond int keeps its sign: 2^32 must not read back as 0 (a set flag as clear).
int clampToInt(sqlite3_int64 v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}

// SQLite takes a name starting with "file:" as a URI with options of its own
// ("file:x?mode=memory" would save nothing anywhere): the store's path is a
// plain file name, so such a name goes in as "./file:...".
std::string plainName(const std::string& path) {
  if (path.rfind("file:", 0) == 0) return "./" + path;
  return path;
}

// The same file, opened without any locking or side files: the only way to
// read a store in write-ahead mode from a folder or disk nobody may write.
// Every byte of the path but the plainest is escaped, so nothing in it can
// become an option.
std::string immutableUri(const std::string& path) {
  std::error_code ec;
  std::string abs = fs::absolute(path, ec).string();
  if (ec) abs = path;
  std::string uri = "file:";
  for (unsigned char c : abs) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    }
  }
  return uri + "?immutable=1";
}

SaveTrouble classify(int rc, int sysErr) {
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return SaveTrouble::Locked;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return SaveTrouble::ReadOnly;
    case SQLITE_FULL:
      return SaveTrouble::DiskFull;
    default:
      break;
  }
  if (sysErr == ENOSPC || sysErr == EDQUOT || sysErr == EFBIG) return SaveTrouble::DiskFull;
  if (sysErr == EACCES || sysErr == EPERM || sysErr == EROFS) return SaveTrouble::ReadOnly;
  return SaveTrouble::Unusable;
}

// A write that failed without a reason SQLite kept (it reports the errno of
// its last system call, often not the failed write's): the disk, or the
// process's file size limit, leaves no room for the save.
bool noRoomLeft(const std::string& path) {
  std::error_code ec;
  fs::path dir = fs::absolute(path, ec).parent_path();
  struct statvfs fsInfo {};
  if (::statvfs(dir.c_str(), &fsInfo) == 0 &&
      static_cast<unsigned long long>(fsInfo.f_bavail) * fsInfo.f_frsize < (1ull << 20))
    return true;
  rlimit lim{};
  if (::getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY) {
    unsigned long long biggest = 0;
    for (const char* suffix : {"", "-wal", "-journal"}) {
      auto size = fs::file_size(path + suffix, ec);
      if (!ec && size > biggest) biggest = size;
    }
    if (biggest + (64ull << 10) >= lim.rlim_cur) return true;
  }
  return false;
}

bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }
bool isBroken(int rc) { return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT; }

// Every row of the settings table that reads; SQLITE_OK, or the error that stopped the reading.
int readRows(sqlite3* db, std::map<std::string, int>* out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (k) (*out)[reinterpret_cast<const char*>(k)] = clampToInt(sqlite3_column_int64(st, 1));
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

struct Problem {
  int rc = SQLITE_OK;  // the check itself could not run
  std::string what;    // empty: none found
};

// The first row of `sql`, its first `columns` columns as texts (NULL reads
// ""; every text empty when there is no row). rc: SQLITE_ROW, SQLITE_DONE
// for no row, else why the statement could not run, with SQLite's message.
struct FirstRow {
  int rc = SQLITE_OK;
  std::vector<std::string> texts;
  std::string error;
};

FirstRow firstRow(sqlite3* db, const char* sql, int columns) {
  FirstRow r;
  r.texts.resize(size_t(columns));
  sqlite3_stmt* st = nullptr;
  r.rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (r.rc != SQLITE_OK) {
    r.error = sqlite3_errmsg(db);
    return r;
  }
  r.rc = sqlite3_step(st);
  if (r.rc == SQLITE_ROW) {
    for (int c = 0; c < columns; ++c) {
      const unsigned char* t = sqlite3_column_text(st, c);
      r.texts[size_t(c)] = t ? reinterpret_cast<const char*>(t) : "";
    }
  } else {
    r.error = sqlite3_errmsg(db);  // before the finalize, which clears it
  }
  sqlite3_finalize(st);
  return r;
}

Problem firstIntegrityProblem(sqlite3* db) {
  FirstRow r = firstRow(db, "PRAGMA integrity_check(1)", 1);
  if (r.rc != SQLITE_ROW) return {r.rc, r.error};
  return {SQLITE_OK, r.texts[0] == "ok" ? "" : r.texts[0]};
}

bool hasWord(const std::string& text, const std::string& word) {
  std::string up;
  for (char c : text) up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto ident = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t at = up.find(word); at != std::string::npos; at = up.find(word, at + 1)) {
    bool before = at == 0 || !ident(up[at - 1]);
    bool after = at + word.size() >= up.size() || !ident(up[at + word.size()]);
    if (before && after) return true;
  }
  return false;
}

// The settings table must take the game's writes as they are: a table (not
// a view), one unique key on `key`, nothing that refuses or rewrites a row
// (CHECK constraints, triggers, columns the game leaves empty that may not be).
// A table the game created itself always passes.
Problem shapeProblem(sqlite3* db) {
  Problem p;
  FirstRow r = firstRow(db, "SELECT type, sql FROM sqlite_master WHERE name = 'settings' COLLATE NOCASE", 2);
  if (r.rc != SQLITE_ROW && r.rc != SQLITE_DONE) return {r.rc, r.error};
  const std::string &type = r.texts[0], &sql = r.texts[1];
  if (type.empty()) return p;  // no table yet: the game makes its own
  if (type != "table") {
    p.what = "its settings table is a " + type;
    return p;
  }
  if (hasWord(sql, "CHECK")) {
    p.what = "its settings table has a CHECK constraint";
    return p;
  }
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'settings' "
                           "COLLATE NOCASE",
                           -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) > 0)
      p.what = "a trigger acts on its settings table";
    sqlite3_finalize(st);
    if (!p.what.empty()) return p;
  }
  {
    sqlite3_stmt* st = nullptr;
    bool key = false, value = false;
    std::string unfilled;
    if (sqlite3_prepare_v2(db, "SELECT name, \"notnull\", dflt_value, hidden FROM pragma_table_xinfo('settings')", -1,
                           &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* n = sqlite3_column_text(st, 0);
        std::string name = n ? reinterpret_cast<const char*>(n) : "";
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "key") {
          key = true;
        } else if (name == "value") {
          value = true;
        } else if (sqlite3_column_int(st, 1) != 0 && sqlite3_column_type(st, 2) == SQLITE_NULL &&
                   sqlite3_column_int(st, 3) == 0) {
          unfilled = name;
        }
      }
    }
    sqlite3_finalize(st);
    if (!key || !value) {
      p.what = "its settings table has no key or no value column";
      return p;
    }
    if (!unfilled.empty()) {
      p.what = "its settings table has a column the game cannot fill (" + unfilled + ")";
      return p;
    }
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, kUpsert, -1, &st, nullptr) != SQLITE_OK)
    p.what = std::string("its settings table has no unique key (") + sqlite3_errmsg(db) + ")";
  sqlite3_finalize(st);
  return p;
}

}  // namespace

// Folds the write-ahead log back into the store file on a thread of its own,
// with a connection of its own, so that no save waits for it. Left to SQLite,
// the folding would run inside the commit that crosses its size mark, one
// save in a few hundred, and cost that save (and its frame) some 10 ms of
// writing and syncing; and the last saves would be folded by the exit. A
// long log is folded at once, a short one when the saves have paused. A
// passive fold never blocks a save and changes nothing about what is
// durable: it copies what is already committed.
class WalFolder {
 public:
  explicit WalFolder(std::string name) : name_(std::move(name)) {}
  ~WalFolder() {
    {
      std::lock_guard<std::mutex> l(m_);
      stop_ = true;
    }
    cv_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  // A commit left the log `pages` long.
  void request(int pages) {
    {
      std::lock_guard<std::mutex> l(m_);
      wanted_ = true;
      now_ = now_ || pages >= kFoldAt;
      lastCommit_ = std::chrono::steady_clock::now();
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    cv_.notify_one();
  }

 private:
  void run() {
    sqlite3* db = nullptr;
    for (;;) {
      std::unique_lock<std::mutex> l(m_);
      cv_.wait(l, [&] { return wanted_ || stop_; });
      // Not yet: until the saves pause, unless the log is long.
      while (!stop_ && !now_) {
        auto due = lastCommit_ + kFoldWhenIdleFor;
        if (std::chrono::steady_clock::now() >= due) break;
        cv_.wait_until(l, due);
      }
      if (stop_) break;
      wanted_ = now_ = false;
      l.unlock();
      // A new connection learns that the file is in write-ahead mode when it first reads it.
      if (!db && (sqlite3_open_v2(name_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
                  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)) {
        sqlite3_close(db);
        db = nullptr;
        continue;
      }
      sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    if (db) sqlite3_close(db);
  }

  std::string name_;
  std::mutex m_;
  std::condition_variable cv_;
  bool wanted_ = false, now_ = false, stop_ = false;
  std::chrono::steady_clock::time_point lastCommit_{};
  std::thread thread_;
};

SqliteStore::SqliteStore(const std::string& path, LogSink* log, StoreTimings timings)
    : path_(path), log_(log), timings_(timings) {
  attach(true, static_cast<int>(timings_.saveWait.count()));
}

SqliteStore::~SqliteStore() {
  if (!dirty_.empty()) commitNow();
  close();
}

void SqliteStore::note(LogLevel level, const std::string& text) {
  if (log_)
    log_->write(level, text);
  else
    std::cerr << text << '\n';
}

void SqliteStore::close() {
  walFolder_.reset();  // its connection goes before the file may be renamed or reopened
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

int SqliteStore::onWal(void* self, sqlite3* db, const char* name, int pages) {
  auto* s = static_cast<SqliteStore*>(self);
  if (pages >= kFoldInlineAt) {
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  } else if (pages > 0) {
    if (!s->walFolder_) s->walFolder_ = std::make_unique<WalFolder>(plainName(s->path_));
    s->walFolder_->request(pages);
  }
  return SQLITE_OK;
}

SqliteStore::Attempt SqliteStore::openOnce(int busyMs) {
  Attempt a;
  close();
  if (path_.empty()) {  // nowhere to keep a save (SQLite would take "" for a scratch file and lose it)
    a.result = Opened::Failed;
    a.why = "there is no folder to keep it in";
    a.trouble = SaveTrouble::Unusable;
    return a;
  }
  bool memory = path_ == ":memory:";
  if (!memory) {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
  }
  auto failed = [&](int rc, Opened how) {
    a.result = how;
    a.why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    a.trouble = classify(rc, db_ ? sqlite3_system_errno(db_) : 0);
    if (how == Opened::Failed && isBusy(rc)) a.result = Opened::Busy;
    if (how == Opened::Failed && isBroken(rc)) a.result = Opened::Broken;
    if (a.result == Opened::Broken && db_) readRows(db_, &a.values);  // what still reads is kept
    return a;
  };
  // A store made just now holds nothing to lose yet: it is set up (write-ahead
  // mode, the table) without waiting for the disk, six syncs of a first launch.
  // The first save after it is kept as every save is.
  std::error_code sizeEc;
  const bool fresh = !memory && (!fs::exists(path_, sizeEc) || fs::file_size(path_, sizeEc) == 0) && !sizeEc;
  int rc = sqlite3_open_v2(memory ? ":memory:" : plainName(path_).c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Attempt f = failed(rc, Opened::Failed);
    return f.trouble == SaveTrouble::ReadOnly ? openReadOnly(f) : f;
  }
  sqlite3_busy_timeout(db_, busyMs);
  if (sqlite3_db_readonly(db_, "main") == 1) return openReadOnly(failed(SQLITE_READONLY, Opened::ReadOnly));

  auto step = [&](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
  rc = fresh ? step("PRAGMA synchronous=OFF") : SQLITE_OK;
  if (rc == SQLITE_OK) rc = step("PRAGMA journal_mode=WAL");
  if (rc == SQLITE_OK && !fresh) rc = step("PRAGMA synchronous=NORMAL");
  if (rc != SQLITE_OK) {
    Attempt f = failed(rc, Opened::Failed);
    return f.trouble == SaveTrouble::ReadOnly ? openReadOnly(f) : f;
  }
  Problem shape = shapeProblem(db_);
  if (shape.rc != SQLITE_OK) return failed(shape.rc, Opened::Failed);
  if (!shape.what.empty()) {
    Attempt f = failed(SQLITE_NOTADB, Opened::Broken);
    f.why = shape.what;
    f.shape = true;
    return f;
  }
  rc = step("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)");
  if (rc == SQLITE_OK && fresh) rc = step("PRAGMA synchronous=NORMAL");
  if (rc != SQLITE_OK) {
    Attempt f = failed(rc, Opened::Failed);
    return f.trouble == SaveTrouble::ReadOnly ? openReadOnly(f) : f;
  }
  // A file can be readable and still damaged: with its key index out of step
  // with the table, a save would overwrite the wrong key. The index is
  // rebuilt from the table when that is all that is wrong; anything worse
  // makes the file a broken one.
  Problem damage = firstIntegrityProblem(db_);
  if (damage.rc != SQLITE_OK) return failed(damage.rc, Opened::Failed);
  if (!damage.what.empty()) {
    if (step("REINDEX settings") == SQLITE_OK && firstIntegrityProblem(db_).what.empty()) {
      note(LogLevel::Warning,
           "settings store " + path_ + ": its key index was damaged (" + damage.what + "); rebuilt it");
    } else {
      Attempt f = failed(SQLITE_CORRUPT, Opened::Broken);
      f.why = "damaged: " + damage.what;
      return f;
    }
  }
  rc = readRows(db_, &a.values);
  if (rc != SQLITE_OK) {
    a.values.clear();
    return failed(rc, Opened::Failed);
  }
  if (!memory) {
    sqlite3_wal_hook(db_, &SqliteStore::onWal, this);
    // What the log holds already (a store set up just now, or a log a killed
    // game left behind) is folded too, once the game is idle.
    std::error_code walEc;
    if (fs::file_size(path_ + "-wal", walEc) > 0 && !walEc) onWal(this, db_, "main", 1);
  }
  a.result = Opened::Ok;
  return a;
}

// Nobody may write the file, its folder or its disk: the last save is read
// all the same, and the file is left exactly as it is.
SqliteStore::Attempt SqliteStore::openReadOnly(Attempt failed) {
  close();
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) {
    failed.result = Opened::Failed;  // nothing to read, and no new file can be made there
    return failed;
  }
  Attempt a;
  int rc = SQLITE_OK;
  for (bool immutable : {false, true}) {
    close();
    a.values.clear();
    std::string name = immutable ? immutableUri(path_) : plainName(path_);
    rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db_, static_cast<int>(timings_.saveWait.count()));
      rc = readRows(db_, &a.values);
    }
    if (rc == SQLITE_OK || isBusy(rc)) break;
  }
  if (rc != SQLITE_OK) {
    failed.why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    failed.result = isBusy(rc) ? Opened::Busy : Opened::Failed;
    if (isBusy(rc)) failed.trouble = SaveTrouble::Locked;
    close();
    return failed;
  }
  close();
  a.result = Opened::ReadOnly;
  a.trouble = SaveTrouble::ReadOnly;
  a.why = failed.why.empty() ? "read-only" : failed.why;
  return a;
}

// A broken file is kept for whoever wants to look at it, under a new name.
bool SqliteStore::keepAside(const Attempt& broken) {
  (void)broken;
  close();
  std::error_code ec;
  if (!fs::is_regular_file(path_, ec)) return false;
  std::string aside = path_ + ".bad";
  for (int i = 1; fs::exists(aside, ec); ++i) aside = path_ + ".bad" + std::to_string(i);
  fs::rename(path_, aside, ec);
  if (ec) return false;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path_ + suffix, ec);
  keptAside_ = aside;
  return true;
}

// Opens the file (again) and takes over what it holds. The game's writes
// that have not reached the disk are newer than anything in it and stay.
void SqliteStore::attach(bool atLaunch, int busyMs) {
  Mode before = mode_;
  auto now = [] { return std::chrono::steady_clock::now(); };
  Attempt a = openOnce(atLaunch ? 0 : busyMs);
  if (atLaunch) {
    auto deadline = now() + timings_.launchWait;
    while (a.result == Opened::Busy && now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      a = openOnce(0);
    }
  }
  std::string why = a.why;
  const char* whatItWas = a.shape ? "was not a store the game can use" : "was not a readable database";
  bool salvaged = false;
  std::map<std::string, int> salvage;
  if (a.result == Opened::Broken) {
    salvage = a.values;
    if (keepAside(a)) {
      a = openOnce(busyMs);
      salvaged = a.result == Opened::Ok;
      if (!salvaged) why = a.why;
    } else {
      a.result = Opened::Failed;
      a.trouble = SaveTrouble::Unusable;
      a.values = salvage;
    }
  }

  Mode next = a.result == Opened::Ok         ? Mode::Disk
              : a.result == Opened::ReadOnly ? Mode::ReadOnly
              : a.result == Opened::Busy     ? Mode::Waiting
                                             : Mode::Memory;
  bool read = next == Mode::Disk || next == Mode::ReadOnly || !a.values.empty();
  if (read) {
    std::map<std::string, int> mine;
    for (const auto& k : dirty_) mine[k] = values_[k];
    values_ = std::move(a.values);
    if (salvaged) {
      // What could still be read of the damaged file is the player's progress: keep it.
      for (auto& [k, v] : salvage) {
        values_[k] = v;
        dirty_.insert(k);
      }
    }
    for (auto& [k, v] : mine) values_[k] = v;
  }
  mode_ = next;
  if (next != Mode::Disk) {
    openTrouble_ = a.trouble == SaveTrouble::None ? SaveTrouble::Unusable : a.trouble;
    retryAt_ = now() + timings_.retryEvery;
  } else {
    trouble_ = SaveTrouble::None;
  }

  if (salvaged) {
    writeDirty(busyMs);
    std::string head = "settings store " + path_ + " " + whatItWas + " (" + why + "); kept it as " + keptAside_;
    if (salvage.empty())
      note(LogLevel::Error, head + " and started an empty store");
    else
      note(LogLevel::Error, head + " and started a new store with the " + std::to_string(salvage.size()) +
                                " values that could still be read");
    return;
  }
  if (!atLaunch && next == before) return;  // a retry that changed nothing says nothing
  switch (next) {
    case Mode::Disk:
      if (!atLaunch) note(LogLevel::Info, "settings store " + path_ + " can be used again; its last save is read");
      break;
    case Mode::ReadOnly:
      note(LogLevel::Error, "settings store " + path_ + " is read-only (" + why +
                                "); its last save is read, saving is not possible");
      break;
    case Mode::Waiting:
      note(LogLevel::Error, "settings store " + path_ + " is locked by another program (" + why +
                                "); progress is kept in memory only until it can be opened, trying again");
      break;
    case Mode::Memory:
      note(LogLevel::Error, "settings store " + path_ + " cannot be used (" + why +
                                "); progress is kept in memory only, trying again at each save");
      break;
  }
}

SaveTrouble SqliteStore::trouble() const {
  switch (mode_) {
    case Mode::Disk:
      return trouble_;
    case Mode::ReadOnly:
      return SaveTrouble::ReadOnly;
    case Mode::Waiting:
      return SaveTrouble::Locked;
    case Mode::Memory:
      break;
  }
  return openTrouble_;
}

std::optional<int> SqliteStore::get(const std::string& key) {
  // A store held at launch is read as soon as it is free.
  if (mode_ == Mode::Waiting && std::chrono::steady_clock::now() >= retryAt_) attach(false, 0);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SqliteStore::set(const std::string& key, int value) {
  values_[key] = value;
  dirty_.insert(key);
}

bool SqliteStore::commit() {
  auto now = std::chrono::steady_clock::now();
  if (mode_ != Mode::Disk) {
    if (now >= retryAt_ && (mode_ == Mode::Waiting || !dirty_.empty())) attach(false, 0);
    if (mode_ != Mode::Disk) return dirty_.empty();
  }
  if (dirty_.empty()) return true;
  // After a failure the file is tried again now and then, without waiting for a lock.
  if (trouble_ != SaveTrouble::None && now < retryAt_) return false;
  bool ok = writeDirty(trouble_ == SaveTrouble::None ? static_cast<int>(timings_.saveWait.count()) : 0);
  if (!ok) retryAt_ = std::chrono::steady_clock::now() + timings_.retryEvery;
  return ok;
}

bool SqliteStore::commitNow() {
  int wait = static_cast<int>(timings_.saveWait.count());
  // The file may have become usable since: open it afresh.
  if (mode_ != Mode::Disk || trouble_ == SaveTrouble::ReadOnly || trouble_ == SaveTrouble::Unusable)
    attach(false, wait);
  if (mode_ != Mode::Disk) return dirty_.empty();
  bool ok = writeDirty(wait);
  if (!ok) retryAt_ = std::chrono::steady_clock::now() + timings_.retryEvery;
  return ok;
}

bool SqliteStore::writeDirty(int busyMs) {
  if (dirty_.empty()) {
    trouble_ = SaveTrouble::None;
    return true;
  }
  sqlite3_busy_timeout(db_, busyMs);
  auto fail = [&]() {
    int rc = sqlite3_errcode(db_);
    std::string what = sqlite3_errmsg(db_);
    trouble_ = classify(rc, sqlite3_system_errno(db_));
    if (trouble_ == SaveTrouble::Unusable && (rc & 0xff) == SQLITE_IOERR && noRoomLeft(path_))
      trouble_ = SaveTrouble::DiskFull;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!commitFailedNoted_) {
      note(LogLevel::Error, "settings store " + path_ + ": could not save (" + what +
                                "); the previous save is unchanged, will try again");
      commitFailedNoted_ = true;
    }
    return false;
  };
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, kUpsert, -1, &st, nullptr) != SQLITE_OK) return fail();
  for (const auto& key : dirty_) {
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, values_[key]);
    if (sqlite3_step(st) != SQLITE_DONE) {
      sqlite3_reset(st);  // keeps the step's error for the message
      bool r = fail();
      sqlite3_finalize(st);
      return r;
    }
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  dirty_.clear();
  trouble_ = SaveTrouble::None;
  if (commitFailedNoted_) note(LogLevel::Info, "settings store " + path_ + ": saved again");
  commitFailedNoted_ = false;
  return true;
}

bool SqliteStore::readSaved(const std::string& path, std::map<std::string, int>* values, std::string* why) {
  values->clear();
  std::error_code ec;
  if (path == ":memory:") {
    *why = "the store is in memory";
    return false;
  }
  if (!fs::exists(path, ec)) return true;  // nothing was ever saved there
  if (!fs::is_regular_file(path, ec)) {
    *why = "not a file";
    return false;
  }
  int rc = SQLITE_OK;
  std::string msg;
  for (bool immutable : {false, true}) {
    sqlite3* db = nullptr;
    values->clear();
    std::string name = immutable ? immutableUri(path) : plainName(path);
    rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(db, 300);
      rc = readRows(db, values);
    }
    msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    if (rc == SQLITE_OK || isBusy(rc) || isBroken(rc)) break;
  }
  if (rc == SQLITE_OK) return true;
  *why = msg;
  return false;
}

}  // namespace vesk::platform
