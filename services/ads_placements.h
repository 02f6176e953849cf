// The five ad placements: banners at the top and the bottom of the screen,
// the interstitial on the return from the background, the interstitial
// between an ending and the title, and the video button.
//
// Every banner and interstitial request carries the extra "npa" = "1" while
// consent flag 1 is set (the player asked for non-personalised ads); then the
// second video network is not used at all.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/world.h"
#include "services/ads/ad_networks.h"

namespace vesk {

// A request built with the player's consent, read at this moment; none
// without the consent store (no request goes out on a guess).
std::optional<ads::AdRequest> requestWithConsent();

// A banner requested at the component's first frame and kept until hidden.
class AdsBanner : public Component {
 public:
  std::unique_ptr<ads::BannerView> bannerView;
  void Start() override { RequestBanner(); }
  void OnDestroy() override;
  void RequestBanner();
  void ShowBanner();
  void HideBanner();  // hides it, then destroys it

 protected:
  virtual ads::AdPosition position() const = 0;
  virtual std::string adUnit() const = 0;
};

class AdsHeader : public AdsBanner {
 public:
  void HeaderShow() { ShowBanner(); }
  void HeaderHide() { HideBanner(); }

 protected:
  ads::AdPosition position() const override { return ads::AdPosition::Top; }
  std::string adUnit() const override;
};

class AdsFooter : public AdsBanner {
 public:
  void FooterShow() { ShowBanner(); }
  void FooterHide() { HideBanner(); }

 protected:
  ads::AdPosition position() const override { return ads::AdPosition::Bottom; }
  std::string adUnit() const override;
};

// The interstitial shown when the player comes back to the game, unless a
// video ad was just started (flag 150).
class AdsBG : public Component {
 public:
  Ref<GameObject> Load1;  // the cover shown from just before the ad until it is closed
  std::unique_ptr<ads::InterstitialAd> interstitial;

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void insute();
  void RequestInterstitial();

 private:
  void Closed();
};

// The interstitial shown over the fade from an ending to the title.
class AdsEND : public Component {
 public:
  std::unique_ptr<ads::InterstitialAd> interstitial;

  void Awake() override;
  void AdTitle();
  void AdEND();
  void RequestInterstitial();
};

// The video button: the second video network on Japanese devices of players
// who did not ask for non-personalised ads, else the video network.
class AdsMovie : public Component {
 public:
  std::string gameId;  // empty: the setting
  bool testMode = false;
  std::string spotId;  // empty: the setting
  std::unique_ptr<ads::InterstitialVideoAd> m_InterstitialVideoAd;

  void Start() override;
  void OnDestroy() override;
  void Load();
  void MoviePlay();

 private:
  std::string apiKey;  // the secret key of the second network: from the environment or the settings, never a scene field
};

void registerAdTypes(TypeRegistry& reg);

}  // namespace vesk
