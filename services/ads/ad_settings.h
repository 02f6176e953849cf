// The ad settings of the game (content/settings/ads.yaml): ad unit
// identifiers of the four banner and interstitial placements, the video
// network's game identifier, the second video network's spot identifier and
// API key, and the timings of the house ads.
#pragma once
#include <string>

namespace vesk::ads {

struct AdSettings {
  std::string headerAdUnit, footerAdUnit, backgroundAdUnit, endingAdUnit;
  std::string videoGameId;
  std::string video2SpotId;
  float loadSeconds = 0.5f;    // simulated load time of a house ad, in game seconds
  float videoSeconds = 5.0f;   // countdown of a house video card before it can be closed
};

// The settings of the running game's content folder (read on first use).
const AdSettings& settings();

// The second video network's API key: the environment variable
// VESK_VIDEO2_API_KEY when it is set and not empty, else the settings file's
// value. A secret: never log it, show it or put it in a trace.
std::string video2ApiKey();

// Takes VESK_VIDEO2_API_KEY out of the process environment and keeps it for
// video2ApiKey() (an unset variable forgets a key taken before). The program
// calls it first thing, before anything is started that would inherit the
// environment (the browser, the system's opener, the display probe).
void takeApiKeyFromEnvironment();

// Re-reads the settings from `contentDir` (tests, a changed content folder).
void reloadSettings(const std::string& contentDir);

}  // namespace vesk::ads
