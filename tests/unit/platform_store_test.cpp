// The settings store: reads see writes at once, a commit lands whole, a bad
// file is put aside with one clear line and the game goes on with an empty store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <poll.h>
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/sqlite_store.h"
#include "tests/unit/reliability_support.h"

namespace vesk::platform {
namespace {

struct Lines : LogSink {
  std::vector<std::string> lines;
  void write(LogLevel, const std::string& t) override { lines.push_back(t); }
};

class StoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vesk-store-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    path = (dir / "settings.db").string();
  }
  void TearDown() override {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::string path;
  Lines log;
};

TEST_F(StoreFile, WritesAreSeenAtOnceAndSurviveReopening) {
  {
    SqliteStore s(path, &log);
    EXPECT_FALSE(s.get("veskflag001").has_value());
    s.set("veskflag001", 1);
    s.set("veskflag002", -7);
    EXPECT_EQ(s.get("veskflag001"), 1);
    EXPECT_TRUE(s.commit());
    s.set("veskflag001", 0);  // not committed: a crash here keeps the last save
  }
  SqliteStore again(path, &log);
  EXPECT_EQ(again.get("veskflag002"), -7);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoreFile, UncommittedWritesOfAKilledRunAreNotSeen) {
  SqliteStore s(path, &log);
  s.set("a", 1);
  ASSERT_TRUE(s.commit());
  s.set("a", 2);
  s.set("b", 3);
  // Another reader (the next launch) sees only the committed save.
  SqliteStore other(path, &log);
  EXPECT_EQ(other.get("a"), 1);
  EXPECT_FALSE(other.get("b").has_value());
}

struct Garbage {
  const char* name;
  std::string bytes;
};

class BadStoreFiles : public StoreFile, public ::testing::WithParamInterface<Garbage> {};

TEST_P(BadStoreFiles, KeptAsideAndAnEmptyStoreTakesOver) {
  {
    std::ofstream f(path, std::ios::binary);
    f << GetParam().bytes;
  }
  SqliteStore s(path, &log);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("not a readable database"), std::string::npos) << log.lines[0];
  EXPECT_TRUE(s.onDisk());
  EXPECT_FALSE(s.get("veskflag000").has_value());
  s.set("veskflag000", 1);
  EXPECT_TRUE(s.commit());
  ASSERT_FALSE(s.keptAsidePath().empty());
  std::ifstream kept(s.keptAsidePath(), std::ios::binary);
  std::string back((std::istreambuf_iterator<char>(kept)), {});
  EXPECT_EQ(back, GetParam().bytes);  // nothing of the old file is lost
}

INSTANTIATE_TEST_SUITE_P(Cases, BadStoreFiles,
                         ::testing::Values(Garbage{"text", "this is not a database at all, sorry\n"},
                                           Garbage{"zeros", std::string(4096, '\0')},
                                           Garbage{"truncated_header", std::string("SQLite format 3\0", 16) +
                                                                           std::string(200, '\x7f')}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(StoreFile, TruncatedRealStoreIsNotACrash) {
  {
    SqliteStore s(path, &log);
    for (int i = 0; i < 256; ++i) s.set("veskflag" + std::to_string(i), i % 2);
    ASSERT_TRUE(s.commit());
  }
  // Fold the write-ahead log in, then cut the file in half.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  auto size = std::filesystem::file_size(path);
  std::filesystem::resize_file(path, size / 2);
  SqliteStore s(path, &log);
  s.set("x", 1);
  s.commit();
  SUCCEED();
}

// A healthy save nobody may write: read as it is, never put aside, and
// every save refused as read-only. As root (which ignores file permissions)
// the reading runs in a child that gives up root, or behind a read-only
// bind mount in a mount namespace of its own.
enum class ReadOnlyBy { Permissions, Mount };

struct ReadOnlyCase {
  const char* name;
  ReadOnlyBy by;
};

class ReadOnlyStores : public StoreFile, public ::testing::WithParamInterface<ReadOnlyCase> {};

std::string readBackWithoutWriting(const std::string& path) {
  Lines log;
  SqliteStore s(path, &log);
  std::string r = "gd000=" + (s.get("gd000") ? std::to_string(*s.get("gd000")) : std::string("missing"));
  s.set("gd000", 0);
  r += s.commit() ? " commit=saved" : " commit=refused";
  r += s.commitNow() ? " save=saved" : " save=refused";
  r += s.trouble() == SaveTrouble::ReadOnly ? " read-only" : " not-read-only";
  r += s.get("gd000") == 0 ? " goes-on" : " lost-the-write";
  bool said = false;
  for (auto& l : log.lines) said = said || l.find("read-only") != std::string::npos;
  r += said ? " said" : " silent";
  r += s.keptAsidePath().empty() ? "" : " put-aside";
  return r;
}

// Runs `fn` where the store file cannot be written, in a child process; its answer comes back on a pipe.
std::string inReadOnlyChild(const std::filesystem::path& dir, ReadOnlyBy by, const std::string& path) {
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string r;
    if (by == ReadOnlyBy::Mount) {
      bool ok = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
      r = ok ? readBackWithoutWriting(path) : "no-mount";
    } else if (geteuid() == 0) {
      r = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0 ? readBackWithoutWriting(path)
                                                                                 : "cannot give up root";
    } else {
      r = readBackWithoutWriting(path);
    }
    (void)!write(fds[1], r.data(), r.size());
    _exit(0);
  }
  close(fds[1]);
  std::string r;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) r.append(buf, size_t(n));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return r;
}

