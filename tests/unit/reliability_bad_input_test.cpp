// Bad input, each a clear message and nothing lost: a store locked by another
// process, a disk that fills up in the middle of a save, stored values other
// than 0 and 1, damaged store files, missing pictures and sounds, scene names
// that are not files, and script lines the runner cannot read. (Garbage,
// truncated-header and read-only store files, missing scenes, unknown
// operations in bindings and missing fonts have their tests next to the code.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <thread>

#include "app/runner.h"
#include "core/flag_stores.h"
#include "core/saved_records.h"
#include "tests/unit/reliability_support.h"

namespace vesk::reliability {
namespace {

using platform::SqliteStore;

void rawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  std::string msg = err ? err : "";
  sqlite3_free(err);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << msg;
}

TEST(ReliabilityStore, LockedByAnotherProcessIsReportedAndTheSaveIsKept) {
  TempDir tmp("locked");
  std::string path = tmp.file("settings.db");
  {
    SqliteStore s(path, nullptr);
    s.set("veskflag005", 1);
    ASSERT_TRUE(s.commit());
  }
  {
    // Opening while another process holds the file past the launch wait: the
    // game goes on in memory, says so once, and reads the save once it is free.
    StoreHolder other(path, StoreHolder::exclusiveLock());
    ASSERT_TRUE(other.holding());
    KeptLog log;
    platform::StoreTimings quick;
    quick.launchWait = std::chrono::milliseconds(100);
    quick.retryEvery = std::chrono::milliseconds(20);
    SqliteStore s(path, &log, quick);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.has(path)) << log.lines[0];
    EXPECT_TRUE(log.has("locked")) << log.lines[0];
    EXPECT_TRUE(log.has("memory only")) << log.lines[0];
    EXPECT_TRUE(s.keptAsidePath().empty()) << "a locked store is not a broken one";
    EXPECT_EQ(s.trouble(), platform::SaveTrouble::Locked);
    s.set("veskflag006", 1);
    EXPECT_FALSE(s.commitNow());
    EXPECT_FALSE(s.get("veskflag005").has_value());
    other.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(s.get("veskflag005"), 1) << "the last save is read as soon as the file is free";
    EXPECT_EQ(s.get("veskflag006"), 1) << "the write made meanwhile stays";
    EXPECT_TRUE(s.commitNow());
    EXPECT_EQ(s.trouble(), platform::SaveTrouble::None);
  }
  {
    SqliteStore s(path, nullptr);
    EXPECT_EQ(s.get("veskflag005"), 1);
    EXPECT_FALSE(s.get("lockheld").has_value()) << "the other process's write was never committed";
  }
  {
    // Saving while another process holds the file: refused with a message, kept, saved once it is free.
    KeptLog log;
    SqliteStore s(path, &log);
    ASSERT_TRUE(log.lines.empty());
    s.set("veskflag005", 0);
    s.set("veskflag007", 1);
    StoreHolder other(path, StoreHolder::writing());
    ASSERT_TRUE(other.holding());
    EXPECT_FALSE(s.commit());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.has("could not save")) << log.lines[0];
    EXPECT_TRUE(log.has("previous save is unchanged")) << log.lines[0];
    EXPECT_EQ(s.pendingWrites(), 2u);
    EXPECT_EQ(s.trouble(), platform::SaveTrouble::Locked);
    EXPECT_TRUE(s.unsaved());
    other.release();
    EXPECT_TRUE(s.commitNow()) << "the next save tries again";
    EXPECT_FALSE(s.unsaved());
  }
  SqliteStore s(path, nullptr);
  EXPECT_EQ(s.get("veskflag005"), 0);
  EXPECT_EQ(s.get("veskflag007"), 1);
}

