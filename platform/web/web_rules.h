// What the page decides by itself: which links open, which browsers are phones.
#pragma once

#include <string>

#include "platform/system.h"

namespace vesk::platform::web {

// True for an address the page may open in a new tab: http or https, a host,
// no spaces or control characters.
bool isWebLink(const std::string& url);

// Phones and tablets (a touch screen and a mobile browser) behave as the
// phone build does: the back key asks whether to quit, sharing uses the
// share sheet. Any other browser is a desktop.
PlatformKind kindForBrowser(bool touchScreen, bool mobileBrowser);

}  // namespace vesk::platform::web
