/*
 * Decides from plain values, without calling the page, whether an address may open and which
 * platform kind a browser counts as.
 */
#include "platform/web/web_rules.h"

#include <algorithm>
#include <cctype>

namespace vesk::platform::web {

bool isWebLink(const std::string& url) {
  std::string scheme = url.substr(0, url.find(':'));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return false;
  if (url.compare(scheme.size(), 3, "://") != 0 || url.size() <= scheme.size() + 3) return false;
  char host = url[scheme.size() + 3];
  if (host == '/' || host == '?' || host == '#') return false;
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

PlatformKind kindForBrowser(bool touchScreen, bool mobileBrowser) {
  return touchScreen && mobileBrowser ? PlatformKind::Android : PlatformKind::Desktop;
}

}  // namespace vesk::platform::web
