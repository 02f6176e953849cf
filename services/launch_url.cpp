#include "core/links.h"
#include "services/share.h"

namespace vesk {

// Only http and https addresses reach the browser; anything else is refused
// and written to the log by the hand-off.
void LaunchURL::urlLinkOrWeb() { links::openInBrowser(URL); }

}  // namespace vesk
