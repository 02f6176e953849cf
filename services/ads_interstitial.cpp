// The two interstitials: on the return from the background, and between an
// ending and the title.
#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "engine/scene_object.h"
#include "services/ads/ad_settings.h"
#include "services/ads_placements.h"

namespace vesk {

// Clears a skip flag left set earlier, so that it cannot suppress the first return in this scene.
void AdsBG::Awake() {
  auto* fm = veskFlagManager::Instance();
  if (!fm) return;
  fm->flags[flag::kSkipNextReturnAd] = false;
  RequestInterstitial();
}

void AdsBG::RequestInterstitial() {
  std::optional<ads::AdRequest> request = requestWithConsent();
  if (!request) return;
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  interstitial = ads::networks().banners->CreateInterstitial(ads::settings().backgroundAdUnit, type()->name);
  // The callback holds a Ref and looks the component up when the ad closes; if it is gone by then,
  // nothing happens.
  Ref<AdsBG> self(this);
  interstitial->OnAdClosed = [self] {
    if (AdsBG* bg = self.get()) bg->Closed();
  };
  interstitial->LoadAd(*request);
}

void AdsBG::OnApplicationPause(bool paused) {
  if (paused) return;  // only the way back counts
  auto* fm = veskFlagManager::Instance();
  if (!fm) return;
  // All three must hold: an ad exists, its load has finished, and no video ad was just started. If
  // the cover is then missing, the loaded ad is kept unshown.
  if (interstitial && interstitial->IsLoaded() && !fm->flags[flag::kSkipNextReturnAd]) {
    GameObject* cover = Load1.get();
    if (!cover) return;
    cover->SetActive(true);
    // insute runs by its registered name 0.1 s later, so the cover is up before the ad.
    Invoke("insute", 0.1f);
    return;
  }
  // Skipped after a video ad, or nothing loaded: start again with a fresh one.
  fm->flags[flag::kSkipNextReturnAd] = false;
  RequestInterstitial();
}

void AdsBG::insute() {
  if (interstitial) interstitial->Show();
}

// Ends the cycle begun by OnApplicationPause: the cover goes away and the ad for the next return
// starts to load.
void AdsBG::Closed() {
  GameObject* cover = Load1.get();
  if (!cover) return;
  cover->SetActive(false);
  auto* fm = veskFlagManager::Instance();
  if (!fm) return;
  fm->flags[flag::kSkipNextReturnAd] = false;
  RequestInterstitial();
}

void AdsEND::Awake() { RequestInterstitial(); }

void AdsEND::RequestInterstitial() {
  std::optional<ads::AdRequest> request = requestWithConsent();
  if (!request) return;
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  interstitial = ads::networks().banners->CreateInterstitial(ads::settings().endingAdUnit, type()->name);
  interstitial->LoadAd(*request);
}

// With a loaded ad the fade takes 0.3 s and AdEND is called after the same time; otherwise the
// fade takes 2 s and no ad is shown. An ad still loading counts as none.
void AdsEND::AdTitle() {
  if (interstitial && interstitial->IsLoaded()) {
    fadeTo("vesktitle", 0.3f);
    Invoke("AdEND", 0.3f);  // shows the ad over the fade
    return;
  }
  fadeTo("vesktitle", 2.0f);
}

void AdsEND::AdEND() {
  if (interstitial) interstitial->Show();
}

}  // namespace vesk
