// The game in a web page: the browser calls frame() once per display frame
// (requestAnimationFrame); nothing here blocks or waits.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "room/moves_vesk.h"
#include "core/views.h"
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
  platform::Resources resources{"/content/flags"};
  std::unique_ptr<platform::sdl::DesktopWindow> window;
  std::unique_ptr<platform::web::WebSystem> system;
  platform::web::LocalStorageSlot slot;
  std::unique_ptr<platform::web::WebStore> store;
  platform::DeviceSwitches switches;
  std::unique_ptr<Session> session;
  std::vector<platform::InputEvent> events;
  double last = 0;
  bool firstFrame = true;
  bool ended = false;
};

WebGame* game = nullptr;

// Asked for by the page's measurements: every room view and close-up shown,
// one per frame, twice over; then the page is told.
struct Tour {
  int pass = 0, index = -1;
  bool done = false;
  void step(World& w) {
    auto* m = w.FindObjectOfType<MovesVesk>();
    if (done || !m) return;
    ++index;
    if (index < views::kViewCount) {
      m->showView(index + 1);
    } else if (index < views::kViewCount + views::closeupCount()) {
      m->showCloseup(index - views::kViewCount);
    } else {
      index = -1;
      if (++pass == 2) {
        done = true;
        EM_ASM({ window.veskTourDone = true; });
      }
    }
  }
};
Tour tour;

void frame() {
  WebGame& g = *game;
  if (g.ended) return;
  double start = emscripten_get_now();
  if (EM_ASM_INT({ return Module.veskTour ? 1 : 0; })) tour.step(g.session->world());
  g.events.clear();
  g.window->input().poll(g.events);
  double now = g.window->seconds();
  float dt = static_cast<float>(std::clamp(now - g.last, 0.0, 0.1));
  g.last = now;
  g.session->world().setDeltaTime(dt > 0 ? dt : 1.0f / 60);
  g.session->frame(g.events);
  g.window->audio().warmUp();
  double spent = emscripten_get_now() - start;
  EM_ASM({ if (Module.veskFrameTimes) Module.veskFrameTimes.push($0); }, spent);
  if (g.firstFrame) {
    g.firstFrame = false;
    EM_ASM({ if (Module.veskFirstFrame) Module.veskFirstFrame(); });
  }
  if (g.system->quitRequested()) {
    g.session->commitStore();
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
  game = new WebGame;  // lives as long as the page
  WebGame& g = *game;
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#canvas", &cssW, &cssH);
  platform::sdl::DesktopOptions o;
  o.contentDir = "/content";
  o.resolver = [res = g.resources](const std::string& n) { return res.path(n); };
  o.log = &g.log;
  o.width = std::max(1, int(cssW));
  o.height = std::max(1, int(cssH));
  o.graphics.backgroundLoading = false;  // no worker threads in the page
  o.audio.compressedExtension = ".ogg";  // the site carries Ogg Vorbis sounds
  g.window = std::make_unique<platform::sdl::DesktopWindow>(o);
  if (!g.window->ok()) {
    g.log.write(platform::LogLevel::Error, "vesk: cannot draw in this page: " + g.window->error());
    return 1;
  }
  g.system = std::make_unique<platform::web::WebSystem>(
      platform::sdl::SystemOptions{g.window->window(), g.window->graphics().renderer(), o.resolver, false, &g.log});
  g.store = std::make_unique<platform::web::WebStore>(&g.slot, &g.log);
  platform::Platform p{&g.window->graphics(), &g.window->audio(), g.system.get(), g.store.get(),
                       &g.window->input(), &g.log, &g.switches};
  g.session = std::make_unique<Session>(p, "/content");
  std::string err;
  if (!g.session->start("", &err)) {
    g.log.write(platform::LogLevel::Error, "vesk: the game's content could not be loaded:\n" + err);
    return 1;
  }
  g.last = g.window->seconds();
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
