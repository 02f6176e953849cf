#include "platform/web/web_system.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

// The page's side of each service. Strings coming back are malloc'ed copies.
// clang-format off
EM_JS(char*, vesk_js_language, (), {
  var l = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
  return allocateUTF8(l);
});
EM_JS(int, vesk_js_touch_screen, (), {
  return (navigator.maxTouchPoints > 0 || "ontouchstart" in window) ? 1 : 0;
});
EM_JS(int, vesk_js_mobile_browser, (), {
  if (navigator.userAgentData && typeof navigator.userAgentData.mobile === "boolean")
    return navigator.userAgentData.mobile ? 1 : 0;
  return /Android|iPhone|iPad|iPod|Mobile/i.test(navigator.userAgent) ? 1 : 0;
});
// Kept by the page from the browser's online and offline events.
EM_JS(int, vesk_js_online, (), {
  return (typeof Module.veskOnline === "boolean" ? Module.veskOnline : navigator.onLine) ? 1 : 0;
});
EM_JS(double, vesk_js_pixel_ratio, (), { return window.devicePixelRatio || 1; });
// The safe-area insets in CSS pixels (top, right, bottom, left) as they fall
// on the canvas: the screen's insets less the letterbox bars between the
// screen's edges and the canvas.
EM_JS(void, vesk_js_safe_insets, (float* out), {
  var probe = document.getElementById("safe-area-probe");
  var v = [0, 0, 0, 0];
  if (probe) {
    var s = getComputedStyle(probe);
    v = [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(function(x) { return parseFloat(x) || 0; });
  }
  var c = Module.canvas && Module.canvas.getBoundingClientRect();
  if (c) {
    var bars = [c.top, window.innerWidth - c.right, window.innerHeight - c.bottom, c.left];
    for (var j = 0; j < 4; ++j) v[j] = Math.max(0, v[j] - Math.max(0, bars[j]));
  }
  for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = v[i];
});
// 1 when the browser opened a tab for the address, 0 when it refused (a pop-up
// blocker). The new tab is cut off from the game's page at once; asking with
// "noopener" would make every open look refused.
EM_JS(int, vesk_js_open, (const char* url), {
  var w = window.open(UTF8ToString(url), "_blank");
  if (!w) return 0;
  try { w.opener = null; } catch (e) {}
  return 1;
});
EM_JS(void, vesk_js_open_file, (const char* path), {
  if (Module.veskOpenFile) Module.veskOpenFile(UTF8ToString(path));
});
EM_JS(void, vesk_js_quit, (), { if (Module.veskQuit) Module.veskQuit(); });
EM_JS(void, vesk_js_share, (const char* path, const char* subject, const char* text), {
  if (Module.veskShare) Module.veskShare(UTF8ToString(path), UTF8ToString(subject), UTF8ToString(text));
});
EM_JS(void, vesk_js_clipboard, (const char* text), {
  var t = UTF8ToString(text);
  if (navigator.clipboard && navigator.clipboard.writeText)
    navigator.clipboard.writeText(t).catch(function(e) { console.warn("clipboard: " + e); });
});
// clang-format on

namespace vesk::platform::web {

WebSystem::WebSystem(sdl::SystemOptions options) : SdlSystem(options), log_(options.log) {}

std::string WebSystem::language() {
  char* l = vesk_js_language();
  std::string code = l ? l : "en";
  std::free(l);
  return sdl::languageForLocale(code, "");
}

PlatformKind WebSystem::kind() { return kindForBrowser(vesk_js_touch_screen() != 0, vesk_js_mobile_browser() != 0); }

bool WebSystem::internetReachable() { return vesk_js_online() != 0; }

ScreenInfo WebSystem::screen() {
  ScreenInfo s = SdlSystem::screen();  // the canvas's pixels
  float ratio = static_cast<float>(vesk_js_pixel_ratio());
  if (!(ratio > 0)) ratio = 1;
  float inset[4] = {0, 0, 0, 0};
  vesk_js_safe_insets(inset);
  float top = inset[0] * ratio, right = inset[1] * ratio, bottom = inset[2] * ratio, left = inset[3] * ratio;
  float w = float(s.width), h = float(s.height);
  s.safeArea = RectF{left, top, std::max(0.0f, w - left - right), std::max(0.0f, h - top - bottom)};
  s.scale = ratio;
  return s;
}

UrlTicket WebSystem::openUrl(const std::string& url) {
  if (sdl::isCachedFileUrl(url, cacheFolder())) {
    // The shared screenshot: the page shows it from the game's memory.
    std::string path = cacheFolder() + url.substr(url.rfind('/'));
    vesk_js_open_file(path.c_str());
    return settled({});
  }
  if (!isWebLink(url)) {
    note(LogLevel::Warning, "link refused (only http and https addresses open): " + url);
    return settled({UrlState::Failed, "only http and https addresses open"});
  }
  if (!vesk_js_open(url.c_str())) return settled({UrlState::Failed, "the browser did not open a tab (pop-ups blocked)"});
  return settled({});
}

void WebSystem::requestQuit() {
  SdlSystem::requestQuit();
  vesk_js_quit();
}

void WebSystem::share(const std::string& path, const std::string& subject, const std::string& text) {
  vesk_js_share(path.c_str(), subject.c_str(), text.c_str());
}

void WebSystem::setClipboardText(const std::string& text) { vesk_js_clipboard(text.c_str()); }

}  // namespace vesk::platform::web
