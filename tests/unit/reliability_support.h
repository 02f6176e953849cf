// Pieces the reliability tests share: a content folder of small scenes in a
// temp directory, and one headless launch of the game on a given store file
// (the same parts the scripted runner boots, without the runner).
#pragma once
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/numbers.h"
#include "app/session.h"
#include "platform/headless/headless_platform.h"
#include "platform/sqlite_store.h"

namespace vesk::reliability {

// A count from the environment (VESK_KILLS, VESK_MONKEY_FRAMES), else
// `fallback`; a value that is not one fails the test with the variable's name
// and reads 0.
inline long envOr(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  long long n = 0;
  std::string why;
  if (!readWhole(v, 1, 1'000'000'000, &n, &why)) {
    ADD_FAILURE() << name << ": " << why;
    return 0;
  }
  return static_cast<long>(n);
}

// Log lines kept in memory (and nothing printed), so a test can look at them.
struct KeptLog : platform::LogSink {
  std::vector<std::string> lines;
  bool keep = true;
  void write(platform::LogLevel, const std::string& t) override {
    if (keep) lines.push_back(t);
  }
  bool has(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// A temp folder that is removed again; `tag` keeps the names of parallel tests apart.
class TempDir {
 public:
  explicit TempDir(const std::string& tag) {
    path_ = std::filesystem::temp_directory_path() / ("vesk-rel-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// A content folder holding the four services and the scenes a test writes.
class MiniContent {
 public:
  explicit MiniContent(const std::filesystem::path& dir) : dir_(dir) {
    std::filesystem::create_directories(dir_ / "scenes/parts");
    std::filesystem::copy_file(std::string(VESK_SOURCE_DIR) + "/content/scenes/parts/services.yaml",
                               dir_ / "scenes/parts/services.yaml",
                               std::filesystem::copy_options::overwrite_existing);
    for (const char* sub : {"audio", "art", "settings", "texts"}) {
      std::error_code ec;
      std::filesystem::create_directory_symlink(std::string(VESK_CONTENT_DIR) + "/" + sub, dir_ / sub, ec);
    }
  }
  // scenes/NAME.yaml with the services included; the build is every scene written, in order.
  void scene(const std::string& name, const std::string& objects = "objects: []\n") {
    std::ofstream(dir_ / "scenes" / (name + ".yaml")) << "include:\n  - parts/services.yaml\n" << objects;
    build_.push_back(name);
    std::ofstream b(dir_ / "scenes/build.yaml");
    b << "scenes: [";
    for (size_t i = 0; i < build_.size(); ++i) b << (i ? ", " : "") << build_[i];
    b << "]\n";
  }
  std::string dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
  std::vector<std::string> build_;
};

// Another program holding the store file: a child process opens it, runs
// `sql` (an exclusive lock, or the start of its own write) and holds on until
// release(), or by itself after `releaseAfterMs` (-1: only when released).
class StoreHolder {
 public:
  StoreHolder(const std::string& path, const std::string& sql, int releaseAfterMs = -1) {
    signal(SIGPIPE, SIG_IGN);  // a holder that let go on its own has closed its end
    int up[2], down[2];
    if (pipe(up) != 0 || pipe(down) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(up[0]);
      close(down[1]);
      sqlite3* db = nullptr;
      sqlite3_open(path.c_str(), &db);
      char ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
      (void)!write(up[1], &ok, 1);
      pollfd p{down[0], POLLIN, 0};
      poll(&p, 1, releaseAfterMs);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(up[1]);
    close(down[0]);
    release_ = down[1];
    char ok = 'n';
    (void)!read(up[0], &ok, 1);
    close(up[0]);
    holding_ = ok == 'y';
  }
  ~StoreHolder() { release(); }
  StoreHolder(const StoreHolder&) = delete;
  StoreHolder& operator=(const StoreHolder&) = delete;
  // The SQL ran: the file is held.
  bool holding() const { return holding_; }
  void release() {
    if (pid_ <= 0) return;
    char c = 'x';
    (void)!write(release_, &c, 1);
    close(release_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // Under an exclusive lock: nobody else may even read the file.
  static std::string exclusiveLock() {
    return "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT OR REPLACE INTO settings(key, value) VALUES('lockheld', 1);";
  }
  // In the middle of its own write: others may read, nobody else may write.
  static std::string writing() { return "BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings(key, value) VALUES('held', 1);"; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool holding_ = false;
};

// One launch of the game: headless devices, the store at `storePath`, a session on `contentDir`.
struct Launch {
  Launch(const std::string& contentDir, const std::string& storePath)
      : devices(contentDir, storePath, &log), system(devices.system) {
    session = std::make_unique<Session>(devices.platform(), contentDir);
  }
  ~Launch() { session.reset(); }
  World& world() { return session->world(); }

  KeptLog log;  // before the devices, which write to it
  platform::HeadlessDevices devices;
  platform::HeadlessSystem& system;
  std::unique_ptr<Session> session;
};

}  // namespace vesk::reliability
