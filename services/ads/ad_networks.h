// The ad networks as the placements see them: a banner-and-interstitial
// network (requests with extras, interstitials, banners, the adaptive banner
// size, the device scale), a video network and a second video network.
//
// Every call a placement makes and every close a network reports reaches the
// runner's trace as ServiceObserver::onAd(placement, network, action, extras):
//   network "ads"   : LoadAd(request) -> "request" (with the request's extras),
//                     Show -> "show", Hide -> "hide", Destroy -> "destroy",
//                     the player closing an interstitial -> "closed"
//   network "video" : Initialize -> "load", Show -> "show", card closed -> "closed"
//   network "video2": Load -> "load", Show -> "show", Release -> "destroy",
//                     card closed -> "closed"
// Creating a handle and asking whether an ad is loaded are local and not traced.
// The second network's API key is never part of a trace, a log line or the screen.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vesk::ads {

using Extras = std::vector<std::pair<std::string, std::string>>;

struct AdRequest {
  Extras extras;
};

class RequestBuilder {
 public:
  RequestBuilder& AddExtra(const std::string& key, const std::string& value) {
    extras_.emplace_back(key, value);
    return *this;
  }
  AdRequest Build() const { return AdRequest{extras_}; }

 private:
  Extras extras_;
};

// Banner size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;
};

enum class AdPosition { Top, Bottom };

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  // Called on the main thread when the player closes the shown ad.
  std::function<void()> OnAdClosed;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  // A loaded banner shows itself at its position.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

class BannerNetwork {
 public:
  virtual ~BannerNetwork() = default;
  // `placement` names the caller in the trace (its component type).
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId,
                                                             const std::string& placement) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position,
                                                   const std::string& placement) = 0;
  // The anchored adaptive banner size for the current orientation at `widthDp`.
  virtual AdSize AnchoredAdaptiveBannerSize(int widthDp) = 0;
  // Physical pixels per density-independent pixel.
  virtual float DeviceScale() = 0;
};

class VideoNetwork {
 public:
  virtual ~VideoNetwork() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, const std::string& placement) = 0;
  virtual bool IsReady() = 0;  // the default placement
  virtual void Show() = 0;     // the default placement
};

class InterstitialVideoAd {
 public:
  virtual ~InterstitialVideoAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() = 0;
  virtual void Show() = 0;
  virtual void Release() = 0;
};

class SecondVideoNetwork {
 public:
  virtual ~SecondVideoNetwork() = default;
  virtual std::unique_ptr<InterstitialVideoAd> CreateInterstitialVideoAd(const std::string& spotId,
                                                                          const std::string& apiKey,
                                                                          const std::string& placement) = 0;
};

// What the video networks report of the video ads they put on screen, for
// the game's answer to the video button: how many shows began, and how many
// were seen to their end (closed once the ad's own rules count it watched).
// Only ever counts up; a reader compares it with what it saw before.
struct VideoReports {
  long long begun = 0;
  long long watched = 0;
};
VideoReports& videoReports();

struct Networks {
  BannerNetwork* banners = nullptr;
  VideoNetwork* video = nullptr;
  SecondVideoNetwork* video2 = nullptr;
};

// The networks of the running game: the house-ad substitutes unless a test
// installed its own (any null member falls back to the house network).
Networks networks();
void installNetworks(Networks n);

}  // namespace vesk::ads
