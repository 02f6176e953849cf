// The monkey: a player who taps everything as fast as possible. Each seed
// plays the built game (every scene of the build) for VESK_MONKEY_FRAMES
// frames (100000 by default, 20000 in the sanitizer build), one test for each
// of the seeds VESK_MONKEY_SEEDS lists ("1-50", "3,7,100-120"; 1 to 5 by
// default): taps anywhere on the canvas and on random
// active buttons, back keys, trips to the background, network changes,
// odd frame times, and now and then a jump straight into a random scene of
// the build. After every frame:
//   - at most one selection flag (11..20) is set;
//   - no flag outside the catalogued indices of core/flags.h has changed
//     (the spare flags stay false);
// and every few thousand frames the store file opens on a second connection
// and every saved flag reads 0 or 1. A failure prints the seed, the frame
// and the last actions, so the run can be repeated.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <sstream>

#include "app/numbers.h"
#include "core/flag_stores.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "core/rules.h"
#include "tests/unit/reliability_support.h"

namespace vesk::reliability {
namespace {

// Every flag the flat's data names (so a flag added there is allowed at once),
// less the spare flags that no operation sets.
std::set<int> catalogued() {
  std::set<int> s;
  for (auto& [name, n] : rules::book().flags()) s.insert(n);
  s.erase(rules::book().flag("spare_lrbox3"));
  s.erase(rules::book().flag("spare_lrbox2"));
  return s;
}

// Where the monkey is, for a crash report.
volatile sig_atomic_t g_seed = -1;
volatile sig_atomic_t g_frame = -1;
void onFatal(int sig) {
  char buf[128];
  int n = std::snprintf(buf, sizeof buf, "\nmonkey died: seed %d frame %d signal %d\n", int(g_seed), int(g_frame), sig);
  if (n > 0) (void)!write(2, buf, size_t(n));
  signal(sig, SIG_DFL);
  raise(sig);
}

// The seeds to play: VESK_MONKEY_SEEDS as numbers and ranges ("1-50",
// "3,7,100-120"), else 1 to 5. A value that cannot be read gives the one
// seed 0, whose test fails saying why.
std::vector<int> seeds() {
  const char* v = std::getenv("VESK_MONKEY_SEEDS");
  if (!v || !*v) return {1, 2, 3, 4, 5};
  std::vector<int> out;
  std::string list = v;
  for (size_t start = 0; start <= list.size();) {
    size_t comma = std::min(list.find(',', start), list.size());
    std::string part = list.substr(start, comma - start);
    size_t dash = part.find('-', 1);
    long long first = 0, last = 0;
    std::string why;
    bool ok = readWhole(part.substr(0, dash), 1, 2147483647, &first, &why) &&
              (dash == std::string::npos ? (last = first, true)
                                         : readWhole(part.substr(dash + 1), first, first + 9999, &last, &why));
    if (!ok || out.size() + size_t(last - first + 1) > 10000) return {0};
    for (long long seed = first; seed <= last; ++seed) out.push_back(int(seed));
    start = comma + 1;
  }
  return out;
}

// What the store file says on a second connection: "" when every flag reads 0 or 1.
std::string storeProblem(const std::string& path) {
  sqlite3* db = nullptr;
  std::string problem;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problem = std::string("cannot open: ") + sqlite3_errmsg(db);
  } else {
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings WHERE key LIKE 'veskflag%'", -1, &st, nullptr) !=
        SQLITE_OK) {
      problem = std::string("cannot read: ") + sqlite3_errmsg(db);
    } else {
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        long long v = sqlite3_column_int64(st, 1);
        if (v != 0 && v != 1)
          problem = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + " = " + std::to_string(v);
      }
      if (rc != SQLITE_DONE) problem = std::string("read stopped: ") + sqlite3_errmsg(db);
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return problem;
}

// Under the sanitizers a frame costs about ten times as much: a shorter run by default there.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultFrames = 20000;
#else
constexpr long kDefaultFrames = 100000;
#endif

class Monkey : public ::testing::TestWithParam<int> {};

TEST_P(Monkey, TapsKeysPausesAndNetworkChangesKeepTheFlagsSound) {
  const int seed = GetParam();
  ASSERT_GT(seed, 0) << "VESK_MONKEY_SEEDS=" << std::getenv("VESK_MONKEY_SEEDS")
                     << " is not a list of seeds and ranges (for example 1-50 or 3,7,100-120; at most 10000 seeds)";
  const long frames = envOr("VESK_MONKEY_FRAMES", kDefaultFrames);
  const std::set<int> allowed = catalogued();
  ASSERT_GT(allowed.size(), 40u) << "core/flags.h could not be read";

  TempDir tmp("monkey" + std::to_string(seed));
  const std::string storePath = tmp.file("settings.db");
  Launch game(VESK_CONTENT_DIR, storePath);
  game.log.keep = false;
  std::vector<std::string> build;
  std::vector<ContentError> errs;
  ASSERT_TRUE(game.session->scenes().readBuild(&build, &errs));
  std::string err;
  ASSERT_TRUE(game.session->start("", &err)) << err;

  g_seed = seed;
  struct sigaction sa {};
  sa.sa_handler = onFatal;
  sa.sa_flags = SA_RESETHAND;
  struct sigaction oldSegv, oldAbrt;
  sigaction(SIGSEGV, &sa, &oldSegv);
  sigaction(SIGABRT, &sa, &oldAbrt);

  std::mt19937 rng{static_cast<uint32_t>(seed)};
  auto chance = [&](int perMille) { return int(rng() % 1000) < perMille; };
  const float frameTimes[] = {1.0f / 60, 1.0f / 60, 1.0f / 30, 1.0f / 120, 0.25f, 1.5f, 0.0005f};
  std::deque<std::string> recent;  // the last actions, for the report
  auto did = [&](long f, const std::string& what) {
    recent.push_back(std::to_string(f) + " " + game.world().currentScene() + ": " + what);
    if (recent.size() > 40) recent.pop_front();
  };
  auto report = [&](long f) {
    std::string r = "seed " + std::to_string(seed) + " frame " + std::to_string(f) + "; last actions:\n";
    for (auto& a : recent) r += "  " + a + "\n";
    return r;
  };
  std::set<std::string> visited;
  long taps = 0, buttonTaps = 0;
  bool background = false;
  const long tour = std::max(1L, frames / long(3 * build.size()));  // each scene at least three times

  for (long f = 0; f < frames; ++f) {
    g_frame = int(f);
    World& w = game.world();
    w.setDeltaTime(frameTimes[rng() % (sizeof frameTimes / sizeof frameTimes[0])]);
    std::vector<platform::InputEvent> ev;
    using T = platform::InputEvent::Type;
    if (background) {
      // An app in the background gets no taps; it comes back after a few frames.
      if (chance(300)) {
        ev.push_back({T::Resume});
        background = false;
        did(f, "foreground");
      }
    } else if (chance(150)) {
      float x = float(rng() % 1080), y = float(rng() % 1920);
      ev.push_back({T::PointerDown, x, y, 1});
      if (!chance(100)) ev.push_back({T::PointerUp, x, y, 1});  // some presses are released a frame later
      did(f, "tap " + std::to_string(int(x)) + " " + std::to_string(int(y)));
      ++taps;
    } else if (chance(200)) {
      std::vector<GameObject*> buttons;
      w.forEachObject([&](GameObject* o) {
        if (auto* b = o->GetComponent<Button>(); b && b->enabled() && b->interactable() && o->activeInHierarchy())
          buttons.push_back(o);
      });
      if (!buttons.empty()) {
        GameObject* o = buttons[rng() % buttons.size()];
        Vec2 c[4];
        o->corners(c);
        float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
        ev.push_back({T::PointerDown, x, y, 1});
        ev.push_back({T::PointerUp, x, y, 1});
        did(f, "press " + o->path());
        ++buttonTaps;
      }
    } else if (chance(20)) {
      ev.push_back({T::PointerUp, float(rng() % 1080), float(rng() % 1920), 1});  // a release without a press
      did(f, "stray release");
    } else if (chance(30)) {
      ev.push_back({T::Back});
      did(f, "back key");
    } else if (chance(15)) {
      ev.push_back({T::Pause});
      background = true;
      did(f, "background");
    } else if (chance(15)) {
      game.system.online = !game.system.online;
      did(f, game.system.online ? "online" : "offline");
    } else if (f % tour == tour - 1 || chance(2)) {
      // A tour of the build in order, and random jumps besides.
      const std::string& s = f % tour == tour - 1 ? build[(f / tour) % build.size()] : build[rng() % build.size()];
      did(f, "jump to " + s);
      ASSERT_TRUE(w.loadSceneNow(s, &err)) << report(f) << err;
    }
    game.session->frame(ev);
    visited.insert(game.world().currentScene());

    veskFlagManager* fm = veskFlagManager::Instance();
    ASSERT_NE(fm, nullptr) << report(f) << "the game-flag store is gone";
    int selected = 0;
    for (int i = flag::kFirstSelection; i <= flag::kLastSelection; ++i) selected += fm->flags[i];
    ASSERT_LE(selected, 1) << report(f) << selected << " selection flags are set";
    for (int i = 0; i < flag::kGameFlagCount; ++i)
      if (fm->flags[i] && !allowed.count(i)) FAIL() << report(f) << "flag " << i << " is not catalogued but was set";
    if (f % 5000 == 4999) {
      std::string problem = storeProblem(storePath);
      ASSERT_EQ(problem, "") << report(f);
    }
  }
  sigaction(SIGSEGV, &oldSegv, nullptr);
  sigaction(SIGABRT, &oldAbrt, nullptr);
  g_seed = -1;
  g_frame = -1;
  for (auto& s : build) EXPECT_TRUE(visited.count(s)) << "the monkey never reached " << s;
  std::printf("[ monkey ] seed %d: %ld frames, %ld taps, %ld button presses, %zu scenes\n", seed, frames, taps,
              buttonTaps, visited.size());
  RecordProperty("frames", int(frames));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::ValuesIn(seeds()));

}  // namespace
}  // namespace vesk::reliability
