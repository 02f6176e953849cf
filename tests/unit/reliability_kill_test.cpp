// A save must land whole or not at all, whenever the game dies. A child
// process launches the game on a store file, restores the flags the way the
// game does (loadGameFlags), and saves over and over: each save writes all
// 256 flags in a pattern made from a counter (the counter in flags 0..31,
// the rest a scramble of it), committed as one frame's transaction. After
// every commit it tells the parent the counter on a pipe. The parent kills
// it with SIGKILL at a random moment, then launches the game on the same
// file itself: the flags must be exactly one whole save, the last reported
// one or the one that was being written, and the next child continues from it.
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/flag_stores.h"
#include "platform/sdl/offscreen_graphics.h"
#include "core/saved_records.h"
#include "tests/unit/reliability_support.h"

namespace vesk::reliability {
namespace {

using Flags = std::array<bool, flag::kGameFlagCount>;

uint64_t scramble(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Counter 0 is "no save yet": every flag clear.
Flags pattern(uint32_t counter) {
  Flags f{};
  if (counter == 0) return f;
  for (int i = 0; i < 32; ++i) f[i] = (counter >> i) & 1;
  for (int i = 32; i < flag::kGameFlagCount; ++i) f[i] = scramble(uint64_t(counter) * 256 + i) & 1;
  return f;
}

// The counter a set of flags is the whole save of, or -1 for a mix.
int64_t wholeSave(const Flags& f) {
  uint32_t c = 0;
  for (int i = 0; i < 32; ++i) c |= uint32_t(f[i]) << i;
  return pattern(c) == f ? int64_t(c) : -1;
}

// Launches the game on the store and returns the restored flags.
Flags restore(const std::string& content, const std::string& store, KeptLog* logOut = nullptr) {
  Launch l(content, store);
  std::string err;
  if (!l.session->start("", &err)) ADD_FAILURE() << err;
  loadGameFlags();
  veskFlagManager* fm = veskFlagManager::Instance();
  Flags f = fm ? fm->flags : Flags{};
  if (logOut) *logOut = l.log;
  return f;
}

// One kill: a child runs `work`, which reports each step it finishes as a
// number on the pipe it is given, and gets SIGKILL at a random moment: seven
// times in eight after its first report plus 0-20 ms, otherwise anywhere from
// its start (in the middle of its launch). What it reported before it died is
// read afterwards.
struct Killed {
  bool byTheKill = false;  // it died of the SIGKILL, not by itself
  int status = 0;
  bool reported = false;  // it reported at least once
  uint32_t last = 0;      // its last report
};

Killed killAtRandom(std::mt19937& rng, const std::function<void(int reportFd)>& work) {
  Killed r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    close(fds[0]);
    work(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  uint32_t v = 0;
  if (rng() % 8 != 0 && read(fds[0], &v, sizeof v) == sizeof v) r.reported = true, r.last = v;
  std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
  kill(pid, SIGKILL);
  waitpid(pid, &r.status, 0);
  r.byTheKill = WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGKILL;
  while (read(fds[0], &v, sizeof v) == sizeof v) r.reported = true, r.last = v;
  close(fds[0]);
  return r;
}

[[noreturn]] void saverChild(const std::string& content, const std::string& store, int reportFd) {
  Launch l(content, store);
  l.log.keep = false;
  std::string err;
  if (!l.session->start("", &err)) _exit(3);
  loadGameFlags();
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) _exit(4);
  int64_t c = wholeSave(fm->flags);
  if (c < 0) _exit(5);  // the parent checks this too; a mix must never be continued from
  uint32_t counter = uint32_t(c);
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    ++counter;
    fm->flags = pattern(counter);
    saveGameFlags();
    l.session->frame({});  // the frame's writes are committed at its end
    if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(6);
  }
  _exit(7);  // never killed: the parent failed to keep up
}

TEST(ReliabilityKill, EveryKillLeavesOneWholeSaveAndTheNextLaunchContinues) {
  TempDir tmp("kill");
  MiniContent content(tmp.path() / "content");
  content.scene("save");
  const std::string store = tmp.file("settings.db");

  const int kills = int(envOr("VESK_KILLS", 200));
  if (kills == 0) return;  // not a count: the test has failed, naming the variable
  std::mt19937 rng(20240611);
  uint32_t lastSeen = 0;   // the save the previous launch restored
  int killedWhileSaving = 0, savesSeen = 0;
  for (int k = 0; k < kills; ++k) {
    Killed run = killAtRandom(rng, [&](int reportFd) { saverChild(content.dir(), store, reportFd); });
    ASSERT_TRUE(run.byTheKill) << "kill " << k << ": the saver ended by itself, status " << run.status;
    uint32_t reported = run.reported ? run.last : lastSeen;
    if (run.reported) ++killedWhileSaving;

    KeptLog log;
    Flags f = restore(content.dir(), store, &log);
    int64_t got = wholeSave(f);
    ASSERT_GE(got, 0) << "kill " << k << ": the store holds a mix of two saves";
    // Each launch starts from the previous save, so the counter only grows: the save
    // reported last, or the one being committed when the kill came.
    ASSERT_TRUE(uint32_t(got) == reported || uint32_t(got) == reported + 1)
        << "kill " << k << ": restored save " << got << ", last reported " << reported;
    ASSERT_GE(uint32_t(got), lastSeen) << "kill " << k << ": a later launch went back to an older save";
    for (auto& line : log.lines) ASSERT_EQ(line.find("settings store"), std::string::npos) << line;
    if (uint32_t(got) > lastSeen) ++savesSeen;
    lastSeen = uint32_t(got);
  }
  // Most kills must have hit the save loop, or the test tried nothing.
  EXPECT_GT(killedWhileSaving, kills / 2);
  EXPECT_GT(savesSeen, kills / 2);
  RecordProperty("kills", kills);
  RecordProperty("last_save", int(lastSeen));
  std::printf("[ kill ] %d kills, %d while saving, last save %u\n", kills, killedWhileSaving, lastSeen);
}


// The share picture, captured over and over by a child killed at a random
// moment: the file is never a cut PNG. It is either not there yet or one
// whole picture of the screen, and the pieces of the write a kill cut short
// are gone after the next capture.
[[noreturn]] void captureChild(const std::string& cache, int reportFd) {
  platform::StderrLog log;
  platform::sdl::OffscreenOptions o;
  o.width = 540, o.height = 960;
  platform::sdl::OffscreenGraphics g(cache, nullptr, &log, o);
  if (!g.ready()) _exit(3);
  const std::string path = cache + "/shared img.png";
  for (uint32_t n = 1;; ++n) {
    // A picture that differs every time (and does not compress to nothing).
    platform::DrawList list;
    for (int band = 0; band < 64; ++band) {
      platform::DrawItem& d = list.add();
      uint8_t r = uint8_t(scramble(n * 64 + band)), gg = uint8_t(band * 4), b = uint8_t(n);
      float y0 = band * 30.0f, y1 = y0 + 30.0f;
      for (auto [x, y] : {std::pair{0.0f, y0}, {1080.0f, y0}, {1080.0f, y1}, {0.0f, y1}})
        d.vertices.push_back({x, y, Rgba8{r, gg, b, 255}, 0, 0});
    }
    list.end();
    g.present(list);
    int w = 0, h = 0;
    if (!g.capturePng(path, &w, &h)) _exit(4);
    if (write(reportFd, &n, sizeof n) != sizeof n) _exit(6);
  }
}

TEST(ReliabilityKill, AKillDuringAShareNeverLeavesACutPicture) {
  TempDir tmp("kill-share");
  const std::string cache = tmp.path().string();
  const std::string path = cache + "/shared img.png";
  const long asked = envOr("VESK_KILLS", 200);
  if (asked == 0) return;  // not a count: the test has failed, naming the variable
  const int kills = int(std::max(1L, asked / 4));
  std::mt19937 rng(20261223);
  int whole = 0;
  for (int k = 0; k < kills; ++k) {
    Killed run = killAtRandom(rng, [&](int reportFd) { captureChild(cache, reportFd); });
    ASSERT_TRUE(run.byTheKill) << "kill " << k << ": status " << run.status;
    if (!std::filesystem::exists(path)) continue;  // killed before its first capture
    std::ifstream f(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    ASSERT_GE(bytes.size(), 45u) << "kill " << k << ": a cut share picture of " << bytes.size() << " bytes";
    ASSERT_EQ(bytes.compare(bytes.size() - 8, 4, "IEND"), 0) << "kill " << k << ": the picture does not end";
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* s = IMG_LoadTyped_RW(rw, 1, "PNG");
    ASSERT_NE(s, nullptr) << "kill " << k << ": the share picture does not decode: " << IMG_GetError();
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_FreeSurface(s);
    ++whole;
  }
  // Beside the share picture there is at most the piece the last kill cut short.
  int others = 0;
  for (auto& e : std::filesystem::directory_iterator(cache))
    if (e.path() != path) ++others;
  EXPECT_LE(others, 1);
  std::printf("[ kill ] %d kills during a share, the picture whole after %d\n", kills, whole);
}

// The number of kills comes from VESK_KILLS; a value that is not a count
// fails the test, naming the variable, instead of running some other number
// of kills ("3x" once ran 3, "lots" none at all).
TEST(ReliabilityKill, AKillCountThatIsNotACountFailsNamingTheVariable) {
  const char* before = std::getenv("VESK_KILLS");
  const std::string kept = before ? before : "";
  for (const char* bad : {"3x", "lots", "0", "-5", "1e3", " 7", "99999999999"}) {
    SCOPED_TRACE(bad);
    ::setenv("VESK_KILLS", bad, 1);
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(envOr("VESK_KILLS", 200), 0), "VESK_KILLS: ");
  }
  ::setenv("VESK_KILLS", "12", 1);
  EXPECT_EQ(envOr("VESK_KILLS", 200), 12);
  ::unsetenv("VESK_KILLS");
  EXPECT_EQ(envOr("VESK_KILLS", 200), 200);
  if (before) ::setenv("VESK_KILLS", kept.c_str(), 1);
}

}  // namespace
}  // namespace vesk::reliability
