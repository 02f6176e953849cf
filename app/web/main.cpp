// The game in a web page: the browser calls frame() once per display frame
// (requestAnimationFrame); nothing here blocks or waits.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/object_paths.h"
#include "app/window_game.h"
#include "core/flag_stores.h"
#include "engine/scene_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sdl/desktop_window.h"
#include "platform/web/local_storage.h"
#include "platform/web/web_store.h"
#include "platform/web/web_system.h"

namespace {

using namespace vesk;

// Messages go to the page's console: errors as errors, the rest as logs.
class ConsoleLog : public platform::LogSink {
 public:
  void write(platform::LogLevel level, const std::string& text) override {
    if (level == platform::LogLevel::Error)
      emscripten_log(EM_LOG_CONSOLE | EM_LOG_ERROR, "%s", text.c_str());
    else if (level == platform::LogLevel::Warning)
      emscripten_log(EM_LOG_CONSOLE | EM_LOG_WARN, "%s", text.c_str());
    else
      emscripten_log(EM_LOG_CONSOLE, "%s", text.c_str());
  }
};

struct WebGame {
  ConsoleLog log;
  platform::web::LocalStorageSlot slot;
  std::unique_ptr<WindowGame> game;
  ViewTour tour;
  bool firstFrame = true;
  bool ended = false;
  long long frames = 0;
  std::string probe;  // the last answer of vesk_web_probe
};

WebGame* web = nullptr;

void frame() {
  WebGame& g = *web;
  if (g.ended) return;
  double start = emscripten_get_now();
  // Asked for by the page's measurements: every view twice, then the page is told.
  if (EM_ASM_INT({ return Module.veskTour ? 1 : 0; }) && g.tour.passes() < 2 &&
      g.tour.step(g.game->session().world()) && g.tour.passes() == 2)
    EM_ASM({ window.veskTourDone = true; });
  bool quit = g.game->frame();
  ++g.frames;
  double spent = emscripten_get_now() - start;
  EM_ASM({ if (Module.veskFrameTimes) Module.veskFrameTimes.push($0); }, spent);
  if (g.firstFrame) {
    g.firstFrame = false;
    EM_ASM({ if (Module.veskFirstFrame) Module.veskFirstFrame(); });
    // The first frame is on screen: now the sound device, as the desktop's
    // loop opens it after its first frame (sounds asked for before wait for it).
    g.game->window().audio().open();
  }
  if (quit) {
    g.game->finish();
    g.ended = true;
    emscripten_cancel_main_loop();
  }
}

}  // namespace

extern "C" {
void vesk_web_runtime_deps();  // platform/web/library.js

// The page's back handling (the phone's back button or gesture) as the back key.
EMSCRIPTEN_KEEPALIVE void vesk_web_back() {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.keysym.sym = SDLK_AC_BACK;
  ev.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&ev);
  ev.type = SDL_KEYUP;
  SDL_PushEvent(&ev);
}
// For the browser test, which plays the game by touch: where the object at
// PATH (as the scripted runner names objects) is on the canvas, whether it
// is active, its local position, and the scene, game flags and frame count,
// as JSON. It only reads.
EMSCRIPTEN_KEEPALIVE const char* vesk_web_probe(const char* path) {
  std::string& out = web->probe;
  World& w = web->game->session().world();
  std::string error;
  GameObject* o = findObjectByPath(w, path ? path : "", &error);
  out = "{\"frame\":" + std::to_string(web->frames) + ",\"scene\":\"" + w.currentScene() + "\",\"flags\":\"";
  if (veskFlagManager* f = veskFlagManager::Instance())
    for (bool b : f->flags) out += b ? '1' : '0';
  out += "\"";
  // The heap: bytes in use, and the most it has held (a wasm heap never shrinks).
  struct mallinfo m = mallinfo();
  out += ",\"heapUsed\":" + std::to_string(m.uordblks) + ",\"heapReached\":" + std::to_string(m.arena);
  if (o) {
    Vec2 c[4];
    o->corners(c);
    char buf[200];
    std::snprintf(buf, sizeof buf, ",\"active\":%s,\"x\":%.2f,\"y\":%.2f,\"pos\":[%.3f,%.3f,%.3f]",
                  o->activeInHierarchy() ? "true" : "false", (c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2,
                  o->localPosition.x, o->localPosition.y, o->localPosition.z);
    out += buf;
  }
  out += "}";
  return out.c_str();
}

// The page hidden (another tab, the phone's home screen) or shown again.
EMSCRIPTEN_KEEPALIVE void vesk_web_visible(int visible) {
  SDL_Event ev{};
  ev.type = visible ? SDL_APP_DIDENTERFOREGROUND : SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&ev);
}
}

int main() {
  // The page's memory holds the screenshot folder; saves go to the browser's storage.
  mkdir("/cache", 0700);
  mkdir("/data", 0700);
  vesk_web_runtime_deps();
  web = new WebGame;  // lives as long as the page
  WebGame& g = *web;
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  platform::sdl::DesktopOptions o = windowOptions("/content", platform::Resources("/content/flags"), &g.log);
  o.width = std::max(1, int(cssW));
  o.height = std::max(1, int(cssH));
  o.graphics.backgroundLoading = false;  // no worker threads in the page
  // The canvas shows its last frame until it is drawn again: a still frame
  // is not sent through WebGL, so fewer drawing buffers are in flight.
  o.graphics.keepsUnchangedFrames = true;
  // The phone's canvas shows the pictures at their full size, four times the
  // pixels of the desktop's window, and each resident picture is a texture in
  // the GPU process: the cache holds the view on screen, the one before and
  // the panels, and a view seen longer ago is decoded again (30 ms here).
  o.graphics.pictureBudgetBytes = std::size_t(24) << 20;
  o.audio.compressedExtension = ".ogg";  // the site carries Ogg Vorbis sounds
  // The page's audio runs at the rate the game's sounds are made at, as on
  // the desktop: left to itself it would run at the output's (48 kHz), and
  // every decoded sound would be resampled to more than twice its samples.
  // The browser resamples the mixed output once instead. A browser that
  // refuses the rate gets its own.
  EM_ASM(
      {
        Module.SDL2 = Module.SDL2 || {};
        if (!Module.SDL2.audioContext && typeof AudioContext !== "undefined") {
          try {
            Module.SDL2.audioContext = new AudioContext({sampleRate : $0});
          } catch (e) {
            console.warn("sound: the browser mixes at its own rate (" + e + ")");
          }
        }
      },
      o.audio.frequency);
  auto makeSystem = [&g, resolver = o.resolver](platform::sdl::DesktopWindow& w) {
    platform::sdl::SystemOptions options;
    options.window = w.window();
    options.renderer = w.graphics().renderer();
    options.resolver = resolver;
    options.log = &g.log;
    return std::make_unique<platform::web::WebSystem>(std::move(options));
  };
  auto makeStore = [&g](platform::System&) { return std::make_unique<platform::web::WebStore>(&g.slot, &g.log); };
  g.game = std::make_unique<WindowGame>(o, makeSystem, makeStore);
  std::string err;
  if (!g.game->start("", &err)) {
    g.log.write(platform::LogLevel::Error, "vesk: " + err);
    return 1;
  }
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
