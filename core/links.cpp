/*
 * Keeps a table of web addresses by key, read from YAML, and hands an address to the device's
 * browser after checking it. Look-ups go through ensureLoaded, which reads the files again when
 * the current world's content folder has changed. The link last refused or handed over sits in one
 * shared slot, g_followed: openLink and openInBrowser fill it, and takeFailure, called again and
 * again, asks the device about it and empties it once the outcome is known.
 */
#include "core/links.h"

#include <yaml-cpp/yaml.h>

#include <map>

#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/world.h"
#include "platform/files.h"

namespace vesk::links {
namespace {

std::map<std::string, std::string> g_links;
std::string g_loadedFor;
// Tells "never read" from "read for an empty folder": g_loadedFor starts empty, so without this a
// game with no content folder would never read the player's own file.
bool g_loaded = false;

// The last link followed, until its outcome is known and reported.
struct Followed {
  enum class Kind { None, Awaited, Failed } kind = Kind::None;
  platform::System* system = nullptr;  // asked about the ticket
  platform::UrlTicket ticket = 0;
  Failure failure;
};
Followed g_followed;

void failed(const std::string& url, const std::string& why) {
  g_followed = Followed{Followed::Kind::Failed, nullptr, 0, Failure{url, why}};
}

// A missing file is no fault (both are optional); anything else that keeps
// it from being read is said once, and the addresses read so far stay.
void readFile(const std::string& path) {
  platform::files::ReadResult file = platform::files::read(path, platform::files::Kind::Settings);
  if (!file.ok) {
    if (!file.missing) Log::error(file.error + " (its addresses are not used)");
    return;
  }
  try {
    YAML::Node n = YAML::Load(file.bytes);
    if (!n.IsMap()) {
      Log::error(path + ": expected key: address lines");
      return;
    }
    // Assigning rather than inserting lets the file read second replace an address from the first;
    // values that are not plain text are skipped.
    for (auto it = n.begin(); it != n.end(); ++it)
      if (it->second.IsScalar()) g_links[it->first.as<std::string>()] = it->second.Scalar();
  } catch (const YAML::Exception& e) {
    Log::error(path + ":" + std::to_string(e.mark.line + 1) + ": " + yamlProblem(e));
  }
}

void ensureLoaded() {
  World* w = World::current();
  std::string dir = (w && w->scenes()) ? w->scenes()->contentDir() : "";
  if (!g_loaded || dir != g_loadedFor) reload(dir);
}

}  // namespace

void reload(const std::string& contentDir) {
  g_links.clear();
  g_loaded = true;
  g_loadedFor = contentDir;
  if (!contentDir.empty()) readFile(contentDir + "/settings/links.yaml");
  std::string config = platform::files::configFolder();
  if (!config.empty()) readFile(config + "/vesk/links.yaml");
}

std::string address(const std::string& key) {
  ensureLoaded();
  auto it = g_links.find(key);
  return it == g_links.end() ? "" : it->second;
}

bool isSafeWebAddress(const std::string& url) {
  if (url.size() > kMaxAddressBytes) return false;
  auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
  size_t scheme = starts("https://") ? 8 : starts("http://") ? 7 : 0;
  if (scheme == 0 || url.size() <= scheme) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up do not count as negative and fall under the 0x20
  // test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool openInBrowser(const std::string& url) {
  if (url.size() > kMaxAddressBytes) {
    Log::warning("refused to open \"" + platform::printable(url, 80) + "\": an address is at most " +
                 std::to_string(kMaxAddressBytes) + " bytes long");
    failed(platform::printable(url, 80), "an address is at most " + std::to_string(kMaxAddressBytes) + " bytes long");
    return false;
  }
  if (!isSafeWebAddress(url)) {
    Log::warning("refused to open \"" + platform::printable(url) + "\": only http and https addresses are opened");
    failed(platform::printable(url), "only http and https addresses are opened");
    return false;
  }
  World* w = World::current();
  if (!w || !w->platform().system) return false;
  platform::System* system = w->platform().system;
  // Returning true means only that the device took the request; takeFailure learns later whether a
  // browser opened it.
  g_followed = Followed{Followed::Kind::Awaited, system, system->openUrl(url), Failure{url, ""}};
  return true;
}

bool takeFailure(Failure* out) {
  if (g_followed.kind == Followed::Kind::Awaited) {
    World* w = World::current();
    // The ticket came from the stored system, so that system is asked only while the current world
    // still uses it; until then the pointer is compared, not followed.
    if (!w || w->platform().system != g_followed.system) {
      g_followed = Followed{};  // that device is gone
      return false;
    }
    platform::UrlOutcome o = g_followed.system->urlOutcome(g_followed.ticket);
    if (o.state == platform::UrlState::Pending) return false;
    if (o.state == platform::UrlState::Opened) {
      g_followed = Followed{};
      return false;
    }
    Log::warning("the browser did not open " + platform::printable(g_followed.failure.url) + ": " + o.why);
    g_followed.failure.why = o.why;
    g_followed.kind = Followed::Kind::Failed;
  }
  if (g_followed.kind != Followed::Kind::Failed) return false;
  if (out) *out = g_followed.failure;
  g_followed = Followed{};
  return true;
}

bool openLink(const std::string& key) {
  std::string url = address(key);
  if (url.empty()) {
    Log::warning("no address is set for \"" + key + "\"");
    failed("", "no address is set for \"" + key + "\"");
    return false;
  }
  return openInBrowser(url);
}

}  // namespace vesk::links
