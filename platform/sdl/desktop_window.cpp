#include "platform/sdl/desktop_window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#if defined(__linux__) && !defined(__ANDROID__)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace vesk::platform::sdl {

namespace {
// True when the renderer is OpenGL on a CPU rasteriser (llvmpipe, softpipe, swrast).
bool openGlDrawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!glGetString) return false;
  const unsigned char* name = glGetString(0x1F01);  // GL_RENDERER
  if (!name) return false;
  std::string r = reinterpret_cast<const char*>(name);
  return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
         r.find("swrast") != std::string::npos;
}
#if defined(__linux__) && !defined(__ANDROID__)
std::string readNote(const std::string& path) {
  std::ifstream f(path);
  std::string word;
  f >> word;
  return word == "hardware" || word == "software" ? word : std::string();
}
#endif

// Written whole or not at all: a half-written note would be read as no note.
void writeNote(const std::string& path, const char* word) {
  std::string part = path + ".part";
  {
    std::ofstream f(part, std::ios::trunc);
    if (!(f << word << "\n")) return;
  }
  std::rename(part.c_str(), path.c_str());
}

#if defined(__linux__) && !defined(__ANDROID__)
// GL on a GPU goes through the GPU's device nodes (/dev/dri for the Mesa
// drivers, /dev/nvidia* for NVIDIA's own); without any, GL could only draw
// on the CPU, slower than the software renderer.
bool anyGpuDevice() {
  for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/nvidia0"})
    if (access(node, F_OK) == 0) return true;
  return false;
}
#endif

// Starts SDL's video. The game takes no typed text, so X's input method is
// never asked to compose a character; opening it would still parse the
// locale's compose table (some 5,700 lines, 15 ms of every start). It reads
// an empty table instead, and the setting is put back at once: nothing the
// game starts later inherits it.
bool startVideo(Uint32 subsystems) {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* was = std::getenv("XCOMPOSEFILE");
  std::string kept = was ? was : "";
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  bool up = SDL_InitSubSystem(subsystems) == 0;
  if (was)
    setenv("XCOMPOSEFILE", kept.c_str(), 1);
  else
    unsetenv("XCOMPOSEFILE");
  return up;
#else
  return SDL_InitSubSystem(subsystems) == 0;
#endif
}
}  // namespace

void settleMemoryUse() {
#ifdef __GLIBC__
  // A fixed threshold: glibc would otherwise raise it to the size of each
  // freed picture and serve the next ones from a heap that never shrinks.
  mallopt(M_MMAP_THRESHOLD, 512 * 1024);
  // One heap per thread that allocates adds up to 64 MB of address space and
  // keeps what it held; the decoder thread and the main thread are enough.
  mallopt(M_ARENA_MAX, 2);
#endif
}

int DesktopWindow::probeDisplay(const std::string& notePath) {
#if defined(__linux__) && !defined(__ANDROID__)
  setpriority(PRIO_PROCESS, 0, 10);  // the game beside it comes first
#endif
  if (!startVideo(SDL_INIT_VIDEO)) return 1;
  int status = 1;
  SDL_Window* w = SDL_CreateWindow("vesk probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
  SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (r) {
    writeNote(notePath, openGlDrawsInSoftware(r) ? "software" : "hardware");
    status = 0;
    SDL_DestroyRenderer(r);
  } else {
    writeNote(notePath, "software");
  }
  if (w) SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return status;
}

DesktopWindow::DesktopWindow(DesktopOptions options) : options_(std::move(options)) {
  auto fail = [this](const std::string& what) {
    error_ = what + ": " + SDL_GetError();
    if (options_.log) options_.log->write(LogLevel::Error, error_);
  };
  // Taps come from our own handling of finger events: no made-up mouse
  // clicks from touches, no made-up touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
  if (!startVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER)) {
    fail("the video system did not start");
    return;
  }
  sdlVideo_ = true;
  // The renderer draws in 2D and never tests depth: a depth buffer as large
  // as the window would be memory for nothing (a browser's canvas keeps one
  // beside each of its drawing buffers).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  window_ = SDL_CreateWindow("vesk", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    fail("the window cannot be made");
    return;
  }
  bool accelerated = !options_.softwareRenderer;
#if defined(__linux__) && !defined(__ANDROID__)
  // Making a GL renderer only to find it draws on the CPU (a virtual display)
  // costs a third of a second; the answer is kept for the next start.
  if (accelerated && !options_.displayNotePath.empty()) {
    std::string note = readNote(options_.displayNotePath);
    accelerated = note == "hardware";
    probeLater_ = note.empty();
  }
