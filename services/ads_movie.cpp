// The video button, and the registration of the ad placements.
#include "core/language.h"
#include "core/flag_stores.h"
#include "services/ads/ad_settings.h"
#include "services/ads/house_ads.h"
#include "services/ads_placements.h"

namespace vesk {

// IDs set in the scene win over the settings. The first video network is prepared whatever the
// consent; the second only past the consent check, so its key is not even read otherwise.
void AdsMovie::Start() {
  const ads::AdSettings& s = ads::settings();
  if (gameId.empty()) gameId = s.videoGameId;
  if (spotId.empty()) spotId = s.video2SpotId;
  ads::Networks net = ads::networks();
  net.video->Initialize(gameId, testMode, type()->name);
  // A player who asked for non-personalised ads never meets the second network: it is not even loaded.
  // Without the consent store nobody knows, so it is not loaded either.
  GdManager* gd = GdManager::Instance();
  if (!gd || gd->flags[consent::kAgreed]) return;
  apiKey = ads::video2ApiKey();
  m_InterstitialVideoAd = net.video2->CreateInterstitialVideoAd(spotId, apiKey, type()->name);
  m_InterstitialVideoAd->Load();
}

// Asks the second network for a video again. Consent is read anew, and nothing happens if Start
// made no ad object.
void AdsMovie::Load() {
  GdManager* gd = GdManager::Instance();
  if (!gd || gd->flags[consent::kAgreed]) return;
  if (m_InterstitialVideoAd) m_InterstitialVideoAd->Load();
}

void AdsMovie::MoviePlay() {
  auto* fm = veskFlagManager::Instance();
  GdManager* gd = GdManager::Instance();
  if (!fm || !gd) return;
  platform::System* system = world().platform().system;
  bool japanese = system && language::isJapanese(system->language());
  // Consent is checked again because it may have changed since Start loaded this ad. If one
  // condition fails, the press falls through to the first network.
  if (m_InterstitialVideoAd && m_InterstitialVideoAd->IsLoaded() && !gd->flags[consent::kAgreed] && japanese) {
    // Set before Show, so that the return from the video does not bring up the interstitial of
    // AdsBG, which clears the flag on that return.
    fm->flags[flag::kSkipNextReturnAd] = true;
    m_InterstitialVideoAd->Show();
    return;
  }
  ads::VideoNetwork* video = ads::networks().video;
  // With neither video ready, the press does nothing and the skip flag keeps its value.
  if (video->IsReady()) {
    fm->flags[flag::kSkipNextReturnAd] = true;
    video->Show();
  }
}

void AdsMovie::OnDestroy() {
  if (!m_InterstitialVideoAd) return;
  m_InterstitialVideoAd->Release();
  m_InterstitialVideoAd.reset();
}

// The strings matter: AdsBG and AdsEND pass "insute" and "AdEND" to Invoke, so a renamed op must
// be renamed there too.
void registerAdTypes(TypeRegistry& reg) {
  ads::registerHouseAdTypes(reg);
  reg.add<AdsHeader>("AdsHeader").op("HeaderShow", &AdsHeader::HeaderShow).op("HeaderHide", &AdsHeader::HeaderHide);
  reg.add<AdsFooter>("AdsFooter").op("FooterShow", &AdsFooter::FooterShow).op("FooterHide", &AdsFooter::FooterHide);
  reg.add<AdsBG>("AdsBG").field("Load1", &AdsBG::Load1).op("insute", &AdsBG::insute);
  reg.add<AdsEND>("AdsEND").op("AdTitle", &AdsEND::AdTitle).op("AdEND", &AdsEND::AdEND);
  reg.add<AdsMovie>("AdsMovie")
      .field("gameId", &AdsMovie::gameId)
      .field("testMode", &AdsMovie::testMode)
      .field("spotId", &AdsMovie::spotId)
      .op("Load", &AdsMovie::Load)
      .op("MoviePlay", &AdsMovie::MoviePlay);
}

}  // namespace vesk
