// The ad placements over the house-ad networks: consent on every request,
// the choice of video network, banner widths, the return-from-background
// interstitial and flag 150, the ending's fades, failing loads, and the
// second network's secret key.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>

#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "services/ads/ad_settings.h"
#include "services/ads_placements.h"
#include "services/video_answer.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// One ad event as the observer was told of it. The extras are the name and value pairs sent along,
// such as npa = 1.
struct AdCall {
  std::string placement, network, action;
  ads::Extras extras;
};

class AdTrace : public testing::RecordingObserver {
 public:
  std::vector<AdCall> calls;
  void onAd(const std::string& p, const std::string& n, const std::string& a, const ads::Extras& e) override {
    // The base class is still told, so its own recording goes on beside `calls`.
    RecordingObserver::onAd(p, n, a, e);
    calls.push_back({p, n, a, e});
  }
  // Returns copies in the order they happened. An empty placement matches all of them.
  std::vector<AdCall> where(const std::string& action, const std::string& placement = "") const {
    std::vector<AdCall> out;
    for (auto& c : calls)
      if (c.action == action && (placement.empty() || c.placement == placement)) out.push_back(c);
    return out;
  }
  bool any(const std::string& network) const {
    for (auto& c : calls)
      if (c.network == network) return true;
    return false;
  }
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // `old_` stays empty when the variable was not set, so the destructor can tell that from a
    // variable set to empty text and unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
    // This has to come after the variable was changed, and the tests that set a key do so before
    // they load the scene under test, because the ads load with that scene.
    ads::takeApiKeyFromEnvironment();  // as the program does at start-up
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
    ads::takeApiKeyFromEnvironment();  // forgets this case's key
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Every placement in one scene, with the return cover and a title scene to fade to.
const char* kAllPlacements = R"(objects:
  - name: Canvas
    size: [1080, 1920]
    anchor: [0, 0]
    pivot: [0, 0]
    children:
      - {name: Header, components: [{type: AdsHeader}]}
      - {name: Footer, components: [{type: AdsFooter}]}
      - {name: Back, components: [{type: AdsBG, Load1: Canvas/Cover}]}
      - {name: Ending, components: [{type: AdsEND}]}
      - {name: Movie, components: [{type: AdsMovie}]}
      - {name: Cover, active: false, stretch: true}
)";

// One headless game with the ad trace: a first scene that brings the
// services, then the scene under test loaded with the consent already set.
class AdWorld {
 public:
  AdWorld() {
    w.world().setObserver(&trace);
    w.scene("vesktitle", "objects:\n  - name: Title\n");
    w.scene("pre", "objects:\n  - name: Pre\n");
  }
  // The "pre" scene runs first so that the consent can be stored before any placement under test
  // exists. The trace is cleared just before the load, so what it holds afterwards belongs to the
  // scene under test. A failed load ends only this helper, not the test that called it.
  void startWith(const char* text, bool agreed) {
    w.scene("ads", text);
    w.start("pre");
    setConsent(consent::kAgreed, agreed);
    trace.calls.clear();
    std::string err;
    ASSERT_TRUE(w.world().loadSceneNow("ads", &err)) << err;
    w.frame();
  }
  // Counts 60 frames to the second, rounds up and adds one, so that the time has surely passed: 1
  // second is 61 frames and 4.5 seconds are 271.
  void wait(float seconds) { w.frames(static_cast<int>(std::ceil(seconds * 60)) + 1); }
  void pause(bool paused) {
    w.session->frame({platform::InputEvent{paused ? platform::InputEvent::Type::Pause : platform::InputEvent::Type::Resume}});
  }
  // Fails when the close button is missing or still hidden, so a card with a countdown must be
  // waited out first. The click is handed to the frame call rather than made between frames.
  void closeFullScreen() {
    GameObject* close = w.find("HouseAdClose");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->activeInHierarchy());
    w.frame([close] { close->GetComponent<Button>()->click(); });
  }

  WorldFixture w;
  AdTrace trace;
};

// The fixture is itself an AdWorld, so tests with one course of events use `w` and `trace`
// directly. Tests that loop over cases build a new AdWorld for each, so that no loaded ad or
// recorded call carries over.
class AdsTest : public ::testing::Test, public AdWorld {};

