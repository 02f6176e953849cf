// Save against a plain SQLite transaction, paired and alternated in one
// process, on files of the same folder:
//   game save:  the 256 game flags written into the settings store under
//               their keys, then the commit the save button makes;
//   plain:      one transaction of 256 upserts on a bare connection with the
//               same pragmas and the same table.
// Each round runs both, one after the other in turn, many times; printed
// are each round's medians and their ratio, the median ratio over the rounds
// with its spread, and the game save's p99.9 beside its median over every
// save of every round.
//   vesk_save_bench [ROUNDS [SAVES_PER_ROUND [FOLDER]]]
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/saved_records.h"
#include "platform/sqlite_store.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kP999GoalMs = 5.0;
constexpr double kRatioGoal = 1.3;

struct Quiet : vesk::platform::LogSink {
  void write(vesk::platform::LogLevel, const std::string& t) override { std::fprintf(stderr, "%s\n", t.c_str()); }
};

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

std::string fresh(const fs::path& dir, const char* name) {
  fs::path p = dir / name;
  for (const char* s : {"", "-wal", "-shm"}) fs::remove(p.string() + s);
  return p.string();
}

class Plain {
 public:
  explicit Plain(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, 300);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, &st_, nullptr);
  }
  ~Plain() {
    sqlite3_finalize(st_);
    sqlite3_close(db_);
  }
  bool save(int n) {
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (int i = 0; i < 256; ++i) {
      std::string k = vesk::gameFlagKey(i);
      sqlite3_bind_text(st_, 1, k.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st_, 2, (i + n) & 1);
      sqlite3_step(st_);
      sqlite3_reset(st_);
    }
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* st_ = nullptr;
};

bool gameSave(vesk::platform::SqliteStore& s, int n) {
  for (int i = 0; i < 256; ++i) s.set(vesk::gameFlagKey(i), (i + n) & 1);
  return s.commitNow();
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  int perRound = argc > 2 ? std::max(10, std::atoi(argv[2])) : 1500;
  fs::path dir = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path() / ("vesk-save-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  Quiet log;
  std::vector<double> allGame, ratios;
  int failed = 0;
  {
    vesk::platform::SqliteStore game(fresh(dir, "game.db"), &log);
    Plain plain(fresh(dir, "plain.db"));
    // Both files warm, both logs started.
    for (int n = 0; n < 50; ++n) failed += !gameSave(game, n) + !plain.save(n);
    std::printf("Save, paired with a plain transaction of 256 upserts (%d rounds of %d each, %s)\n", rounds, perRound,
                dir.c_str());
    std::printf("  %-6s %12s %12s %8s %12s %12s\n", "round", "game p50", "plain p50", "ratio", "game p99.9", "game max");
    for (int r = 0; r < rounds; ++r) {
      std::vector<double> g, p;
      g.reserve(perRound);
      p.reserve(perRound);
      for (int n = 0; n < perRound; ++n) {
        bool gameFirst = (n + r) % 2 == 0;  // each goes first half the time
        for (int which = 0; which < 2; ++which) {
          bool isGame = (which == 0) == gameFirst;
          auto t0 = Clock::now();
          bool ok = isGame ? gameSave(game, n) : plain.save(n);
          double t = ms(Clock::now() - t0);
          failed += !ok;
          (isGame ? g : p).push_back(t);
        }
      }
      double gm = quantile(g, 0.5), pm = quantile(p, 0.5);
      ratios.push_back(gm / pm);
      std::printf("  %-6d %9.3f ms %9.3f ms %7.2fx %9.3f ms %9.3f ms\n", r + 1, gm, pm, gm / pm, quantile(g, 0.999),
                  *std::max_element(g.begin(), g.end()));
      allGame.insert(allGame.end(), g.begin(), g.end());
    }
  }
  fs::remove_all(dir);
  double ratio = quantile(ratios, 0.5);
  double lo = *std::min_element(ratios.begin(), ratios.end()), hi = *std::max_element(ratios.begin(), ratios.end());
  double p50 = quantile(allGame, 0.5), p999 = quantile(allGame, 0.999);
  bool ratioOk = ratio <= kRatioGoal, tailOk = p999 <= kP999GoalMs && failed == 0;
  std::printf("%-44s %8.3f ms   p99.9 %.3f ms   goal p99.9 <= %.0f ms   %s\n", "Save (every round)", p50, p999, kP999GoalMs,
              tailOk ? "PASS" : "FAIL");
  std::printf("%-44s %8.2f x    spread %.2f..%.2f   goal <= %.1f x        %s\n", "Save against the plain transaction (median)",
              ratio, lo, hi, kRatioGoal, ratioOk ? "PASS" : "FAIL");
  if (failed) std::printf("  %d saves did not reach the disk\n", failed);
  return ratioOk && tailOk ? 0 : 1;
}