TEST_P(ReadOnlyStores, ReadTheLastSaveAndRefuseEverySave) {
  {
    SqliteStore s(path, &log);
    s.set("gd000", 1);
    ASSERT_TRUE(s.commit());
  }
  std::ifstream in(path, std::ios::binary);
  std::string before((std::istreambuf_iterator<char>(in)), {});
  namespace fs = std::filesystem;
  if (GetParam().by == ReadOnlyBy::Permissions) {
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (geteuid() != 0) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  }
  std::string r = inReadOnlyChild(dir, GetParam().by, path);
  if (r == "no-mount") GTEST_SKIP() << "this machine gives no mount namespace";
  EXPECT_EQ(r, "gd000=1 commit=refused save=refused read-only goes-on said");
  fs::permissions(dir, fs::perms::owner_all);
  std::ifstream again(path, std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(again)), {});
  EXPECT_EQ(after, before) << "the save file is left as it was";
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".bad"), std::string::npos) << e.path();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyStores,
                         ::testing::Values(ReadOnlyCase{"folder_and_file", ReadOnlyBy::Permissions},
                                           ReadOnlyCase{"mount", ReadOnlyBy::Mount}),
                         [](const auto& i) { return std::string(i.param.name); });

// Another program holding the file at launch: the game waits a moment, and
// if the file is still held, goes on and reads the last save once it is free.
// In write-ahead mode under an exclusive locking mode, and in rollback-journal
// mode under BEGIN EXCLUSIVE.
struct LockCase {
  const char* name;
  const char* journal;  // the file's journal mode when the other program takes it
  const char* hold;
  bool freedDuringTheWait;
};

