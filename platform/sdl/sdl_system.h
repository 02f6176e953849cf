// Device services through SDL: language, network, screen, links, folders,
// resources, sharing and quitting.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/log.h"
#include "platform/sdl/sdl_graphics.h"  // ResourceResolver
#include "platform/system.h"

struct SDL_Window;
struct SDL_Renderer;

namespace vesk::platform::sdl {

// The game's language code for an OS locale: "en", "ja", "ko", "zh-Hant"
// (Chinese written in traditional characters: Taiwan, Hong Kong, Macau, or a
// locale naming the Hant script), "zh-Hans" (every other Chinese), otherwise
// the lower-case language code as it stands ("de"). No locale gives "en".
std::string languageForLocale(const std::string& language, const std::string& country);

// True for "file://" and the percent-encoded path of an existing file directly
// inside `folder`: the only local addresses the desktop opens.
bool isCachedFileUrl(const std::string& url, const std::string& folder);

struct SystemOptions {
  SDL_Window* window = nullptr;      // for the display's density
  SDL_Renderer* renderer = nullptr;  // its output size is the screen
  ResourceResolver resolver;
  bool forceOffline = false;
  LogSink* log = nullptr;
  // Without a renderer: the screen size reported.
  int screenWidth = 1080, screenHeight = 1920;
  // The program that hands an address to the desktop's browser, run without a
  // shell with the address as its one argument; its exit status says whether
  // a browser took it. Empty: SDL's own hand-off, which says only whether it
  // could start.
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
  std::string urlOpener = "xdg-open";
#else
  std::string urlOpener;
#endif
};

class SdlSystem : public System {
 public:
  explicit SdlSystem(SystemOptions options);

  std::string language() override;
  PlatformKind kind() override;
  bool internetReachable() override;
  ScreenInfo screen() override;
  // Only http and https addresses go to the browser, and file addresses of a
  // file directly inside the cache folder (the shared screenshot); anything
  // else is refused and logged. The opener's exit status (or why it could not
  // start) is the outcome; an opener still at work after a few seconds has
  // found a browser that stays attached to it.
  UrlTicket openUrl(const std::string& url) override;
  UrlOutcome urlOutcome(UrlTicket ticket) override;
  void requestQuit() override { quitRequested_ = true; }
  std::string cacheFolder() override;
  std::string dataFolder() override;
  std::string resourcePath(const std::string& name) override;
  // The desktop shows the game's own share panel; here the file is only logged.
  void share(const std::string& path, const std::string& subject, const std::string& text) override;
  void setClipboardText(const std::string& text) override;

  bool quitRequested() const { return quitRequested_; }
  void setForceOffline(bool offline) { options_.forceOffline = offline; }

 protected:
  // A ticket whose outcome is already known.
  UrlTicket settled(UrlOutcome outcome);

 private:
  std::string folder(const char* xdgVariable, const char* homeFallback, std::string& cached);
  void log(LogLevel level, const std::string& text) {
    if (options_.log) options_.log->write(level, text);
  }

  struct UrlJob {
    std::mutex mutex;
    UrlOutcome outcome{UrlState::Pending, ""};
    std::chrono::steady_clock::time_point started;
  };
  UrlTicket spawnOpener(const std::string& url);

  SystemOptions options_;
  std::map<UrlTicket, std::shared_ptr<UrlJob>> urlJobs_;
  UrlTicket lastTicket_ = 0;
  bool quitRequested_ = false;
  std::string cacheFolder_, dataFolder_;
};

}  // namespace vesk::platform::sdl
