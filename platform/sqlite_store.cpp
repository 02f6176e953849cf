#include "platform/sqlite_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;

namespace vesk::platform {
namespace {
// A stored number beyond int keeps its sign: 2^32 must not read back as 0 (a set flag as clear).
int clampToInt(sqlite3_int64 v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int>(v);
}
}  // namespace

SqliteStore::SqliteStore(const std::string& path, LogSink* log) : path_(path), log_(log) {
  std::string why;
  if (open(path, &why)) return;
  close();
  if (path == ":memory:") return;
  std::error_code ec;
  bool present = fs::exists(path, ec) && fs::file_size(path, ec) > 0;
  bool broken = why.find("not a database") != std::string::npos || why.find("malformed") != std::string::npos ||
                why.find("damaged") != std::string::npos;
  if (present && broken) {
    // A broken file: keep it for whoever wants to look at it, start afresh.
    std::string aside = path + ".bad";
    for (int i = 1; fs::exists(aside, ec); ++i) aside = path + ".bad" + std::to_string(i);
    fs::rename(path, aside, ec);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
    keptAside_ = aside;
    std::string why2;
    std::map<std::string, int> saved = std::move(salvaged_);
    if (open(path, &why2)) {
      if (saved.empty()) {
        note(LogLevel::Error, "settings store " + path + " was not a readable database (" + why +
                                  "); kept it as " + aside + " and started an empty store");
      } else {
        // What could still be read of the damaged file is the player's progress: keep it.
        for (auto& [k, v] : saved) set(k, v);
        commit();
        note(LogLevel::Error, "settings store " + path + " was not a readable database (" + why + "); kept it as " +
                                  aside + " and started a new store with the " + std::to_string(saved.size()) +
                                  " values that could still be read");
      }
      return;
    }
    close();
    why = why2;
  }
  note(LogLevel::Error, "settings store " + path + " cannot be used (" + why +
                            "); progress is kept in memory only for this run");
}

SqliteStore::~SqliteStore() {
  if (!dirty_.empty()) commit();
  close();
}

void SqliteStore::note(LogLevel level, const std::string& text) {
  if (log_)
    log_->write(level, text);
  else
    std::cerr << text << '\n';
}

void SqliteStore::close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteStore::open(const std::string& path, std::string* why) {
  values_.clear();
  if (path != ":memory:") {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
  }
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    *why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return false;
  }
  sqlite3_busy_timeout(db_, 500);
  char* err = nullptr;
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";
  rc = sqlite3_exec(db_, setup, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    *why = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    // A read-only file still lets the last save be read.
    if (rc == SQLITE_READONLY) {
      *why = "";
    } else {
      return false;
    }
  }
  if (!intact(why)) {
    salvage();
    return false;
  }
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    *why = sqlite3_errmsg(db_);
    return false;
  }
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (!k) continue;
    sqlite3_int64 v = sqlite3_column_int64(st, 1);
    values_[reinterpret_cast<const char*>(k)] = clampToInt(v);
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    *why = sqlite3_errmsg(db_);
    values_.clear();
    return false;
  }
  return true;
}

// Every row of a damaged file that still reads.
void SqliteStore::salvage() {
  salvaged_.clear();
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK) return;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (k) salvaged_[reinterpret_cast<const char*>(k)] = clampToInt(sqlite3_column_int64(st, 1));
  }
  sqlite3_finalize(st);
}

// A file can be readable and still damaged: with its key index out of step
// with the table, a save would overwrite the wrong key. The index is rebuilt
// from the table when that is all that is wrong; anything worse makes the
// file a broken one.
bool SqliteStore::intact(std::string* why) {
  auto firstProblem = [&]() -> std::string {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &st, nullptr) != SQLITE_OK)
      return sqlite3_errmsg(db_);
    std::string result;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(st, 0);
      result = t ? reinterpret_cast<const char*>(t) : "";
    } else {
      result = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(st);
    return result == "ok" ? "" : result;
  };
  std::string problem = firstProblem();
  if (problem.empty()) return true;
  if (sqlite3_db_readonly(db_, "main") == 1) return true;  // nothing can be repaired or saved: read what there is
  if (sqlite3_exec(db_, "REINDEX settings", nullptr, nullptr, nullptr) == SQLITE_OK && firstProblem().empty()) {
    note(LogLevel::Warning, "settings store " + path_ + ": its key index was damaged (" + problem + "); rebuilt it");
    return true;
  }
  *why = "damaged: " + problem;
  return false;
}

std::optional<int> SqliteStore::get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void SqliteStore::set(const std::string& key, int value) {
  values_[key] = value;
  dirty_.insert(key);
}

bool SqliteStore::commit() {
  if (dirty_.empty()) return true;
  if (!db_) {
    dirty_.clear();  // memory only: nothing more can be done
    return false;
  }
  auto fail = [&](const std::string& what) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!commitFailedNoted_) {
      note(LogLevel::Error, "settings store " + path_ + ": could not save (" + what +
                                "); the previous save is unchanged, will try again");
      commitFailedNoted_ = true;
    }
    return false;
  };
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db_));
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                         -1, &st, nullptr) != SQLITE_OK)
    return fail(sqlite3_errmsg(db_));
  for (const auto& key : dirty_) {
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, values_[key]);
    if (sqlite3_step(st) != SQLITE_DONE) {
      std::string msg = sqlite3_errmsg(db_);
      sqlite3_finalize(st);
      return fail(msg);
    }
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(sqlite3_errmsg(db_));
  dirty_.clear();
  commitFailedNoted_ = false;
  return true;
}

}  // namespace vesk::platform