class LockedAtLaunch : public StoreFile, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockedAtLaunch, TheLastSaveIsReadAsSoonAsTheFileIsFree) {
  {
    SqliteStore s(path, &log);
    s.set("veskflag005", 1);
    ASSERT_TRUE(s.commit());
  }
  {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + GetParam().journal).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::string hold = std::string(GetParam().hold) + " INSERT OR REPLACE INTO settings VALUES('held', 1);";
  StoreTimings t;
  t.retryEvery = std::chrono::milliseconds(20);
  t.launchWait = std::chrono::milliseconds(GetParam().freedDuringTheWait ? 30000 : 100);  // a generous wait: it ends when the file is free
  reliability::StoreHolder other(path, hold, GetParam().freedDuringTheWait ? 300 : 60000);
  ASSERT_TRUE(other.holding());
  SqliteStore s(path, &log, t);
  if (GetParam().freedDuringTheWait) {
    EXPECT_TRUE(s.onDisk());
    EXPECT_EQ(s.get("veskflag005"), 1);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  } else {
    EXPECT_TRUE(s.memoryOnly());
    EXPECT_EQ(s.trouble(), SaveTrouble::Locked);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("locked"), std::string::npos) << log.lines[0];
    s.set("gd000", 1);
    EXPECT_FALSE(s.commitNow());
    EXPECT_FALSE(s.get("veskflag005").has_value());
    other.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(s.get("veskflag005"), 1) << "the last save shows once the file is free";
    EXPECT_TRUE(s.onDisk());
    EXPECT_TRUE(s.commit()) << "what was written meanwhile is saved at the next commit";
  }
  EXPECT_FALSE(s.get("held").has_value()) << "the other program never committed";
  other.release();
  SqliteStore again(path, &log);
  EXPECT_EQ(again.get("veskflag005"), 1);
  if (!GetParam().freedDuringTheWait) {
    EXPECT_EQ(again.get("gd000"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockedAtLaunch,
    ::testing::Values(LockCase{"wal_exclusive_released_soon", "WAL", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", true},
                      LockCase{"wal_exclusive_held_on", "WAL", "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", false},
                      LockCase{"rollback_exclusive_released_soon", "DELETE", "BEGIN EXCLUSIVE;", true},
                      LockCase{"rollback_exclusive_held_on", "DELETE", "BEGIN EXCLUSIVE;", false}),
    [](const auto& i) { return std::string(i.param.name); });

// A settings table the game cannot write as it is: the file is kept aside
// like a damaged one, what it holds is carried over, and saves work again.
struct Shape {
  const char* name;
  const char* sql;
};

class OtherShapes : public StoreFile, public ::testing::WithParamInterface<Shape> {};

TEST_P(OtherShapes, KeptAsideAndAWorkingStoreTakesOver) {
  {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    char* err = nullptr;
    ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_close(db);
  }
  {
    SqliteStore s(path, &log);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("kept it as"), std::string::npos) << log.lines[0];
    ASSERT_FALSE(s.keptAsidePath().empty());
    EXPECT_TRUE(std::filesystem::exists(s.keptAsidePath()));
    EXPECT_TRUE(s.onDisk());
    EXPECT_EQ(s.get("gd000"), 1) << "the old file's values are carried over";
    for (int i = 0; i < 256; ++i) s.set("veskflag" + std::to_string(1000 + i).substr(1), i % 2);
    EXPECT_TRUE(s.commitNow());
    EXPECT_EQ(s.trouble(), SaveTrouble::None);
  }
  SqliteStore again(path, &log);
  EXPECT_EQ(again.get("gd000"), 1);
  EXPECT_EQ(again.get("veskflag201"), 1);
  EXPECT_TRUE(again.keptAsidePath().empty()) << "the new store is one the game can use";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OtherShapes,
    ::testing::Values(
        Shape{"no_unique_key", "CREATE TABLE settings(key TEXT, value INTEGER); INSERT INTO settings VALUES('gd000', 1);"},
        Shape{"a_view", "CREATE TABLE kept(k TEXT PRIMARY KEY, v INTEGER); INSERT INTO kept VALUES('gd000', 1);"
                        "CREATE VIEW settings AS SELECT k AS key, v AS value FROM kept;"},
        Shape{"a_check", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL "
                         "CHECK (key <> 'veskflag200')); INSERT INTO settings VALUES('gd000', 1);"},
        Shape{"a_trigger", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);"
                           "INSERT INTO settings VALUES('gd000', 1);"
                           "CREATE TRIGGER no_writes BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;"},
        Shape{"a_column_left_empty", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL,"
                                     " owner TEXT NOT NULL); INSERT INTO settings VALUES('gd000', 1, 'me');"}),
    [](const auto& i) { return std::string(i.param.name); });

// A store path is a file name, whatever it looks like: nothing in it is
// taken as an option of the database library.
TEST_F(StoreFile, PathsThatLookLikeAddressesAreFileNames) {
  const char* names[] = {"file:x?mode=memory", "file:saved.db?immutable=1", "file:%2e%2e/up.db"};
  auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (const char* name : names) {
    {
      SqliteStore s(name, &log);
      s.set("gd001", 1);
      EXPECT_TRUE(s.commitNow()) << name;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / name)) << name << " is not a file of that name";
    SqliteStore again(name, &log);
    EXPECT_EQ(again.get("gd001"), 1) << name;
  }
  std::filesystem::current_path(cwd);
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "up.db"));
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A store that cannot keep anything on disk: one line saying why, every save
// refused and said to be, the writes kept for the run.
void expectMemoryOnly(SqliteStore& s, const Lines& log, const char* says) {
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(says), std::string::npos) << log.lines[0];
  EXPECT_TRUE(s.memoryOnly());
  s.set("veskflag009", 1);
  EXPECT_FALSE(s.commitNow());
  EXPECT_EQ(s.trouble(), SaveTrouble::Unusable);
  EXPECT_TRUE(s.unsaved());
  EXPECT_EQ(s.get("veskflag009"), 1);
}