TEST_F(AdsTest, ConsentPutsNpaOnEveryBannerAndInterstitialRequestAndKeepsTheSecondVideoNetworkOut) {
  for (bool agreed : {false, true}) {
    SCOPED_TRACE(agreed ? "agreed" : "not agreed");
    AdWorld g;
    auto& w = g.w;
    auto& trace = g.trace;
    w.system.languageCode = "ja";
    g.startWith(kAllPlacements, agreed);
    g.wait(1);
    auto requests = trace.where("request");
    std::set<std::string> placements;
    for (auto& r : requests) {
      placements.insert(r.placement);
      EXPECT_EQ(r.network, "ads");
      if (agreed) {
        ASSERT_EQ(r.extras.size(), 1u) << r.placement;
        EXPECT_EQ(r.extras[0], (std::pair<std::string, std::string>{"npa", "1"})) << r.placement;
      } else {
        EXPECT_TRUE(r.extras.empty()) << r.placement;
      }
    }
    // The whole set is compared: each of the four banner and interstitial placements must have
    // asked, and the video placement must not appear among them.
    EXPECT_EQ(placements, (std::set<std::string>{"AdsHeader", "AdsFooter", "AdsBG", "AdsEND"}));
    EXPECT_EQ(trace.any("video2"), !agreed);
    w.call("AdsMovie", "MoviePlay");
    auto shows = trace.where("show", "AdsMovie");
    ASSERT_EQ(shows.size(), 1u);
    // Japanese device: the second network unless the player asked for non-personalised ads.
    EXPECT_EQ(shows[0].network, agreed ? "video" : "video2");
    // Loading again after the show must keep to the same rule, so an explicit reload cannot bring
    // the second network in once the player has agreed.
    w.call("AdsMovie", "Load");
    EXPECT_EQ(trace.any("video2"), !agreed);
  }
}

TEST_F(AdsTest, VideoButtonChoosesTheSecondNetworkOnlyForJapaneseDevicesWithItsAdLoaded) {
  struct Case {
    const char* language;
    const char* key;  // the second network's key; a malformed one keeps its ad from loading
    const char* expected;
  } cases[] = {
      {"ja", "0123456789abcdef0123456789abcdef01234567", "video2"},
      {"ja-JP", "0123456789abcdef0123456789abcdef01234567", "video2"},
      {"JA", "0123456789abcdef0123456789abcdef01234567", "video2"},
      {"ja_jp", "0123456789abcdef0123456789abcdef01234567", "video2"},
      {"ja", "not-a-key", "video"},
      {"en", "0123456789abcdef0123456789abcdef01234567", "video"},
      {"jv", "0123456789abcdef0123456789abcdef01234567", "video"},
  };
  // The language counts as Japanese whatever its case and with a region after "-" or "_". "jv"
  // shares only the first letter and must not match. A Japanese device whose key is malformed
  // falls back to the first network.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.key);
    ScopedEnv env("VESK_VIDEO2_API_KEY", std::string(c.key));
    AdWorld g;
    auto& w = g.w;
    auto& trace = g.trace;
    w.system.languageCode = c.language;
    g.startWith(kAllPlacements, false);
    g.wait(1);
    w.call("AdsMovie", "MoviePlay");
    auto shows = trace.where("show", "AdsMovie");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].network, c.expected);
    // The flag is expected whichever network played, since closing either ad must not lead
    // straight to an interstitial.
    EXPECT_TRUE(flagIs(flag::kSkipNextReturnAd));
  }
}

// Without the consent store nobody knows what the player agreed to: no banner
// or interstitial request goes out, the second video network is not loaded,
// and the video button does nothing.
TEST(AdsWithoutConsentStore, NoRequestGoesOutOnAGuess) {
  // The key is well formed and the device Japanese, so neither can be what keeps the second
  // network out. The scene is started directly because `startWith` would store a consent.
  ScopedEnv env("VESK_VIDEO2_API_KEY", std::string("0123456789abcdef0123456789abcdef01234567"));
  AdWorld g;
  g.w.system.languageCode = "ja";
  g.w.scene("bare", kAllPlacements, false);
  g.w.start("bare");
  g.wait(1);
  g.w.call("AdsMovie", "MoviePlay");
  g.w.call("AdsMovie", "Load");
  EXPECT_TRUE(g.trace.where("request").empty());
  EXPECT_FALSE(g.trace.any("video2"));
  EXPECT_TRUE(g.trace.where("show").empty());
}