// A full disk without root: RLIMIT_FSIZE in a child process makes the kernel
// refuse to grow any file (EFBIG), which SQLite reports as a full disk, on any
// Linux machine.
TEST(ReliabilityStore, DiskFullWhileSavingLeavesThePreviousSaveWhole) {
  TempDir tmp("diskfull");
  std::string path = tmp.file("settings.db");
  {
    SqliteStore s(path, nullptr);
    for (int i = 0; i < 256; ++i) s.set(gameFlagKey(i), i % 3 == 0);
    ASSERT_TRUE(s.commit());
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    KeptLog log;
    SqliteStore s(path, &log);
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{512, 512};
    setrlimit(RLIMIT_FSIZE, &lim);
    for (int i = 0; i < 256; ++i) s.set(gameFlagKey(i), i % 3 != 0);
    bool ok = s.commit();
    bool full = s.trouble() == platform::SaveTrouble::DiskFull;
    std::string report = std::string(ok ? "saved" : "refused") + "|" + (full ? "full|" : "not full|") +
                         (log.lines.empty() ? "" : log.lines.back());
    (void)!write(fds[1], report.data(), report.size());
    _exit(0);
  }
  close(fds[1]);
  std::string report;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) report.append(buf, size_t(n));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  ASSERT_EQ(report.rfind("refused|", 0), 0u) << "the full disk did not bite: " << report;
  EXPECT_EQ(report.rfind("refused|full|", 0), 0u) << "the player is told the disk is full: " << report;
  EXPECT_NE(report.find("could not save"), std::string::npos) << report;
  EXPECT_NE(report.find("previous save is unchanged"), std::string::npos) << report;

  KeptLog log;
  SqliteStore s(path, &log);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(s.get(gameFlagKey(i)), int(i % 3 == 0)) << gameFlagKey(i);
}

// Values other than 0 and 1, as a hand-edited or foreign file may hold them:
// the game reads any number but 0 as set, and its next save writes 0 and 1.
TEST(ReliabilityStore, StoredValuesOtherThanZeroAndOneReadAsTheGameDocuments) {
  struct Odd {
    const char* sql;  // the stored value, as SQL
    bool set;
  };
  const Odd cases[] = {{"2", true},         {"-1", true},          {"7", true},
                       {"4294967296", true} /* 2^32 */,           {"1099511627776", true},
                       {"-4294967296", true}, {"'1'", true},       {"'abc'", false},
                       {"0.5", false},       {"1.5", true},         {"0", false},
                       {"1", true}};
  TempDir tmp("oddvalues");
  MiniContent content(tmp.path() / "content");
  content.scene("s");
  std::string path = tmp.file("settings.db");
  { SqliteStore s(path, nullptr); }
  std::string sql = "BEGIN;";
  for (size_t i = 0; i < std::size(cases); ++i)
    sql += "INSERT OR REPLACE INTO settings(key, value) VALUES('" + gameFlagKey(int(i) + 40) + "', " + cases[i].sql +
           ");";
  rawExec(path, sql + "COMMIT;");
  {
    Launch game(content.dir(), path);
    std::string err;
    ASSERT_TRUE(game.session->start("", &err)) << err;
    loadGameFlags();
    veskFlagManager* fm = veskFlagManager::Instance();
    ASSERT_NE(fm, nullptr);
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(fm->flags[40 + i], cases[i].set) << "stored " << cases[i].sql;
    saveGameFlags();
    game.session->frame({});
  }
  SqliteStore s(path, nullptr);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(s.get(gameFlagKey(int(i) + 40)), int(cases[i].set)) << "stored " << cases[i].sql;
}

// Found by fuzzing: a file whose key index no longer matches its table. A save
// into it overwrote another key and the saved one was lost.
TEST(ReliabilityStore, DamagedKeyIndexIsRebuiltAndSavesLandOnTheirOwnKeys) {
  TempDir tmp("index");
  std::string path = tmp.file("settings.db");
  std::filesystem::copy_file(std::string(VESK_SOURCE_DIR) + "/fuzz/corpus/store/regress_damaged_index.db", path);
  KeptLog log;
  {
    SqliteStore s(path, &log);
    EXPECT_TRUE(log.has("index was damaged")) << (log.lines.empty() ? "no log line" : log.lines[0]);
    EXPECT_EQ(s.get("veskflag000"), 7);  // nothing that was readable is lost
    s.set("gd000", 1);
    s.set("gd001", 0);
    ASSERT_TRUE(s.commit());
  }
  SqliteStore s(path, nullptr);
  EXPECT_EQ(s.get("gd000"), 1);
  EXPECT_EQ(s.get("gd001"), 0);
  EXPECT_EQ(s.get("veskflag000"), 7);
}

