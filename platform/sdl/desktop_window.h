// The game's window on the desktop (and, through SDL, the activity on a
// phone): a portrait, resizable, high-density aware window with its renderer,
// and the graphics, sound, system and input services that live on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_graphics.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_system.h"

struct SDL_Window;
struct SDL_Renderer;

namespace vesk::platform::sdl {

// The window's drawing: prefetched pictures are decoded in the background.
inline GraphicsOptions windowGraphicsOptions() {
  GraphicsOptions g;
  g.backgroundLoading = true;
  return g;
}

struct DesktopOptions {
  std::string contentDir;
  ResourceResolver resolver;  // "flag/JP" -> file path, for pictures and System::resourcePath
  LogSink* log = nullptr;
  int width = 540, height = 960;  // window size in window coordinates
  bool forceOffline = false;
  bool softwareRenderer = false;  // skip the accelerated renderer
  // Where this display's answer about OpenGL is kept between runs ("hardware"
  // or "software"). With a path, a first run draws with the software renderer
  // and asks the question in a separate low-priority process after its first
  // frame, so no start waits for a GL driver; later runs read the answer.
  // Without one, the window asks at once (and pays for it).
  std::string displayNotePath;
  GraphicsOptions graphics = windowGraphicsOptions();
  AudioOptions audio;
};

// Large short-lived buffers (a decoded picture before it is shrunk, several
// megabytes each) go straight back to the system when freed instead of
// growing the heap for good. Call once, early, on the main thread.
void settleMemoryUse();

class DesktopWindow {
 public:
  explicit DesktopWindow(DesktopOptions options);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False when the window or its renderer could not be made; error() says why
  // and the services below must not be used.
  bool ok() const { return graphics_ != nullptr; }
  const std::string& error() const { return error_; }

  SdlGraphics& graphics() { return *graphics_; }
  SdlAudio& audio() { return *audio_; }
  SdlSystem& system() { return *system_; }
  SdlInput& input() { return *input_; }
  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Call once per frame after presenting. With vsync the present already
  // waited; without it this sleeps so the loop runs at most 60 frames a
  // second. A vsync that is reported but does not hold frames back (virtual
  // displays) is noticed after a few frames and the cap takes over.
  void waitForNextFrame();
  // A monotonic clock in seconds for the loop's frame time.
  double seconds() const;
  bool vsync() const { return vsync_; }

  // Run as its own process: opens a hidden GL window, writes "hardware" or
  // "software" to `notePath`, returns the exit status.
  static int probeDisplay(const std::string& notePath);

 private:
  DesktopOptions options_;
  std::string error_;
  bool sdlVideo_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  double lastFrame_ = 0;
  int fastFrames_ = 0;
  // The display's GL is asked about after the first frame, in a process of
  // its own until it has ended (on Linux desktops only).
  [[maybe_unused]] bool probeLater_ = false;
  [[maybe_unused]] int probePid_ = 0;
  std::unique_ptr<SdlGraphics> graphics_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlSystem> system_;
  std::unique_ptr<SdlInput> input_;
};

}  // namespace vesk::platform::sdl