TEST_F(AdsTest, VideoButtonDoesNothingWhenNoVideoIsReady) {
  // With every load failing, the press must leave the flag alone too; otherwise the next return
  // would skip its interstitial although no video was played.
  trace.networksFail = true;
  startWith(kAllPlacements, false);
  wait(1);
  w.call("AdsMovie", "MoviePlay");
  EXPECT_TRUE(trace.where("show").empty());
  EXPECT_FALSE(flagIs(flag::kSkipNextReturnAd));
  // The video network keeps trying: once loads work again, a later press plays.
  trace.networksFail = false;
  w.call("AdsMovie", "MoviePlay");
  wait(1);
  w.call("AdsMovie", "MoviePlay");
  // This is the total over all three presses, so the two made after loads work again do not both
  // start an ad.
  EXPECT_EQ(trace.where("show").size(), 1u);
}

TEST_F(AdsTest, BannerWidthComesFromTheSafeAreaOrTheScreen) {
  // The width is the safe area's, or the screen's when the safe area is 0, divided by the scale.
  // 1080 / 2.625 is 411.4 and logged as 411; 1300 / 3.5 is 371.4 and logged as 371. The third case
  // has a safe area narrower than the screen, so it shows which of the two is used.
  struct Case {
    int screenW;
    float safeW;
    float scale;
    const char* line;
  } cases[] = {
      {1080, 1080, 2.625f, "requesting width: 411"},
      {1080, 0, 2.625f, "requesting width: 411"},
      {1440, 1300, 3.5f, "requesting width: 371"},
      {1440, 0, 3.5f, "requesting width: 411"},
      {720, 700, 2.0f, "requesting width: 350"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AdWorld g;
    auto& w = g.w;
    w.system.screenInfo.width = c.screenW;
    w.system.screenInfo.safeArea = RectF{0, 0, c.safeW, c.safeW > 0 ? 1920.0f : 0};
    w.system.screenInfo.scale = c.scale;
    std::vector<std::string> lines;
    // The listener must be in place before the scene loads, because the width is logged during the
    // load. It holds a reference to `lines` and is taken off again before they go out of scope.
    Log::setListener([&](LogLevel, const std::string& t) { lines.push_back(t); });
    g.startWith("objects:\n  - {name: Footer, components: [{type: AdsFooter}]}\n", false);
    Log::setListener(nullptr);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(c.line)), 1);
  }
}

TEST_F(AdsTest, LoadedBannerShowsItselfAndHideDestroysIt) {
  startWith(kAllPlacements, false);
  EXPECT_EQ(w.find("HouseBannerAdsFooter"), nullptr);  // still loading
  wait(1);
  GameObject* top = w.find("HouseBannerAdsHeader");
  GameObject* bottom = w.find("HouseBannerAdsFooter");
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  EXPECT_TRUE(top->activeSelf());
  EXPECT_FLOAT_EQ(top->localPosition.y, 0);
  // Positions run downwards from the top: the header starts at 0, and the footer's lower edge
  // meets the canvas height of 1920.
  EXPECT_FLOAT_EQ(bottom->localPosition.y + bottom->rect.size.y, 1920);
  EXPECT_LE(bottom->rect.size.y, 150);
  EXPECT_TRUE(trace.where("show").empty());  // no show after the load
  w.call("AdsFooter", "FooterHide");
  auto after = trace.calls;
  ASSERT_GE(after.size(), 2u);
  // Hiding must end in exactly these two calls in this order, the banner hidden first and then
  // destroyed. Its object is looked for only after one more frame, and the header's banner must
  // still be there.
  EXPECT_EQ(after[after.size() - 2].action, "hide");
  EXPECT_EQ(after.back().action, "destroy");
  w.frame();
  EXPECT_EQ(w.find("HouseBannerAdsFooter"), nullptr);
  EXPECT_NE(w.find("HouseBannerAdsHeader"), nullptr);
}

