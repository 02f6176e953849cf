// Frames as the player meets them, in the game's own window, each paired with
// the floor of that window: a bare loop drawing one picture of the window's
// size through the same renderer, alternated round by round in this process.
//   vesk_frame_bench [--rounds N] [--frames N] [--only STATE]   frame states against the bare loop
//   vesk_frame_bench --tour                                     every scene, window and view twice: memory
// The window is made exactly as the game makes it (same hints, the same
// probe of the GL driver, the same renderer); CPU time is this thread's.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/session.h"
#include "app/window_game.h"
#include "core/flag_stores.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "platform/resources.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sqlite_store.h"
#include "room/moves_vesk.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double statusMb(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  std::string k = std::string(key) + ":";
  while (std::getline(f, line))
    if (line.rfind(k, 0) == 0) return std::atof(line.c_str() + k.size()) / 1024.0;
  return 0;
}

struct QuietLog : platform::LogSink {
  void write(platform::LogLevel level, const std::string& text) override {
    if (level == platform::LogLevel::Error) std::fprintf(stderr, "vesk: %s\n", text.c_str());
  }
};

// The game in its window, driven as the desktop loop drives it.
struct BenchGame {
  QuietLog log;
  platform::Resources res{VESK_FLAG_DIR};
  std::unique_ptr<platform::sdl::DesktopWindow> window;
  std::unique_ptr<platform::SqliteStore> store;
  std::unique_ptr<Session> session;
  std::vector<platform::InputEvent> events;

  explicit BenchGame(const std::string& storePath) {
    platform::sdl::DesktopOptions o;
    o.contentDir = VESK_CONTENT_DIR;
    o.resolver = [this](const std::string& n) { return res.path(n); };
    o.log = &log;
    o.displayNotePath = storePath + "-display";  // as the game keeps it beside its store
    window = std::make_unique<platform::sdl::DesktopWindow>(o);
    if (!window->ok()) {
      std::fprintf(stderr, "no window: %s\n", window->error().c_str());
      std::exit(1);
    }
    store = std::make_unique<platform::SqliteStore>(storePath, &log);
    platform::Platform p{&window->graphics(), &window->audio(), &window->system(), store.get(), &window->input(), &log};
    session = std::make_unique<Session>(p, VESK_CONTENT_DIR);
    session->world().setDeltaTime(1.0f / 60);
  }
  ~BenchGame() {
    session.reset();
    store.reset();
    window.reset();
  }
  World& world() { return session->world(); }

