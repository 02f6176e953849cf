/*
 * Reads the ad settings from the content folder's YAML file and keeps them, with the second video
 * network's API key, in file-wide state. Reads of the file's values go through ensureLoaded(),
 * which loads on first use and again when the current world's content folder differs from the one
 * last loaded. A key from the environment is held apart from the file's, so a reload leaves it
 * alone.
 */
#include "services/ads/ad_settings.h"

#include <yaml-cpp/yaml.h>

#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/world.h"
#include "platform/files.h"

namespace vesk::ads {
namespace {

AdSettings g_settings;
std::string g_apiKeyFromFile;
std::string g_apiKeyFromEnvironment;  // taken out of the environment at start-up
constexpr const char* kApiKeyVariable = "VESK_VIDEO2_API_KEY";
std::string g_loadedFor;
bool g_loaded = false;

// Empty when the key is absent or holds a list or map, so a caller can't tell either from an empty
// value.
std::string text(const YAML::Node& n, const char* key) {
  YAML::Node v = n[key];
  return v.IsDefined() && v.IsScalar() ? v.Scalar() : std::string();
}

float number(const YAML::Node& n, const char* key, float fallback) {
  YAML::Node v = n[key];
  if (!v.IsDefined() || !v.IsScalar()) return fallback;
  try {
    return v.as<float>();
  } catch (const YAML::Exception&) {
    Log::error(std::string("settings/ads.yaml: ") + key + " is not a number");
    return fallback;
  }
}

void ensureLoaded() {
  World* w = World::current();
  std::string dir = (w && w->scenes()) ? w->scenes()->contentDir() : "";
  if (!g_loaded || dir != g_loadedFor) reloadSettings(dir);
}

}  // namespace

void reloadSettings(const std::string& contentDir) {
  g_settings = AdSettings{};
  g_apiKeyFromFile.clear();
  // Marked as loaded before the file is tried, so a missing or unreadable file costs one attempt
  // per folder, not one for each settings() call.
  g_loaded = true;
  g_loadedFor = contentDir;
  if (contentDir.empty()) return;
  std::string path = contentDir + "/settings/ads.yaml";
  platform::files::ReadResult file = platform::files::read(path, platform::files::Kind::Settings);
  if (!file.ok) {
    // The ads then run on their defaults.
    if (!file.missing) Log::error(file.error + " (the ads use their defaults)");
    return;
  }
  try {
    // Malformed YAML throws here, before any field is assigned, which leaves the defaults set at
    // the top in place.
    YAML::Node n = YAML::Load(file.bytes);
    if (!n.IsMap()) {
      Log::error(path + ": expected key: value lines");
      return;
    }
    g_settings.headerAdUnit = text(n, "header_ad_unit");
    g_settings.footerAdUnit = text(n, "footer_ad_unit");
    g_settings.backgroundAdUnit = text(n, "background_ad_unit");
    g_settings.endingAdUnit = text(n, "ending_ad_unit");
    g_settings.videoGameId = text(n, "video_game_id");
    g_settings.video2SpotId = text(n, "video2_spot_id");
    g_apiKeyFromFile = text(n, "video2_api_key");
    g_settings.loadSeconds = number(n, "house_load_seconds", g_settings.loadSeconds);
    g_settings.videoSeconds = number(n, "house_video_seconds", g_settings.videoSeconds);
  } catch (const YAML::Exception& e) {
    // The parser's message may quote the line, and the line may hold the key: give only the place.
    Log::error(path + ":" + std::to_string(e.mark.line + 1) + ": not readable");
  }
}

const AdSettings& settings() {
  ensureLoaded();
  return g_settings;
}

void takeApiKeyFromEnvironment() { g_apiKeyFromEnvironment = platform::files::takeEnvironment(kApiKeyVariable); }

std::string video2ApiKey() {
  // Set again after start-up (by the program that embeds the game): taken the same way.
  if (!platform::files::environment(kApiKeyVariable).empty()) takeApiKeyFromEnvironment();
  // The environment's key wins over the file's and is returned without loading the settings.
  if (!g_apiKeyFromEnvironment.empty()) return g_apiKeyFromEnvironment;
  ensureLoaded();
  return g_apiKeyFromFile;
}

}  // namespace vesk::ads