TEST_F(AdsTest, FailingOrOfflineLoadsShowNoBanner) {
  // The first pass keeps the device online and lets the networks fail; the second has working
  // networks but no connection. Both wait 2 seconds, longer than the 1 second in which a banner
  // loads in the other tests.
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode == 0 ? "failing" : "offline");
    AdWorld g;
    auto& w = g.w;
    g.trace.networksFail = mode == 0;
    w.system.online = mode != 0 ? false : true;
    g.startWith("objects:\n  - {name: Header, components: [{type: AdsHeader}]}\n", false);
    g.wait(2);
    EXPECT_EQ(w.find("HouseBannerAdsHeader"), nullptr);
  }
}

TEST_F(AdsTest, VideoAdSkipsExactlyOneReturnInterstitial) {
  startWith(kAllPlacements, false);
  wait(1);
  w.call("AdsMovie", "MoviePlay");
  ASSERT_TRUE(flagIs(flag::kSkipNextReturnAd));
  // Six seconds outlast the video card's countdown of 5, so its close button is there to press.
  wait(6);
  closeFullScreen();
  pause(true);
  pause(false);
  // The first return uses up the flag without raising the cover. The half second that follows is
  // longer than the delay before an interstitial shows, so a late one would be caught.
  EXPECT_FALSE(flagIs(flag::kSkipNextReturnAd));
  EXPECT_FALSE(w.find("Cover")->activeSelf());
  wait(0.5);
  EXPECT_TRUE(trace.where("show", "AdsBG").empty());
  // The skipped interstitial was replaced by a new request; once that has loaded, the next return shows it.
  wait(1);
  pause(true);
  pause(false);
  EXPECT_TRUE(w.find("Cover")->activeSelf());
  w.frames(5);  // 0.083 s: not yet
  EXPECT_TRUE(trace.where("show", "AdsBG").empty());
  // Two more frames make seven, or 0.117 s, so the interstitial appears after the fifth frame and
  // no later than the seventh. The cover is up from the return itself and goes when the ad is
  // closed.
  w.frames(2);
  EXPECT_EQ(trace.where("show", "AdsBG").size(), 1u);
  closeFullScreen();
  EXPECT_FALSE(w.find("Cover")->activeSelf());
  EXPECT_EQ(trace.where("closed", "AdsBG").size(), 1u);
  EXPECT_EQ(trace.calls.back().action, "request");  // a fresh interstitial for the next return
}

TEST_F(AdsTest, GoingToTheBackgroundAloneShowsNothingAndAMissingCoverStopsTheReturn) {
  // This AdsBG names no cover in Load1, unlike the one in `kAllPlacements`. Its interstitial has
  // loaded by the time the trace is measured, so a missing cover is what keeps it from showing.
  startWith("objects:\n  - {name: Back, components: [{type: AdsBG}]}\n", false);
  wait(1);
  size_t before = trace.calls.size();
  pause(true);
  EXPECT_EQ(trace.calls.size(), before);
  pause(false);
  wait(1);
  EXPECT_TRUE(trace.where("show").empty());
  EXPECT_EQ(trace.calls.size(), before);  // loaded and not skipped: no new request either
}

TEST_F(AdsTest, VideoCardCanBeClosedOnlyAfterItsCountdown) {
  startWith(kAllPlacements, false);
  wait(1);
  w.call("AdsMovie", "MoviePlay");
  GameObject* close = w.find("HouseAdClose");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeSelf());
  EXPECT_EQ(w.find("HouseAdCountdown")->GetComponent<Text>()->text(), "5");
  // 4.5 seconds are 271 frames, still short of the 5 seconds on the card. The further second
  // brings the total to 332 frames, about 5.5 seconds, when the button must be there.
  wait(4.5);
  EXPECT_FALSE(close->activeSelf());
  wait(1);
  closeFullScreen();
  EXPECT_EQ(w.find("HouseAd"), nullptr);
  EXPECT_EQ(trace.where("closed", "AdsMovie").size(), 1u);
}