TEST(ReliabilityStore, DamagedFileIsPutAsideKeepingEveryValueThatStillReads) {
  TempDir tmp("damaged");
  std::string path = tmp.file("settings.db");
  {
    SqliteStore s(path, nullptr);
    for (int i = 0; i < 256; ++i) s.set(gameFlagKey(i), i % 2);
    ASSERT_TRUE(s.commit());
  }
  rawExec(path, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA journal_mode=DELETE;");
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  KeptLog log;
  {
    SqliteStore s(path, &log);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_TRUE(log.has(path)) << log.lines[0];
    EXPECT_TRUE(s.onDisk()) << "a damaged file must not leave the game unable to save";
    for (int i = 0; i < 256; ++i)
      if (auto v = s.get(gameFlagKey(i))) {
        ASSERT_EQ(*v, i % 2) << "a value read back wrong from the damaged file";
      }
    s.set("gd000", 1);
    EXPECT_TRUE(s.commit());
  }
  SqliteStore again(path, nullptr);
  EXPECT_EQ(again.get("gd000"), 1);
}

// Missing pictures and sounds: one line each, naming them; the scene loads and plays on.
TEST(ReliabilityContent, MissingPictureAndSoundAreNamedAndTheSceneRuns) {
  TempDir tmp("assets");
  MiniContent content(tmp.path() / "content");
  content.scene("s",
                "objects:\n"
                "  - name: Pic\n    size: [100, 100]\n"
                "    components:\n"
                "      - {type: Image, sprite: art/nowhere/ghost}\n"
                "      - {type: AudioSource, clip: audio/ghost.wav}\n"
                "      - type: Button\n        onClick:\n          - {target: Pic, type: AudioSource, op: Play}\n");
  Launch game(content.dir(), ":memory:");
  std::string err;
  ASSERT_TRUE(game.session->start("", &err)) << err;
  EXPECT_TRUE(game.log.has("missing picture \"art/nowhere/ghost\""));
  EXPECT_TRUE(game.log.has("missing sound \"audio/ghost.wav\""));
  using T = platform::InputEvent::Type;
  for (int i = 0; i < 5; ++i) game.session->frame({{T::PointerDown, 0, 0, 1}, {T::PointerUp, 0, 0, 1}});
  EXPECT_EQ(game.world().currentScene(), "s");
}

// Found by fuzzing the runner: a scene name with a NUL, or an include naming a
// folder, made the library read a folder and die of an uncaught exception.
TEST(ReliabilityContent, SceneNamesThatAreNotFilesAreContentErrors) {
  TempDir tmp("notfiles");
  MiniContent content(tmp.path() / "content");
  content.scene("good", "objects:\n  - name: Keep\n");
  content.scene("folder", "objects: []\n");
  std::ofstream(tmp.path() / "content/scenes/folder.yaml") << "include:\n  - parts\nobjects: []\n";
  Launch game(content.dir(), ":memory:");
  std::string err;
  ASSERT_TRUE(game.session->start("good", &err)) << err;
  struct Case {
    std::string scene, says;
  };
  for (const Case& c : {Case{std::string("good\0x", 6), "NUL"}, Case{"folder", "scenes/parts"}}) {
    err.clear();
    EXPECT_FALSE(game.world().loadSceneNow(c.scene, &err));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_EQ(game.world().currentScene(), "good");
    game.session->frame({});
  }
}

// Script lines the runner cannot read: exit 2 and a message naming the script and the line.
TEST(ReliabilityScript, LongMalformedAndStrangeLinesStopWithTheirLine) {
  struct Case {
    const char* what;
    std::string script;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"too long", "start\nframes 1\n" + std::string(kMaxScriptLine + 1, 'x') + "\n", 3, "longer than 4096"},
      {"quote not closed", "frames 1\nexpect text Canvas \"open\n", 2, "quoted argument is not closed"},
      {"unknown command", "\n# fine\nleap 3\n", 3, "unknown command \"leap\""},
      {"not a number", "frames lots\n", 1, "not a whole number"},
      {"NUL in a scene name", std::string("start vesk\0room1\n", 17), 1, "content failed to load"},
      {"binary junk", std::string("\x01\x02\xff\xfe\n", 5), 1, "unknown command"},
      // Every argument is checked against its command before the command runs.
      {"letters after a number", "start\nwait 3x\n", 2, "\"3x\" is not a number"},
      {"a number past a double", "tap 1e999 5\n", 1, "\"1e999\" is out of range"},
      {"infinity", "slide Nowhere inf\n", 1, "\"inf\" is not a number"},
      {"a whole number past an int", "screen 1080 99999999999\n", 1, "out of range"},
      {"a negative count", "frames -1\n", 1, "\"-1\" is out of range (0 to"},
      {"a fraction for a count", "start\nexpect count MovesVesk 1.5\n", 2, "\"1.5\" is not a whole number"},
      {"a word among the sound numbers", "start\nexpect sfx 3 loud\n", 2, "\"loud\" is not a whole number"},
      {"a store value that is not a number", "store k 12abc\n", 1, "\"12abc\" is not a whole number"},
      {"too few arguments", "dt\n", 1, "usage: dt SECONDS"},
      {"too many arguments", "screen 1 2 3 4 5\n", 1, "usage: screen W H [SAFE_W [SCALE]]"},
      {"a word not among the choices", "net maybe\n", 1, "expected online|offline, found \"maybe\""},
      {"an unknown check", "expect weather sunny\n", 1, "unknown check \"weather\""},
      {"expect alone", "expect\n", 1, "usage: expect flag|consent|store|"},
      // Numbers that would turn into 0 or infinity in the game's floats, or into a run that never ends.
      {"a wait of 1e20 s", "frames 1\nwait 1e20\n", 2, "one command runs at most 10000000"},
      {"a wait of 2 days at 1 ms", "dt 0.001\nwait 172800\n", 2, "at a frame time of 0.001 s would run 17279999"},
      {"a frame time that is 0 as a float", "dt 1e-300\nwait 1\n", 1, "\"1e-300\" is out of range (1e-06 to 60)"},
      {"a frame time past a float", "dt 1e39\nframes 1\n", 1, "\"1e39\" is out of range (1e-06 to 60)"},
      {"NaN", "dt nan\n", 1, "\"nan\" is not a number"},
      {"a negative frame time", "dt -0.5\n", 1, "\"-0.5\" is out of range (1e-06 to 60)"},
      {"a negative wait", "wait -1\n", 1, "\"-1\" is out of range (0 to"},
      {"frames no run ends", "frames 2000000000\n", 1, "\"2000000000\" is out of range (0 to 10000000)"},
      {"a tap past a float", "frames 1\ntap 1e39 10\n", 2, "\"1e39\" is out of range (-3.4e+38 to 3.4e+38)"},
      {"a screen no picture can hold", "screen 100000 1920\n", 1, "\"100000\" is out of range (1 to 16384)"},
      {"a negative device scale", "screen 1080 1920 1080 -2\n", 1, "\"-2\" is out of range (0.01 to 100)"},
  };
  TempDir tmp("scripts");
  for (const Case& c : cases) {
    std::string file = tmp.file("s.vsk");
    std::ofstream(file, std::ios::binary) << c.script;
    RunnerOptions o;
    o.script = file;
    o.contentDir = VESK_CONTENT_DIR;
    std::ostringstream trace, err;
    std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
    int rc = runScript(o, trace);
    std::cerr.rdbuf(old);
    EXPECT_EQ(rc, 2) << c.what;
    EXPECT_NE(err.str().find(file + ":" + std::to_string(c.line) + ": "), std::string::npos) << c.what << ": "
                                                                                              << err.str();
    EXPECT_NE(err.str().find(c.says), std::string::npos) << c.what << ": " << err.str();
  }
}

}  // namespace
}  // namespace vesk::reliability