#endif
  if (accelerated)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ && openGlDrawsInSoftware(renderer_)) {
    // A GL that rasterises on the CPU starts slower and draws slower than
    // SDL's own software renderer.
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (!options_.displayNotePath.empty()) writeNote(options_.displayNotePath, "software");
  }
  if (!renderer_) {
    // Plain window pixels for the software renderer, without a GL context behind them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    fail("no renderer for the window");
    return;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (options_.log) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      options_.log->write(LogLevel::Info, std::string("window: ") + std::to_string(w) + " x " + std::to_string(h) +
                                              " pixels, renderer " + info.name + (vsync_ ? ", vsync" : ", no vsync"));
    }
  }

  SystemOptions systemOptions;
  systemOptions.window = window_;
  systemOptions.renderer = renderer_;
  systemOptions.resolver = options_.resolver;
  systemOptions.forceOffline = options_.forceOffline;
  systemOptions.log = options_.log;
  system_ = std::make_unique<SdlSystem>(std::move(systemOptions));
  InputOptions in;
  in.window = window_;
  in.renderer = renderer_;
  in.canvasWidth = options_.graphics.canvasWidth;
  in.canvasHeight = options_.graphics.canvasHeight;
  input_ = std::make_unique<SdlInput>(in);
  // The sound device opens after the first frame (the loop's first warmUp); sounds asked for before then wait for it.
  options_.audio.openLater = true;
  audio_ = std::make_unique<SdlAudio>(options_.contentDir, options_.log, options_.audio);
  options_.graphics.shrinkToOutput = true;  // the window shows the canvas at its own size
  // SDL's software renderer draws into the window's own pixels, which stay
  // from one frame to the next: only what changed is drawn again.
  options_.graphics.redrawChangesOnly = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Shrunk to the window, some thirty views fit in this; the rest load again when shown.
  options_.graphics.pictureBudgetBytes = std::min<std::size_t>(options_.graphics.pictureBudgetBytes, std::size_t(40) << 20);
  graphics_ = std::make_unique<SdlGraphics>(renderer_, options_.contentDir, options_.resolver, options_.log,
                                            options_.graphics);
  lastFrame_ = seconds();
}

DesktopWindow::~DesktopWindow() {
#if defined(__linux__) && !defined(__ANDROID__)
  // A display probe still asking is stopped, not waited for: the game is
  // leaving, and the question is asked again at the next start. (It talks to
  // the same display server that closes the window, and slowed that down.)
  if (probePid_ > 0 && waitpid(probePid_, nullptr, WNOHANG) == 0) kill(probePid_, SIGKILL);
#endif
  graphics_.reset();  // its textures belong to the renderer
  input_.reset();
  system_.reset();
  audio_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

double DesktopWindow::seconds() const {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void DesktopWindow::waitForNextFrame() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (probeLater_) {
    // The first frame is on screen: ask about the display's GL in a process
    // of its own, at low priority, for the next start. If it cannot be
    // started the next start asks again.
    probeLater_ = false;
    if (!anyGpuDevice()) {
      // No GPU to draw with: the answer needs no question (no GL driver
      // loaded beside the game, no second client of the display server).
      writeNote(options_.displayNotePath, "software");
    } else {
      const char* exe = "/proc/self/exe";
      std::string note = options_.displayNotePath;
      char* argv[] = {const_cast<char*>("vesk"), const_cast<char*>("--probe-display"), note.data(), nullptr};
      posix_spawn_file_actions_t files;
      posix_spawn_file_actions_init(&files);
      posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
      if (posix_spawn(&probePid_, exe, &files, nullptr, argv, environ) != 0 && options_.log)
        options_.log->write(LogLevel::Warning, "window: the display's GL cannot be asked about; software drawing");
      posix_spawn_file_actions_destroy(&files);
    }
  }
  if (probePid_ > 0 && waitpid(probePid_, nullptr, WNOHANG) != 0) probePid_ = 0;
#endif
  double now = seconds();
  if (vsync_) {
    // Some drivers (virtual displays, software output) report vsync and do
    // not wait. Frames coming faster than 90 a second for a while show it;
    // from then on the loop is capped by sleeping. A slow frame only takes
    // one fast frame back, so a busy machine, whose frames come fast and
    // slow by turns, is found out too; real vsync never gives fast frames.
    if (now - lastFrame_ < 1.0 / 90.0) {
      if (++fastFrames_ >= 8) {
        vsync_ = false;
        if (options_.log) options_.log->write(LogLevel::Info, "window: vsync does not pace the frames, capping at 60 a second");
      }
    } else if (fastFrames_ > 0) {
      --fastFrames_;
    }
  }
  if (!vsync_) {
    // Sleep until the next frame is due, but wake at once when the player
    // closes the window: the game then saves and goes without a frame's wait.
    double target = lastFrame_ + 1.0 / 60.0;
    while (now < target) {
      int ms = static_cast<int>(std::ceil((target - now) * 1000.0));
      if (SDL_WaitEventTimeout(nullptr, ms) == 1) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) break;
        // Other input waits for the frame; the rest of the time is slept.
        now = seconds();
        if (now < target) SDL_Delay(static_cast<Uint32>(std::ceil((target - now) * 1000.0)));
      }
      now = seconds();
    }
  }
  lastFrame_ = now;
}
}  // namespace vesk::platform::sdl