TEST_F(AdsTest, EndingWithTheInterstitialLoadedFadesQuicklyAndShowsItOverTheFade) {
  startWith(kAllPlacements, false);
  wait(1);
  trace.overlays.clear();
  trace.scenes.clear();
  w.call("AdsEND", "AdTitle");
  int framesToTitle = 0;
  // The end of the fade is seen by the first scene change recorded since the list was cleared. The
  // limit of 300 frames keeps a fade that never ends from hanging the test.
  while (trace.scenes.empty() && framesToTitle < 300) {
    w.frame();
    ++framesToTitle;
  }
  // 0.3 seconds are 18 frames, and the tolerance lets 16 to 20 pass.
  EXPECT_NEAR(framesToTitle / 60.0, 0.3, 0.04);
  auto shows = trace.where("show", "AdsEND");
  ASSERT_EQ(shows.size(), 1u);
  w.frame();
  GameObject* ad = w.find("HouseAd");
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->activeInHierarchy());
  // Over the fade, not under it: the ad's picture (a full-screen quad in its
  // own colours) comes after the fade's black in the drawing order.
  ASSERT_FALSE(trace.overlays.empty());
  // `n` numbers the quads of all items in drawing order, so a higher number is drawn later and
  // lies on top. -1 means not found.
  int fade = -1, picture = -1, n = 0;
  const auto& items = w.world().drawList().items;
  for (size_t i = 0; i < w.world().drawList().size(); ++i)
    for (size_t q = 0; q + 3 < items[i].vertices.size(); q += 4, ++n) {
      const auto& v = items[i].vertices;
      // A quad has four vertices, and the first and third are opposite corners. Half a unit of
      // slack on each side allows for rounding against the 1080 x 1920 canvas.
      bool wholeScreen = v[q].x <= 0.5f && v[q].y <= 0.5f && v[q + 2].x >= 1079.5f && v[q + 2].y >= 1919.5f;
      if (!wholeScreen) continue;
      const auto& c = v[q].color;
      // The fade is black and partly transparent, so it must still be under way in this frame. The
      // ad's picture has opaque white vertices, which leave its own colours unchanged.
      if (c.r == 0 && c.g == 0 && c.b == 0 && c.a > 0 && c.a < 255) fade = n;
      if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) picture = n;
    }
  // Without this check a fade that was not found would stay at -1, and the comparison below would
  // pass for any picture.
  ASSERT_GE(fade, 0) << "the fade is drawn";
  EXPECT_GT(picture, fade) << "the ad lies under the fade";
  closeFullScreen();
  EXPECT_EQ(w.world().currentScene(), "vesktitle");
}

TEST_F(AdsTest, EndingWithoutTheInterstitialFadesOverTwoSecondsAndShowsNothing) {
  trace.networksFail = true;
  startWith(kAllPlacements, false);
  wait(1);
  trace.scenes.clear();
  w.call("AdsEND", "AdTitle");
  int framesToTitle = 0;
  while (trace.scenes.empty() && framesToTitle < 600) {
    w.frame();
    ++framesToTitle;
  }
  // Two seconds are 120 frames, against 18 with an interstitial ready. The 3 seconds after it
  // would bring out an ad that came late.
  EXPECT_NEAR(framesToTitle / 60.0, 2.0, 0.04);
  wait(3);
  EXPECT_TRUE(trace.where("show").empty());
  EXPECT_EQ(w.find("HouseAd"), nullptr);
}

