// The house ads: our own substitutes for the ad networks. Nothing leaves the
// machine; banners, interstitials and video cards are "more games" cards drawn
// by the game itself: word-free pictures from content/art/ads/plain/ with
// their words in the player's language (house_ad_words.h).
//
// A load takes a short time counted in game seconds (settings: house_load_seconds)
// and fails when it is asked for while the device is offline or while the
// watcher of the game says the ad networks fail (ServiceObserver::adsFailing,
// the runner's `ads failing`).
// Full-screen ads lie over the whole canvas (object "HouseAd") with a close
// control ("HouseAdClose"); a video card first counts down
// ("HouseAdCountdown"). Closing reports "closed" on the main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "services/ads/ad_networks.h"

namespace vesk {
class GameObject;
class Text;
}  // namespace vesk

namespace vesk::ads {

// Trace one ad call (nothing without a running world or an observer).
void trace(const std::string& placement, const std::string& network, const std::string& action,
           const Extras& extras = {});

// The state of one load: asked for at a moment, ready after the load time, or failed.
struct HouseLoad {
  bool requested = false;
  bool failed = false;
  bool consumed = false;  // shown: a new load is needed
  double readyAt = 0;
  // Starts a load now; `who` names it in the log when it fails.
  void start(const std::string& who);
  bool loaded() const;
};

struct HouseBanner {
  std::string placement;
  std::string creative;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  HouseLoad load;
  bool hidden = false;
  bool destroyed = false;
  Ref<GameObject> object;  // the drawn banner, once loaded
};

// The persistent helper object of the house ads: keeps the full-screen ad
// over whatever scene is loaded, counts video cards down, puts loaded
// banners on screen, and holds the video network's default placement.
class HouseAdHost : public Component {
 public:
  // The host of the running world, made on first use.
  static HouseAdHost* get();

  struct FullScreen {
    std::string placement, network, creative;
    float countdown = 0;  // seconds before the close control appears (video cards)
    std::function<void()> onClosed;
  };
  void showFullScreen(FullScreen fs);
  bool showingFullScreen() const { return showing_; }
  void Close();  // the close control

  void track(const std::shared_ptr<HouseBanner>& b) { banners_.push_back(b); }
  // Shows each drawn banner unless it is hidden, destroyed or under a full-screen ad.
  void layBanners();
  std::string nextBannerCreative();
  std::string nextInterstitialCreative();

  // The video network's default placement.
  bool videoInitialised = false;
  std::string videoPlacement;
  HouseLoad videoLoad;

  void Update() override;

 private:
  void buildCover();
  void placeBanner(HouseBanner& b);
  bool showing_ = false;
  FullScreen current_;
  float left_ = 0;
  Ref<GameObject> cover_;
  Ref<GameObject> close_;
  Ref<Text> countdown_;
  std::vector<std::shared_ptr<HouseBanner>> banners_;  // until destroyed
  int bannerCount_ = 0, interstitialCount_ = 0;
};

class HouseBannerNetwork : public BannerNetwork {
 public:
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId,
                                                     const std::string& placement) override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position,
                                           const std::string& placement) override;
  AdSize AnchoredAdaptiveBannerSize(int widthDp) override;
  float DeviceScale() override;
};

class HouseVideoNetwork : public VideoNetwork {
 public:
  void Initialize(const std::string& gameId, bool testMode, const std::string& placement) override;
  bool IsReady() override;
  void Show() override;
};

class HouseSecondVideoNetwork : public SecondVideoNetwork {
 public:
  std::unique_ptr<InterstitialVideoAd> CreateInterstitialVideoAd(const std::string& spotId, const std::string& apiKey,
                                                                  const std::string& placement) override;
};

// A well-formed key of the second video network: 40 lower-case hexadecimal digits.
bool isWellFormedApiKey(const std::string& key);

void registerHouseAdTypes(TypeRegistry& reg);

}  // namespace vesk::ads
