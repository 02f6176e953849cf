// Start-up and exit on the player's path: the game is started as the player
// starts it (the window, the probe of the GL driver, the store), and timed
// from exec to its first presented frame; it is then closed as the window's
// close button closes it (SDL turns SIGTERM into the same quit event) and
// timed to the end of the process. First launches (no store yet) and returning
// players (consent given, a saved game) alternate, round by round.
//   vesk_start_bench VESK CONTENT_DIR [--rounds N]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

long long nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
  double firstFrameMs = -1, exitMs = -1;
  bool clean = false;
};

struct Quiet : vesk::platform::LogSink {
  void write(vesk::platform::LogLevel, const std::string&) override {}
};

// The keys a returning player's store holds, and what they must still hold after the game has gone.
const std::vector<std::pair<std::string, int>> kSaved = {
    {"gd000", 1}, {"gd001", 1}, {"veskflag021", 1}, {"veskflag147", 1}, {"veskflag148", 1}};

void prepareReturning(const std::string& path) {
  Quiet q;
  vesk::platform::SqliteStore s(path, &q);
  for (auto& [k, v] : kSaved) s.set(k, v);
  s.commit();
}

bool storeIntact(const std::string& path, bool returning) {
  Quiet q;
  vesk::platform::SqliteStore s(path, &q);
  if (!returning) return true;
  for (auto& [k, v] : kSaved)
    if (s.get(k) != v) return false;
  return true;
}

Run launch(const std::string& vesk, const std::string& content, const std::string& store) {
  Run r;
  int out[2];
  if (pipe(out) != 0) return r;
  long long t0 = nowNs();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, 2);
    close(out[0]);
    close(out[1]);
    execl(vesk.c_str(), vesk.c_str(), "--store", store.c_str(), "--content", content.c_str(), "--report-first-frame",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* f = fdopen(out[0], "r");
  char line[256];
  while (f && std::fgets(line, sizeof line, f)) {
    long long at = 0;
    if (std::sscanf(line, "first frame at %lld", &at) == 1) {
      r.firstFrameMs = (at - t0) / 1e6;
      break;
    }
  }
  // The player looks at it for a moment, then closes the window.
  usleep(400000);
  long long closeAt = nowNs();
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  r.exitMs = (nowNs() - closeAt) / 1e6;
  r.clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (f) std::fclose(f);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vesk_start_bench VESK CONTENT_DIR [--rounds N]\n");
    return 2;
  }
  std::string vesk = argv[1], content = argv[2];
  int rounds = 7;
  for (int i = 3; i < argc; ++i)
    if (std::string(argv[i]) == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
  fs::path dir = fs::temp_directory_path() / ("vesk-start-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::vector<double> first[2], exits[2];
  bool allClean = true, allKept = true;
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < 2; ++k) {
      bool returning = (k + r) % 2 == 1;  // alternate which kind goes first
      std::string store = (dir / ("store-" + std::to_string(r) + "-" + std::to_string(returning) + ".db")).string();
      // A returning player has played here before: the first run's notes are in place.
      if (returning) {
        launch(vesk, content, store);
        usleep(300000);  // the first run's display probe has answered
        prepareReturning(store);
      }
      Run run = launch(vesk, content, store);
      if (run.firstFrameMs < 0 || !run.clean) allClean = false;
      if (!storeIntact(store, returning)) allKept = false;
      first[returning].push_back(run.firstFrameMs);
      exits[returning].push_back(run.exitMs);
    }
  }
  fs::remove_all(dir);
  auto row = [](const std::string& label, double v, const std::vector<double>& all, const char* goal, double limit) {
    bool pass = v >= 0 && v <= limit;
    char value[64];
    std::snprintf(value, sizeof value, "%.1f ms", v);
    std::printf("%-44s %22s   goal %-22s %s\n", label.c_str(), value, goal, pass ? "PASS" : "FAIL");
    auto [lo, hi] = std::minmax_element(all.begin(), all.end());
    std::printf("    median of %zu; spread %.1f .. %.1f ms\n", all.size(), *lo, *hi);
    return pass;
  };
  bool ok = true;
  ok &= row("start: exec to first presented frame, first launch", median(first[0]), first[0], "<= 150 ms", 150);
  ok &= row("start: exec to first presented frame, returning", median(first[1]), first[1], "<= 150 ms", 150);
  ok &= row("exit: window closed to process gone, first launch", median(exits[0]), exits[0], "<= 30 ms", 30);
  ok &= row("exit: window closed to process gone, returning", median(exits[1]), exits[1], "<= 30 ms", 30);
  std::printf("%-44s %22s   goal %-22s %s\n", "exit: clean, store intact", allClean && allKept ? "yes" : "no",
              "every run", allClean && allKept ? "PASS" : "FAIL");
  return ok && allClean && allKept ? 0 : 1;
}