TEST_F(AdsTest, TheSecondNetworksKeyNeverReachesATraceALogLineOrTheScreen) {
  // The key has the same form as the one that loads in the other tests, so the second network
  // really uses it. Its repeated "c0ffee" is searched for on its own as well, which also catches a
  // key that was shortened or cut.
  const std::string key = "c0ffee00c0ffee00c0ffee00c0ffee00c0ffee00";
  ScopedEnv env("VESK_VIDEO2_API_KEY", key);
  std::vector<std::string> lines;
  Log::setListener([&](LogLevel, const std::string& t) { lines.push_back(t); });
  w.system.languageCode = "ja";
  startWith(kAllPlacements, false);
  wait(1);
  w.call("AdsMovie", "MoviePlay");
  wait(1);
  // The texts are gathered while the video card is still up, so what the ad itself puts on the
  // screen is included.
  std::vector<std::string> texts;
  w.world().forEachObject([&](GameObject* o) {
    if (Text* t = o->GetComponent<Text>()) texts.push_back(t->text());
  });
  // A reload and the release of the ad are run with the listener still on, so that the log lines
  // of the whole life of the ad are searched and not just those of its start.
  w.call("AdsMovie", "Load");
  ASSERT_TRUE(w.world().loadSceneNow("vesktitle"));  // releases the second network's ad
  w.frame();
  Log::setListener(nullptr);
  // The key from the environment was the one used: the second network's ad loaded and played.
  auto shows = trace.where("show", "AdsMovie");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].network, "video2");
  EXPECT_FALSE(trace.where("destroy", "AdsMovie").empty());
  auto contains = [&](const std::string& s) { return s.find(key) != std::string::npos || s.find("c0ffee") != std::string::npos; };
  for (auto& l : lines) EXPECT_FALSE(contains(l)) << l;
  for (auto& t : texts) EXPECT_FALSE(contains(t)) << t;
  for (auto& c : trace.calls) {
    EXPECT_FALSE(contains(c.placement + c.network + c.action));
    for (auto& [k, v] : c.extras) EXPECT_FALSE(contains(k + v));
  }
}

TEST_F(AdsTest, AMalformedKeyIsReportedWithoutBeingRepeated) {
  // The malformed key contains the word "secret", so a log line that repeats even that part of it
  // is found. A line naming video2 must still be there: the fault is reported, but without the
  // value.
  const std::string key = "NOT-A-KEY-but-secret-anyway";
  ScopedEnv env("VESK_VIDEO2_API_KEY", key);
  std::vector<std::string> lines;
  Log::setListener([&](LogLevel, const std::string& t) { lines.push_back(t); });
  startWith(kAllPlacements, false);
  Log::setListener(nullptr);
  bool reported = false;
  for (auto& l : lines) {
    EXPECT_EQ(l.find("secret"), std::string::npos) << l;
    reported |= l.find("video2") != std::string::npos;
  }
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The video button's answer hears of both networks' ads: an ad begun on the
// press is awaited, and counted watched only once it is closed after its count.
TEST(VideoAdAnswerReports, BothVideoNetworksReportTheAdBegunAndTheAdWatched) {
  struct Case {
    const char* language;
    const char* network;
  } cases[] = {{"en", "video"}, {"ja", "video2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.network);
    ScopedEnv env("VESK_VIDEO2_API_KEY", std::string("0123456789abcdef0123456789abcdef01234567"));
    AdWorld g;
    g.w.system.languageCode = c.language;
    g.startWith(R"(objects:
  - name: Canvas
    size: [1080, 1920]
    anchor: [0, 0]
    pivot: [0, 0]
    children:
      - {name: Movie, components: [{type: AdsMovie}, {type: VideoAdAnswer}]}
)",
                false);
    g.wait(1);
    // The counts run on from one case to the next, so a copy is taken here and only the difference
    // is checked.
    const ads::VideoReports before = ads::videoReports();
    auto* answer = g.w.find("Movie")->GetComponent<VideoAdAnswer>();
    // The ad is started and the answer asked for within the same frame, in this order, so the
    // answer finds an ad that has already begun and waits for it.
    g.w.frame([&] {
      g.w.find("Movie")->GetComponent<AdsMovie>()->MoviePlay();
      answer->Answer();
    });
    ASSERT_EQ(g.trace.where("show", "AdsMovie").size(), 1u);
    EXPECT_EQ(g.trace.where("show", "AdsMovie")[0].network, c.network);
    EXPECT_EQ(ads::videoReports().begun, before.begun + 1);
    EXPECT_TRUE(answer->waiting());
    g.wait(2);  // the card is still counting down
    EXPECT_TRUE(answer->waiting());
    EXPECT_EQ(ads::videoReports().watched, before.watched);
    // With the 2 seconds before, this makes a little over 5.2 seconds, past the card's countdown
    // of 5, so the close button can be pressed.
    g.wait(3.2f);
    g.closeFullScreen();
    // One more frame runs after the close before the answer is checked. By then the ad counts as
    // watched once, and the answer has stopped waiting.
    g.w.frame();
    EXPECT_EQ(ads::videoReports().watched, before.watched + 1);
    EXPECT_FALSE(answer->waiting());
  }
}

}  // namespace
}  // namespace vesk