  // One frame of the desktop loop: input, the game's frame (logic, drawing, present), sound warm-up.
  void frame(const World::InputHook& hook = {}) {
    events.clear();
    window->input().poll(events);
    session->frame(events, hook);
    window->audio().warmUp();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void start(const std::string& scene) {
    std::string err;
    if (!world().loadSceneNow(scene, &err)) {
      std::fprintf(stderr, "scene %s: %s\n", scene.c_str(), err.c_str());
      std::exit(1);
    }
    frame();
  }
  void flag(int n, bool on) {
    if (veskFlagManager* f = veskFlagManager::Instance()) f->flags[n] = on;
  }
  void consent(int n, bool on) {
    if (GdManager* g = GdManager::Instance()) g->flags[n] = on;
  }
  // A component's operation by name, inside the input phase of a frame (as a bound button calls it).
  void call(const std::string& type, const std::string& op) {
    const TypeInfo* t = TypeRegistry::global().find(type);
    const OpInfo* o = t ? t->findOp(op) : nullptr;
    if (!o) {
      std::fprintf(stderr, "no operation %s.%s\n", type.c_str(), op.c_str());
      std::exit(1);
    }
    World& w = world();
    frame([&w, t, o] {
      Component* c = w.findComponent(t, true);
      if (!c) c = w.findComponent(t, false);
      if (c) o->call(*c, OpArg{});
    });
  }
  Vec2 centre(GameObject* o) {
    Vec2 c[4];
    o->corners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // A tap on an object, in a frame of its own, as the player's finger gives it.
  void press(const std::string& path) {
    GameObject* o = path.find('/') != std::string::npos ? world().findPath(path) : world().findAny(path);
    if (!o) {
      std::fprintf(stderr, "no object %s\n", path.c_str());
      std::exit(1);
    }
    Vec2 p = centre(o);
    tapFrame(p.x, p.y);
  }
  void tapFrame(float x, float y) {
    std::vector<platform::InputEvent> tap{{platform::InputEvent::Type::PointerDown, x, y, 1},
                                          {platform::InputEvent::Type::PointerUp, x, y, 1}};
    events.clear();
    window->input().poll(events);
    events.insert(events.end(), tap.begin(), tap.end());
    session->frame(events);
    window->audio().warmUp();
  }
  // A returning player in the room: the first-play windows were closed in an earlier game.
  void returningRoom() {
    start("veskroom1");
    flag(147, true);
    flag(148, true);
    start("veskroom1");
    frames(30);
  }
};

// The floor: one picture of the window's size, drawn through the game's renderer and presented.
struct BareLoop {
  SDL_Renderer* renderer;
  SDL_Texture* picture = nullptr;
  explicit BareLoop(SDL_Renderer* r) : renderer(r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* s = IMG_Load((std::string(VESK_CONTENT_DIR) + "/art/views/stage001.png").c_str());
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* fit = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (argb && fit) SDL_SoftStretchLinear(argb, nullptr, fit, nullptr);
    picture = fit ? SDL_CreateTextureFromSurface(r, fit) : nullptr;
    if (picture) SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    if (s) SDL_FreeSurface(s);
    if (argb) SDL_FreeSurface(argb);
    if (fit) SDL_FreeSurface(fit);
    if (!picture) {
      std::fprintf(stderr, "bare loop: no picture: %s\n", SDL_GetError());
      std::exit(1);
    }
  }
  ~BareLoop() { SDL_DestroyTexture(picture); }
  void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
};

// A frame state: how to reach it, then what one measured frame does there.
struct State {
  const char* name;
  std::function<void(BenchGame&)> setup;
};

// The hotspots of the room views whose operation shows another view directly.
struct Hop {
  std::string hotspot;
  int from, to;
};

std::vector<Hop> viewHops(World& w) {
  std::vector<Hop> hops;
  w.forEachObject([&](GameObject* o) {
    int from = 0, hot = 0;
    if (std::sscanf(o->name().c_str(), "Hot%d_%d", &from, &hot) != 2) return;
    auto* b = o->GetComponent<Button>();
    if (!b) return;
    for (const Binding& bind : b->onClick) {
      int to = 0;
      if (bind.op && std::sscanf(bind.op->name.c_str(), "STAGE%d", &to) == 1 && to != from)
        hops.push_back({o->name(), from, to});
    }
  });
  return hops;
}

// A walk through the flat as a player takes it: from view 1, always along a
// hotspot, to the least visited neighbour.
std::vector<Hop> route(World& w, int steps) {
  std::vector<Hop> hops = viewHops(w);
  std::map<int, int> visits;
  std::vector<Hop> out;
  int at = 1;
  for (int i = 0; i < steps; ++i) {
    const Hop* best = nullptr;
    for (const Hop& h : hops)
      if (h.from == at && (!best || visits[h.to] < visits[best->to])) best = &h;
    if (!best) break;
    out.push_back(*best);
    ++visits[best->to];
    at = best->to;
  }
  return out;
}

std::vector<State> states() {
  auto window = [](const char* type, const char* op) {
    return [type, op](BenchGame& g) {
      g.returningRoom();
      g.call(type, op);
      g.frames(60);  // the slide is over
    };
  };
  return {
      {"room", [](BenchGame& g) { g.returningRoom(); }},
      {"story window",
       [](BenchGame& g) {
         g.start("veskroom1");
         g.flag(147, false);
         g.flag(148, true);
         g.start("veskroom1");
         g.frames(30);
       }},
      {"menu window", window("MovesWindowVesk", "MenuOpen")},
      {"hint window", window("MovesWindowVesk", "HintOpen")},
      {"how-to window", window("MovesWindowVesk", "OpenHowtoplay")},
      {"music window", window("BgmManagerVesk", "OpenBgmWindow")},
      {"share window", window("MovesWindowVesk", "SNSOpen")},
      {"cut-scene",
       [](BenchGame& g) {
         g.returningRoom();
         g.flag(116, false);
         g.call("MovesVesk", "STAGE095");
         g.call("VeskAmime3", "Anime1");
         g.frames(30);
       }},
      {"consent list open",
       [](BenchGame& g) {
         g.consent(0, false);
         g.start("gdpr");
         g.frames(10);
         g.press("CountryDropdown");
         g.frames(10);
       }},
      {"ending",
       [](BenchGame& g) {
         g.start("veskending1");
         g.frames(60);
       }},
  };
}

struct Opts {
  int rounds = 7, frames = 60;
  std::string only;
  bool tour = false;
};

void row(const std::string& label, const std::string& value, const std::string& goal, bool pass) {
  std::printf("%-44s %22s   goal %-22s %s\n", label.c_str(), value.c_str(), goal.c_str(), pass ? "PASS" : "FAIL");
}

std::string fmt(const char* f, double a, double b = 0, double c = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, f, a, b, c);
  return buf;
}

int frameStates(const Opts& o, const std::string& storePath) {
  BenchGame g(storePath);
  BareLoop bare(g.window->renderer());
  bool allPass = true;
  std::vector<double> bareAll;
  for (const State& s : states()) {
    if (!o.only.empty() && o.only != s.name) continue;
    std::vector<double> ratios, gameMeds, bareMeds, fullRatios;
    for (int r = 0; r < o.rounds; ++r) {
      s.setup(g);
      std::vector<double> gt, bt, ft;
      auto runGame = [&] {
        for (int i = 0; i < o.frames; ++i) {
          double t0 = threadCpuMs();
          g.frame();
          gt.push_back(threadCpuMs() - t0);
        }
      };
      auto runBare = [&] {
        for (int i = 0; i < o.frames; ++i) {
          double t0 = threadCpuMs();
          bare.frame();
          bt.push_back(threadCpuMs() - t0);
        }
      };
      // Alternate which goes first, so neither always runs on a warm cache.
      if (r % 2) {
        runBare();
        runGame();
      } else {
        runGame();
        runBare();
      }
      // The same state drawn whole every frame: what a frame costs where
      // everything changes (a slide, a cut-scene's step, the first frame).
      for (int i = 0; i < o.frames / 2; ++i) {
        g.window->graphics().redrawAll();
        double t0 = threadCpuMs();
        g.frame();
        ft.push_back(threadCpuMs() - t0);
      }
      double gm = median(gt), bm = median(bt);
      fullRatios.push_back(median(ft) / bm);
      gameMeds.push_back(gm);
      bareMeds.push_back(bm);
      ratios.push_back(gm / bm);
    }
    bareAll.insert(bareAll.end(), bareMeds.begin(), bareMeds.end());
    double ratio = median(ratios);
    auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
    bool pass = ratio <= 1.5;
    allPass = allPass && pass;
    row(std::string("frame: ") + s.name, fmt("%.2f ms = %.2f x", median(gameMeds), ratio),
        "<= 1.5 x bare loop", pass);
    std::printf("    rounds %d x %d frames; ratio spread %.2f .. %.2f; bare loop median %.2f ms; drawn whole: %.2f x\n",
                o.rounds, o.frames, *lo, *hi, median(bareMeds), median(fullRatios));
  }

  // View changes along a walk through the flat: each tap a view change, then
  // half a second looking at the new view (a quick player).
  if (o.only.empty() || o.only == "view change") {
    g.returningRoom();
    std::vector<Hop> walk = route(g.world(), 24 * o.rounds);
    std::vector<double> changes, bares;
    int waits = g.window->graphics().visibleWaits();
    for (size_t i = 0; i < walk.size(); ++i) {
      GameObject* hot = g.world().findAny(walk[i].hotspot);
      Vec2 p = g.centre(hot);
      double t0 = threadCpuMs();
      g.tapFrame(p.x, p.y);
      changes.push_back(threadCpuMs() - t0);
      for (int k = 0; k < 30; ++k) {  // paced as the game paces its frames
        g.window->waitForNextFrame();
        g.frame();
      }
      for (int k = 0; k < 30; ++k) {
        double b0 = threadCpuMs();
        bare.frame();
        bares.push_back(threadCpuMs() - b0);
      }
    }
    waits = g.window->graphics().visibleWaits() - waits;
    double cm = median(changes), bm = median(bares);
    double worst = changes.empty() ? 0 : *std::max_element(changes.begin(), changes.end());
    bool pass = cm / bm <= 1.5;
    allPass = allPass && pass;
    row("frame: view change (median)", fmt("%.2f ms = %.2f x", cm, cm / bm), "<= 1.5 x bare loop", pass);
    std::printf("    %zu view changes along a walk through the flat, half a second on each view; bare loop median %.2f ms\n",
                changes.size(), bm);
    pass = worst <= 16.7;
    allPass = allPass && pass;
    row("frame: view change (slowest)", fmt("%.2f ms", worst), "<= 16.7 ms CPU", pass);
    pass = waits == 0;
    allPass = allPass && pass;
    row("view changes waiting for a decode", fmt("%.0f", waits), "none", pass);
  }
  return allPass ? 0 : 1;
}

// Every scene, every window and every view and close-up, twice; the resident
// memory after each pass (current and peak).
int tour(const std::string& storePath) {
  BenchGame g(storePath);
  std::vector<double> now;
  double peak = 0;
  for (int pass = 0; pass < 2; ++pass) {
    g.consent(0, false);
    g.start("launch");
    g.frames(30);
    g.start("gdpr");
    g.frames(10);
    g.press("CountryDropdown");
    g.frames(10);
    g.start("vesktitle");
    g.frames(30);
    for (const State& s : states()) {
      s.setup(g);
      g.frames(5);
    }
    g.returningRoom();
    // Every room view and close-up, three frames each, walked by the game's own `--tour`.
    ViewTour views;
    while (!views.step(g.world())) g.frames(3);
    g.start("veskending2");
    g.frames(30);
    now.push_back(statusMb("VmRSS"));
    peak = statusMb("VmHWM");
    std::printf("    pass %d: resident now %.1f MB, peak so far %.1f MB\n", pass + 1, now.back(), peak);
    std::fflush(stdout);
  }
  bool peakOk = peak <= 120, flat = now[1] <= now[0] * 1.02 + 1;
  row("memory: peak resident, every scene/window/view", fmt("%.1f MB", peak), "<= 120 MB", peakOk);
  row("memory: resident after pass 2 against pass 1", fmt("%+.1f MB", now[1] - now[0]), "flat (<= 2 %)", flat);
  return peakOk && flat ? 0 : 1;
}

}  // namespace
}  // namespace vesk

int main(int argc, char** argv) {
  vesk::platform::sdl::settleMemoryUse();  // as the game does at its start
  vesk::Opts o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) o.rounds = std::atoi(argv[++i]);
    else if (a == "--frames" && i + 1 < argc) o.frames = std::atoi(argv[++i]);
    else if (a == "--only" && i + 1 < argc) o.only = argv[++i];
    else if (a == "--tour") o.tour = true;
    else {
      std::fprintf(stderr, "usage: vesk_frame_bench [--rounds N] [--frames N] [--only STATE] | --tour\n");
      return 2;
    }
  }
  std::string store = (std::filesystem::temp_directory_path() / ("vesk-frame-bench-" + std::to_string(getpid()) + ".db")).string();
  int rc = o.tour ? vesk::tour(store) : vesk::frameStates(o, store);
  for (const char* s : {"", "-wal", "-shm", "-display"}) std::filesystem::remove(store + s);
  return rc;
}
