// The settings store: reads see writes at once, a commit lands whole, a bad
// file is put aside with one clear line and the game goes on with an empty store.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/sqlite_store.h"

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

TEST_F(StoreFile, ReadOnlyStoreStillReadsTheLastSave) {
  {
    SqliteStore s(path, &log);
    s.set("gd000", 1);
    ASSERT_TRUE(s.commit());
  }
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  SqliteStore s(path, &log);
  EXPECT_EQ(s.get("gd000"), 1);
  s.set("gd000", 0);
  EXPECT_FALSE(s.commit());
  EXPECT_EQ(s.get("gd000"), 0);  // the game goes on with what it has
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
