#include "services/ads/house_ads.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "core/language.h"
#include "services/ads/ad_settings.h"
#include "services/ads/house_ad_words.h"
#include "services/service_observer.h"

namespace vesk::ads {
namespace {

constexpr float kCanvasW = 1080, kCanvasH = 1920;
constexpr float kBannerBand = 150;  // the top bar and the footer band are 150 units tall
constexpr double kTimeSlack = 1e-6;

HouseBannerNetwork g_banners;
HouseVideoNetwork g_video;
HouseSecondVideoNetwork g_video2;
Networks g_installed;

Sprite spriteFor(const std::string& name) {
  World* w = World::current();
  platform::TextureId id = (w && w->platform().graphics) ? w->platform().graphics->texture(name) : 1;
  return Sprite{name, id == platform::kNoTexture ? 1u : id};
}

// The player's language, for the words on the cards.
language::Shipped playerLanguage() {
  World* w = World::current();
  return (w && w->platform().system) ? language::shippedOf(w->platform().system->language())
                                     : language::Shipped::Other;
}

// Shows the creative on `o` at `size`: its word-free picture with the words
// in the player's language laid over it, or the picture as it is.
void showCreative(GameObject* o, const std::string& creative, Vec2 size) {
  auto* img = o->AddComponent<Image>();
  const AdCard* card = adCard(creative);
  img->sprite = spriteFor(card ? card->picture : creative);
  if (card) layWords(o, *card, playerLanguage(), size);
}

// Why a load asked for now fails, or empty when it may succeed.
std::string failureNow() {
  World* w = World::current();
  if (!w) return "no game running";
  auto& p = w->platform();
  if (ServiceObserver* o = serviceObserver(*w); o && o->adsFailing()) return "the ad network failed";
  if (!p.system || !p.system->internetReachable()) return "no network";
  return "";
}

class HouseInterstitial : public InterstitialAd {
 public:
  explicit HouseInterstitial(std::string placement) : placement_(std::move(placement)) {}
  void LoadAd(const AdRequest& request) override {
    trace(placement_, "ads", "request", request.extras);
    if (destroyed_) return;
    load_.start(placement_ + " interstitial");
  }
  bool IsLoaded() override { return !destroyed_ && load_.loaded(); }
  void Show() override {
    trace(placement_, "ads", "show");
    if (!IsLoaded()) return;
    HouseAdHost* host = HouseAdHost::get();
    if (!host || host->showingFullScreen()) return;
    load_.consumed = true;
    std::weak_ptr<bool> alive = alive_;
    HouseInterstitial* self = this;
    host->showFullScreen({placement_, "ads", host->nextInterstitialCreative(), 0, [alive, self] {
                            if (alive.expired() || self->destroyed_) return;
                            // The handler may destroy this interstitial: call a copy.
                            auto handler = self->OnAdClosed;
                            if (handler) handler();
                          }});
  }
  void Destroy() override {
    trace(placement_, "ads", "destroy");
    destroyed_ = true;
  }

 private:
  std::string placement_;
  HouseLoad load_;
  bool destroyed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class HouseBannerView : public BannerView {
 public:
  // The drawn banner is an object of the current scene and goes with it; the
  // placement destroys its banner before it goes itself.
  explicit HouseBannerView(std::shared_ptr<HouseBanner> b) : b_(std::move(b)) {}
  void LoadAd(const AdRequest& request) override {
    trace(b_->placement, "ads", "request", request.extras);
    if (b_->destroyed) return;
    b_->load.start(b_->placement + " banner");
    if (HouseAdHost* host = HouseAdHost::get()) host->track(b_);
  }
  void Show() override {
    trace(b_->placement, "ads", "show");
    b_->hidden = false;
    if (HouseAdHost* host = HouseAdHost::get()) host->layBanners();
  }
  void Hide() override {
    trace(b_->placement, "ads", "hide");
    b_->hidden = true;
    if (GameObject* o = b_->object.get()) o->SetActive(false);
  }
  void Destroy() override {
    trace(b_->placement, "ads", "destroy");
    b_->destroyed = true;
    // Out of sight now; the host removes the object in its next step (this may
    // run while the scene itself is being taken down).
    if (GameObject* o = b_->object.get()) o->SetActive(false);
  }

 private:
  std::shared_ptr<HouseBanner> b_;
};

class HouseVideoAd : public InterstitialVideoAd {
 public:
  HouseVideoAd(std::string placement, bool keyUsable) : placement_(std::move(placement)), keyUsable_(keyUsable) {}
  void Load() override {
    trace(placement_, "video2", "load");
    if (released_) return;
    if (!keyUsable_) {
      Log::warning("video2: no usable API key is configured; its ads are not loaded");
      load_ = HouseLoad{};
      load_.requested = true;
      load_.failed = true;
      return;
    }
    load_.start(placement_ + " video2");
  }
  bool IsLoaded() override { return !released_ && load_.loaded(); }
  void Show() override {
    trace(placement_, "video2", "show");
    if (!IsLoaded()) return;
    HouseAdHost* host = HouseAdHost::get();
    if (!host || host->showingFullScreen()) return;
    load_.consumed = true;
    host->showFullScreen({placement_, "video2", "art/ads/video_card", settings().videoSeconds, {}});
    ++videoReports().begun;
  }
  void Release() override {
    trace(placement_, "video2", "destroy");
    released_ = true;
  }

