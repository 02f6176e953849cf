// Device services in a web browser: the language, network state, screen,
// links, sharing, the clipboard and leaving come from the page; folders live
// in the page's memory file system. Everything else is the SDL system's.
#pragma once

#include <string>

#include "platform/sdl/sdl_system.h"
#include "platform/web/web_rules.h"

namespace vesk::platform::web {

class WebSystem : public sdl::SdlSystem {
 public:
  explicit WebSystem(sdl::SystemOptions options);

  std::string language() override;
  PlatformKind kind() override;
  bool internetReachable() override;
  ScreenInfo screen() override;
  UrlTicket openUrl(const std::string& url) override;
  void requestQuit() override;
  std::string cacheFolder() override { return "/cache"; }
  std::string dataFolder() override { return "/data"; }
  void share(const std::string& path, const std::string& subject, const std::string& text) override;
  void setClipboardText(const std::string& text) override;

 private:
  void note(LogLevel level, const std::string& text) {
    if (log_) log_->write(level, text);
  }
  LogSink* log_;
};

}  // namespace vesk::platform::web