// No file can stand at the path (a folder is there): the game runs on
// memory, says so at every save, and the next save tries the path again.
TEST_F(StoreFile, MemoryOnlyStoreSaysSoAndTheNextSaveTriesAgain) {
  std::filesystem::create_directories(path);
  SqliteStore s(path, &log);
  expectMemoryOnly(s, log, "memory only");
  std::filesystem::remove(path);
  EXPECT_TRUE(s.commitNow());
  EXPECT_FALSE(s.memoryOnly());
  EXPECT_FALSE(s.unsaved());
  SqliteStore again(path, &log);
  EXPECT_EQ(again.get("veskflag009"), 1);
}

// Saves never fold the write-ahead log into the file themselves; it is
// folded beside them, so the file itself soon holds the saves.
TEST_F(StoreFile, TheLogIsFoldedIntoTheFileBesideTheSaves) {
  SqliteStore s(path, &log);
  for (int round = 1; round <= 100; ++round) {
    for (int i = 0; i < 256; ++i) s.set("veskflag" + std::to_string(1000 + i).substr(1), (i + round) % 2);
    s.set("round", round);
    ASSERT_TRUE(s.commitNow());
  }
  // The file alone, without its log.
  std::string uri = "file:" + path + "?immutable=1";
  int inFile = 0;
  for (int tries = 0; tries < 100 && inFile < 30; ++tries) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'round'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      inFile = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (inFile < 30) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_GE(inFile, 30) << "the log was not folded into the file";
}

// A short log (a save or two, far below the size that is folded at once) is
// folded once the saves pause: the file alone holds the last save well before
// the player leaves, so leaving has nothing left to fold. The store stays
// open throughout, as in a game left idle.
TEST_F(StoreFile, AShortLogIsFoldedWhenTheSavesPause) {
  SqliteStore s(path, &log);
  auto inFileAlone = [&] {
    std::string uri = "file:" + path + "?immutable=1";
    sqlite3* db = nullptr;
    sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* st = nullptr;
    int v = -1;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'round'", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
  };
  for (int round = 1; round <= 2; ++round) {
    s.set("round", round);
    ASSERT_TRUE(s.commitNow());
    int v = -1;
    for (int tries = 0; tries < 100 && v != round; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      v = inFileAlone();
    }
    EXPECT_EQ(v, round) << "save " << round << " was not folded into the file while the game was idle";
  }
}

// No folder for the save is known (no home folder at all): the store is given
// no path. Nothing is written (SQLite would take "" for a scratch file and
// throw it away), every save says it did not reach a file, and the progress
// is kept for the run.
TEST(StoreNowhere, WithoutAPathEverySaveSaysItFailedAndProgressLastsTheRun) {
  Lines log;
  SqliteStore s("", &log);
  expectMemoryOnly(s, log, "there is no folder to keep it in");
}

TEST(StoreMemory, InMemoryStoreForTests) {
  Lines log;
  SqliteStore s(":memory:", &log);
  s.set("k", 5);
  EXPECT_TRUE(s.commit());
  EXPECT_EQ(s.get("k"), 5);
  EXPECT_FALSE(s.onDisk());
}

}  // namespace
}  // namespace vesk::platform