 private:
  std::string placement_;
  bool keyUsable_;
  HouseLoad load_;
  bool released_ = false;
};

}  // namespace

Networks networks() {
  Networks n = g_installed;
  if (!n.banners) n.banners = &g_banners;
  if (!n.video) n.video = &g_video;
  if (!n.video2) n.video2 = &g_video2;
  return n;
}

void installNetworks(Networks n) { g_installed = n; }

VideoReports& videoReports() {
  static VideoReports reports;
  return reports;
}

void trace(const std::string& placement, const std::string& network, const std::string& action,
           const Extras& extras) {
  World* w = World::current();
  if (ServiceObserver* o = w ? serviceObserver(*w) : nullptr) o->onAd(placement, network, action, extras);
}

void HouseLoad::start(const std::string& who) {
  requested = true;
  consumed = false;
  std::string why = failureNow();
  failed = !why.empty();
  World* w = World::current();
  readyAt = (w ? w->time() : 0) + settings().loadSeconds;
  if (failed) Log::info("house ads: " + who + " did not load (" + why + ")");
}

bool HouseLoad::loaded() const {
  World* w = World::current();
  return requested && !failed && !consumed && w && w->time() + kTimeSlack >= readyAt;
}

bool isWellFormedApiKey(const std::string& key) {
  return key.size() == 40 &&
         std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}

// ---- the host

HouseAdHost* HouseAdHost::get() {
  World* w = World::current();
  if (!w) return nullptr;
  const TypeInfo* t = TypeRegistry::global().typeOf<HouseAdHost>();
  if (auto* found = static_cast<HouseAdHost*>(w->findComponent(t, false))) return found;
  GameObject* obj = w->createObject("HouseAds");
  w->DontDestroyOnLoad(obj);
  return obj->AddComponent<HouseAdHost>();
}

std::string HouseAdHost::nextBannerCreative() { return "art/ads/banner_" + std::to_string(bannerCount_++ % 3 + 1); }

std::string HouseAdHost::nextInterstitialCreative() {
  return "art/ads/interstitial_" + std::to_string(interstitialCount_++ % 2 + 1);
}

void HouseAdHost::showFullScreen(FullScreen fs) {
  current_ = std::move(fs);
  showing_ = true;
  left_ = current_.countdown;
  buildCover();
  layBanners();
}

void HouseAdHost::layBanners() {
  // A full-screen ad covers the whole screen, the banners too: they wait out
  // of sight under it and come back when it is closed.
  for (auto& b : banners_)
    if (GameObject* o = b->object.get()) o->SetActive(!b->hidden && !b->destroyed && !showing_);
}

void HouseAdHost::buildCover() {
  World& w = world();
  if (GameObject* old = cover_.get()) w.Destroy(old);
  // A root of the current scene, made last, lies over everything the scene draws and takes every tap.
  GameObject* root = w.createObject("HouseAd");
  root->overDrawingPass = true;  // over the fade too: the ending's ad is shown over its fade to the title
  root->rect = RectLayout{{kCanvasW, kCanvasH}, {0, 0}, {0, 0}, false};
  showCreative(root, current_.creative, {kCanvasW, kCanvasH});
  cover_ = Ref<GameObject>(root);

  GameObject* close = w.createObject("HouseAdClose", root);
  close->rect = RectLayout{{132, 132}, {1, 0}, {1, 0}, false};  // a thumb wide (48 dp)
  close->localPosition = {-30, 40, 0};
  close->AddComponent<Image>()->sprite = spriteFor("art/ui/btn_close");
  Ref<HouseAdHost> self(this);
  close->AddComponent<Button>()->listeners.push_back([self] {
    if (HouseAdHost* h = self.get()) h->Close();
  });
  close->SetActive(left_ <= 0);
  close_ = Ref<GameObject>(close);

  GameObject* count = w.createObject("HouseAdCountdown", root);
  count->rect = RectLayout{{160, 120}, {1, 0}, {1, 0}, false};
  count->localPosition = {-30, 110, 0};
  auto* t = count->AddComponent<Text>();
  t->setFontSize(56);
  t->color = Color{1, 1, 1, 1};
  t->raycastTarget = false;
  t->setText(std::to_string(static_cast<int>(std::ceil(left_))));
  count->SetActive(left_ > 0);
  countdown_ = Ref<Text>(t);
}

void HouseAdHost::Close() {
  if (!showing_ || left_ > 0) return;
  showing_ = false;
  if (GameObject* o = cover_.get()) world().Destroy(o);
  cover_ = Ref<GameObject>();
  layBanners();
  FullScreen done = std::move(current_);
  current_ = FullScreen{};
  trace(done.placement, done.network, "closed");
  // A video card closes only once its count has run out: it was watched.
  if (done.network == "video" || done.network == "video2") ++videoReports().watched;
  if (done.network == "video") videoLoad.start(done.placement + " video");  // the default placement loads again
  if (done.onClosed) done.onClosed();
}

void HouseAdHost::placeBanner(HouseBanner& b) {
  World& w = world();
  platform::ScreenInfo s = w.platform().system ? w.platform().system->screen() : platform::ScreenInfo{};
  // Banner size in density-independent pixels -> device pixels -> canvas units.
  float toCanvas = s.width > 0 ? kCanvasW / s.width : 1;
  float width = std::min(kCanvasW, b.size.width * s.scale * toCanvas);
  float height = std::min(kBannerBand, b.size.height * s.scale * toCanvas);
  GameObject* o = w.createObject("HouseBanner" + b.placement);
  o->rect = RectLayout{{width, height}, {0, 0}, {0, 0}, false};
  o->localPosition = {(kCanvasW - width) / 2, b.position == AdPosition::Top ? 0 : kCanvasH - height, 0};
  showCreative(o, b.creative, {width, height});
  b.object = Ref<GameObject>(o);
  o->SetActive(!b.hidden && !showing_);
}

void HouseAdHost::Update() {
  if (showing_) {
    // A scene change took the cover with the old scene: lay it over the new one.
    if (!cover_.get()) buildCover();
    if (left_ > 0) {
      left_ -= world().deltaTime();
      if (Text* t = countdown_.get()) t->setText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, left_)))));
      if (left_ <= 0) {
        if (GameObject* c = close_.get()) c->SetActive(true);
        if (Text* t = countdown_.get()) t->gameObject()->SetActive(false);
      }
    }
  }
  std::erase_if(banners_, [this](const std::shared_ptr<HouseBanner>& b) {
    if (!b->destroyed) return false;
    if (GameObject* o = b->object.get()) world().Destroy(o);
    return true;
  });
  for (auto& b : banners_)
    if (b->load.loaded() && !b->object.get()) placeBanner(*b);
}

