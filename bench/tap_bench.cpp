// A tap on every hotspot of the flat, each on its own view (or close-up) after
// a frame there, through World::tap: hit test, binding and the operation.
// Each hotspot is tapped once per round on a fresh room of a returning player;
// per hotspot the median over the rounds counts. A hotspot covered by
// something else (its operation would not run) is a failure.
//   vesk_tap_bench [--rounds N] [--slowest K] [--only NAME]
// (--slowest K lists the K slowest hotspots; --only taps the hotspots whose names begin so, to profile them)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "platform/headless/headless_platform.h"
#include "room/moves_vesk.h"

namespace vesk {
namespace {

struct Quiet : platform::LogSink {
  void write(platform::LogLevel, const std::string&) override {}
};

struct Game {
  Quiet log;
  platform::HeadlessDevices devices{VESK_CONTENT_DIR, ":memory:", &log};
  std::unique_ptr<Session> session;
  Game() {
    session = std::make_unique<Session>(devices.platform(), VESK_CONTENT_DIR);
    start();
  }
  void start() {
    std::string err;
    if (!session->start("veskroom1", &err)) {
      std::fprintf(stderr, "%s\n", err.c_str());
      std::exit(1);
    }
    session->frame({});
  }
  // A returning player: the first-play windows were closed in an earlier game.
  void returning() {
    start();
    veskFlagManager::Instance()->flags[147] = true;
    veskFlagManager::Instance()->flags[148] = true;
    start();
  }
};

struct Spot {
  std::string name;
  int view = 0, item = 0, picture = 0;  // a view's hotspot, or a close-up's
};

std::vector<Spot> hotspots(World& w) {
  std::vector<Spot> out;
  w.forEachObject([&](GameObject* o) {
    if (!o->GetComponent<Button>()) return;
    Spot s{o->name()};
    int k = 0;
    if (std::sscanf(o->name().c_str(), "Hot%d_%d", &s.view, &k) == 2 ||
        std::sscanf(o->name().c_str(), "Hot_ITEM%d_%d_%d", &s.item, &s.picture, &k) == 3)
      out.push_back(s);
  });
  return out;
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * (v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
  using namespace vesk;
  int rounds = 7, slowest = 0;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--rounds" && i + 1 < argc) rounds = std::atoi(argv[++i]);
    else if (std::string(argv[i]) == "--slowest" && i + 1 < argc) slowest = std::atoi(argv[++i]);
    else if (std::string(argv[i]) == "--only" && i + 1 < argc) only = argv[++i];
  }
  auto game = std::make_unique<Game>();
  game->returning();
  std::vector<Spot> spots = hotspots(game->session->world());
  if (!only.empty()) std::erase_if(spots, [&](const Spot& s) { return s.name.rfind(only, 0) != 0; });
  std::map<std::string, std::vector<double>> times;
  std::vector<std::string> covered;
  for (int r = 0; r < rounds; ++r) {
    for (const Spot& s : spots) {
      Game& g = *game;
      g.returning();
      World& w = g.session->world();
      auto* m = w.FindObjectOfType<MovesVesk>();
      if (s.view) m->showView(s.view);
      else m->showCloseup(s.item, s.picture);
      g.session->frame({});
      GameObject* hot = w.findAny(s.name);
      Vec2 c[4];
      hot->corners(c);
      float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
      if (w.raycast(x, y) != hot) {
        if (r == 0) covered.push_back(s.name);
        continue;
      }
      auto t0 = std::chrono::steady_clock::now();
      w.tap(x, y);
      auto t1 = std::chrono::steady_clock::now();
      times[s.name].push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      // A tap that began a fade to another scene (an ending): the next hotspot gets a new game.
      FadeManager* fade = FadeManager::Instance();
      if (fade && fade->isFading) {
        game = std::make_unique<Game>();
        game->returning();
      }
    }
  }
  std::vector<double> medians;
  std::vector<std::pair<double, std::string>> ranked;
  std::string worstName;
  double worst = -1;
  for (auto& [name, v] : times) {
    std::sort(v.begin(), v.end());
    double med = v[v.size() / 2];
    medians.push_back(med);
    ranked.emplace_back(med, name);
    if (med > worst) worst = med, worstName = name;
  }
  std::sort(ranked.rbegin(), ranked.rend());
  double p50 = percentile(medians, 0.5), p90 = percentile(medians, 0.9);
  auto row = [](const char* label, const std::string& value, const char* goal, bool pass) {
    std::printf("%-44s %22s   goal %-22s %s\n", label, value.c_str(), goal, pass ? "PASS" : "FAIL");
  };
  char buf[96];
  std::snprintf(buf, sizeof buf, "%zu tapped, %zu covered", medians.size(), covered.size());
  row("taps: hotspots of the flat", buf, "every one reachable", covered.empty());
  for (const std::string& c : covered) std::printf("    covered: %s\n", c.c_str());
  std::snprintf(buf, sizeof buf, "%.1f us", p50);
  row("taps: p50 over the hotspots", buf, "-", true);
  std::snprintf(buf, sizeof buf, "%.1f us", p90);
  row("taps: p90 over the hotspots", buf, "<= 50 us", p90 <= 50);
  std::snprintf(buf, sizeof buf, "%.1f us (%s)", worst, worstName.c_str());
  row("taps: slowest hotspot", buf, "<= 100 us", worst <= 100);
  for (int i = 0; i < slowest && i < static_cast<int>(ranked.size()); ++i)
    std::printf("    %-20s %8.1f us\n", ranked[i].second.c_str(), ranked[i].first);
  std::printf("    each hotspot tapped once in each of %d rounds on a fresh room, after a frame on its view; median per hotspot\n",
              rounds);
  return covered.empty() && p90 <= 50 && worst <= 100 ? 0 : 1;
}
