// In-process figures: saving and loading, single-instance access, the logic
// of one room frame and loading the room scene (the taps have their own bench,
// tap_bench.cpp).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "app/session.h"
#include "core/flag_stores.h"
#include "core/saved_records.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "platform/headless/headless_platform.h"
#include "platform/sqlite_store.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// A headless game on the built content, in the room scene.
struct Game {
  explicit Game(const std::string& storePath = ":memory:") : devices(VESK_CONTENT_DIR, storePath, &log) {
    session = std::make_unique<Session>(devices.platform(), VESK_CONTENT_DIR);
    std::string err;
    if (!session->start("veskroom1", &err)) throw std::runtime_error(err);
    session->frame({});
  }
  struct Quiet : platform::LogSink {
    void write(platform::LogLevel, const std::string&) override {}
  } log;  // before the devices, which write to it
  platform::HeadlessDevices devices;
  std::unique_ptr<Session> session;
};

std::string tempStore(const char* name) {
  fs::path p = fs::temp_directory_path() / (std::string("vesk-bench-") + name + ".db");
  for (const char* s : {"", "-wal", "-shm"}) fs::remove(p.string() + s);
  return p.string();
}

// Save: 256 writes and their commit, on a store file of this disk.
void BM_Save(benchmark::State& state) {
  Game g(tempStore("save"));
  int n = 0;
  for (auto _ : state) {
    veskFlagManager::Instance()->flags[n++ % 256] ^= true;
    saveGameFlags();
    g.devices.store.commit();
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Load(benchmark::State& state) {
  Game g(tempStore("load"));
  saveGameFlags();
  g.devices.store.commit();
  for (auto _ : state) {
    loadGameFlags();
    benchmark::DoNotOptimize(veskFlagManager::Instance()->flags[7]);
  }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// The floor for saving: a plain SQLite transaction of 256 upserts.
void BM_PlainSqlite256(benchmark::State& state) {
  std::string path = tempStore("plain");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
               "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
                     "excluded.value",
                     -1, &st, nullptr);
  int n = 0;
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (int i = 0; i < 256; ++i) {
      std::string k = gameFlagKey(i);
      sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(st, 2, (i + n) & 1);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    ++n;
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}
BENCHMARK(BM_PlainSqlite256)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// After the first lookup an access is a liveness check and a return.
void BM_SingleInstanceAccess(benchmark::State& state) {
  Game g;
  veskFlagManager::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(veskFlagManager::Instance());
}
BENCHMARK(BM_SingleInstanceAccess);

// The logic of one room frame: per-frame steps, delayed calls, sequences, tweens, the draw list (no rasterising).
void BM_RoomFrameLogic(benchmark::State& state) {
  Game g;
  for (auto _ : state) g.session->frame({});
}
BENCHMARK(BM_RoomFrameLogic)->Unit(benchmark::kMicrosecond);

// The room scene loaded again, its files already read once (back from the
// title, or a continued game after the endings): objects, fields, wake-up.
void BM_RoomSceneLoad(benchmark::State& state) {
  Game g;
  std::string err;
  for (auto _ : state)
    if (!g.session->world().loadSceneNow("veskroom1", &err)) state.SkipWithError(err.c_str());
}
BENCHMARK(BM_RoomSceneLoad)->Unit(benchmark::kMillisecond);

// The room scene loaded for the first time in a session: its files read and
// parsed as well.
void BM_RoomSceneFirstLoad(benchmark::State& state) {
  Game g;
  std::string err;
  for (auto _ : state) {
    state.PauseTiming();
    auto fresh = std::make_unique<Session>(g.devices.platform(), VESK_CONTENT_DIR);
    state.ResumeTiming();
    if (!fresh->world().loadSceneNow("veskroom1", &err)) state.SkipWithError(err.c_str());
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RoomSceneFirstLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();