// ---- the networks

std::unique_ptr<InterstitialAd> HouseBannerNetwork::CreateInterstitial(const std::string&,
                                                                       const std::string& placement) {
  return std::make_unique<HouseInterstitial>(placement);
}

std::unique_ptr<BannerView> HouseBannerNetwork::CreateBanner(const std::string&, AdSize size, AdPosition position,
                                                             const std::string& placement) {
  auto b = std::make_shared<HouseBanner>();
  b->placement = placement;
  b->size = size;
  b->position = position;
  HouseAdHost* host = HouseAdHost::get();
  b->creative = host ? host->nextBannerCreative() : "art/ads/banner_1";
  return std::make_unique<HouseBannerView>(b);
}

AdSize HouseBannerNetwork::AnchoredAdaptiveBannerSize(int widthDp) {
  // Our house rule for a phone held upright: about a seventh of the width, 50 to 90 tall.
  return AdSize{widthDp, std::clamp(widthDp / 7, 50, 90)};
}

float HouseBannerNetwork::DeviceScale() {
  World* w = World::current();
  return (w && w->platform().system) ? w->platform().system->screen().scale : 1.0f;
}

void HouseVideoNetwork::Initialize(const std::string&, bool, const std::string& placement) {
  trace(placement, "video", "load");
  HouseAdHost* host = HouseAdHost::get();
  if (!host) return;
  host->videoInitialised = true;
  host->videoPlacement = placement;
  host->videoLoad.start(placement + " video");
}

bool HouseVideoNetwork::IsReady() {
  HouseAdHost* host = HouseAdHost::get();
  if (!host || !host->videoInitialised) return false;
  // The network keeps trying in the background: a failed load starts again when asked.
  if (host->videoLoad.failed) host->videoLoad.start(host->videoPlacement + " video");
  return host->videoLoad.loaded();
}

void HouseVideoNetwork::Show() {
  HouseAdHost* host = HouseAdHost::get();
  std::string placement = host ? host->videoPlacement : "";
  trace(placement, "video", "show");
  if (!host || !IsReady() || host->showingFullScreen()) return;
  host->videoLoad.consumed = true;
  host->showFullScreen({placement, "video", "art/ads/video_card", settings().videoSeconds, {}});
  ++videoReports().begun;
}

std::unique_ptr<InterstitialVideoAd> HouseSecondVideoNetwork::CreateInterstitialVideoAd(const std::string& spotId,
                                                                                        const std::string& apiKey,
                                                                                        const std::string& placement) {
  // The house network only checks that the key has the shape of one; it never keeps or shows it.
  return std::make_unique<HouseVideoAd>(placement, !spotId.empty() && isWellFormedApiKey(apiKey));
}

void registerHouseAdTypes(TypeRegistry& reg) { reg.add<HouseAdHost>("HouseAdHost"); }

}  // namespace vesk::ads
