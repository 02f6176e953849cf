#include "services/ads/ad_settings.h"

#include <yaml-cpp/yaml.h>

#include <cstdlib>
#include <filesystem>

#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/world.h"

namespace vesk::ads {
namespace {

AdSettings g_settings;
std::string g_apiKeyFromFile;
std::string g_loadedFor;
bool g_loaded = false;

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
  g_loaded = true;
  g_loadedFor = contentDir;
  if (contentDir.empty()) return;
  std::string path = contentDir + "/settings/ads.yaml";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  try {
    YAML::Node n = YAML::LoadFile(path);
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

std::string video2ApiKey() {
  if (const char* env = std::getenv("VESK_VIDEO2_API_KEY"); env && *env) return env;
  ensureLoaded();
  return g_apiKeyFromFile;
}

}  // namespace vesk::ads
