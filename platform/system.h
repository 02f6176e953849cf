// Application services of the device: language, network, screen, links,
// folders, named resources, sharing and quitting.
#pragma once
#include <string>

#include "platform/types.h"

namespace vesk::platform {

enum class PlatformKind { Android, Desktop };

// What became of an address handed to the browser.
enum class UrlState { Pending, Opened, Failed };
struct UrlOutcome {
  UrlState state = UrlState::Opened;
  std::string why;  // when Failed: what went wrong, for the log
};
using UrlTicket = int;

struct ScreenInfo {
  int width = 1080, height = 1920;  // pixels
  RectF safeArea{0, 0, 1080, 1920};  // pixels
  float scale = 2.625f;             // device pixels per density-independent pixel
};

class System {
 public:
  virtual ~System() = default;
  virtual std::string language() = 0;  // "en", "ja", "ko", "zh-Hant", "zh-TW", ...
  virtual PlatformKind kind() = 0;
  virtual bool internetReachable() = 0;
  virtual ScreenInfo screen() = 0;
  // Hands an address to the browser and returns a ticket for asking, on later
  // frames, whether a browser took it. The caller has already checked it.
  virtual UrlTicket openUrl(const std::string& url) = 0;
  // Pending while the device's opener is still at work, then Opened or Failed
  // for good. A ticket the system does not know reads Opened.
  virtual UrlOutcome urlOutcome(UrlTicket ticket) {
    (void)ticket;
    return {};
  }
  virtual void requestQuit() = 0;
  virtual std::string cacheFolder() = 0;  // exists, ends without a slash
  virtual std::string dataFolder() = 0;
  // Path of a named application resource ("flag/JP"), or empty.
  virtual std::string resourcePath(const std::string& name) = 0;
  // Offers a file to the share sheet.
  virtual void share(const std::string& path, const std::string& subject, const std::string& text) = 0;
  // Puts a text on the system clipboard (where the device has one).
  virtual void setClipboardText(const std::string& text) { (void)text; }
};

}  // namespace vesk::platform
