// Device services through SDL: language, network, screen, links, folders,
// resources, sharing and quitting.
#pragma once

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
  // else is refused and logged.
  void openUrl(const std::string& url) override;
  void requestQuit() override { quitRequested_ = true; }
  std::string cacheFolder() override;
  std::string dataFolder() override;
  std::string resourcePath(const std::string& name) override;
  // The desktop shows the game's own share panel; here the file is only logged.
  void share(const std::string& path, const std::string& subject, const std::string& text) override;
  void setClipboardText(const std::string& text) override;

  bool quitRequested() const { return quitRequested_; }
  void setForceOffline(bool offline) { options_.forceOffline = offline; }

 private:
  std::string folder(const char* xdgVariable, const char* homeFallback, std::string& cached);
  void log(LogLevel level, const std::string& text) {
    if (options_.log) options_.log->write(level, text);
  }

  SystemOptions options_;
  bool quitRequested_ = false;
  std::string cacheFolder_, dataFolder_;
};

}  // namespace vesk::platform::sdl
