// The top and bottom banners, and the request every placement builds.
#include <string>

#include "core/flag_stores.h"
#include "engine/log.h"
#include "services/ads/ad_settings.h"
#include "services/ads_placements.h"

namespace vesk {

// The flag is read anew at each call, so a request made after the player's answer follows that
// answer.
std::optional<ads::AdRequest> requestWithConsent() {
  GdManager* gd = GdManager::Instance();
  if (!gd) return std::nullopt;
  ads::RequestBuilder builder;
  if (gd->flags[consent::kAgreed]) builder.AddExtra("npa", "1");
  return builder.Build();
}

std::string AdsHeader::adUnit() const { return ads::settings().headerAdUnit; }
std::string AdsFooter::adUnit() const { return ads::settings().footerAdUnit; }

// Without a consent store the banner on screen stays as it is. Past that check the old one is
// destroyed first, so a component never holds two, and the later returns leave bannerView empty.
void AdsBanner::RequestBanner() {
  std::optional<ads::AdRequest> request = requestWithConsent();
  if (!request) return;
  ads::BannerNetwork* net = ads::networks().banners;
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  platform::System* system = world().platform().system;
  if (!system) return;
  platform::ScreenInfo screen = system->screen();
  float pixels = screen.safeArea.w > 0 ? screen.safeArea.w : static_cast<float>(screen.width);
  float scale = net->DeviceScale();
  // The negated test also turns away NaN. At a scale of 2.5, 1080 pixels give 432 dp; the fraction
  // is cut off, so 1081 pixels give 432 too.
  if (!(scale > 0)) return;
  int widthDp = static_cast<int>(pixels / scale);
  Log::info("requesting width: " + std::to_string(widthDp));
  ads::AdSize size = net->AnchoredAdaptiveBannerSize(widthDp);
  bannerView = net->CreateBanner(adUnit(), size, position(), type()->name);
  // A loaded banner shows itself: no Show after the load.
  bannerView->LoadAd(*request);
}

void AdsBanner::ShowBanner() {
  if (bannerView) bannerView->Show();
}

// After this, ShowBanner finds no banner and does nothing until RequestBanner makes a new one.
void AdsBanner::HideBanner() {
  if (!bannerView) return;
  bannerView->Hide();
  bannerView->Destroy();
  bannerView.reset();
}

void AdsBanner::OnDestroy() {
  // A banner must not outlive its scene.
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
}

}  // namespace vesk
