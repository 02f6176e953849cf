// The ending screens as a phone shows them, in every language the game ships:
// every label's text fits its box (the story in its card, each button's label
// on one line), and every button is a thumb-sized target on screen, above the
// footer banner's band, clear of the text card and of the other buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_graphics.h"

namespace vesk {
namespace {

constexpr float kCanvasW = 1080;
constexpr float kBannerTop = 1920 - 150;  // the footer banner's band
constexpr float kThumb = 48 * 2.625f;     // 48 dp on the reference phone (1080 px wide at 2.625 px a dp)

struct Shown {
  std::string scene, lang;
};

// The ending of the case in the player's language, drawn with the real fonts.
class EndingLayout : public ::testing::TestWithParam<Shown> {
 protected:
  World& shown() {
    devices.graphics = &gfx;  // before the session, which takes its devices as they are
    devices.system.languageCode = GetParam().lang;
    session.emplace(devices.platform(), VESK_CONTENT_DIR);
    std::string err;
    EXPECT_TRUE(session->start(GetParam().scene, &err)) << err;
    session->frame({});  // the labels in the player's language
    return session->world();
  }

 private:
  struct : platform::LogSink {
    void write(platform::LogLevel, const std::string&) override {}
  } quiet;
  platform::HeadlessDevices devices{VESK_CONTENT_DIR, ":memory:", &quiet};
  platform::sdl::OffscreenGraphics gfx{VESK_CONTENT_DIR, [](const std::string&) { return std::string(); }, &quiet};
  std::optional<Session> session;
};

bool overlap(const GameObject::Bounds& a, const GameObject::Bounds& b) {
  return a.x0 < b.x1 - 0.5f && b.x0 < a.x1 - 0.5f && a.y0 < b.y1 - 0.5f && b.y0 < a.y1 - 0.5f;
}

TEST_P(EndingLayout, TextFitsAndButtonsAreClearTargets) {
  World& w = shown();
  GameObject* card = w.Find("TextPanel");
  ASSERT_NE(card, nullptr);
  GameObject::Bounds cardBox = card->canvasBounds(card->worldTransform());

  std::vector<std::pair<std::string, GameObject::Bounds>> buttons;
  w.forEachObject([&](GameObject* o) {
    if (!o->activeInHierarchy()) return;
    GameObject::Bounds b = o->canvasBounds(o->worldTransform());
    if (Text* t = o->GetComponent<Text>()) {
      EXPECT_LE(t->textHeight(), b.y1 - b.y0 + 0.5f) << o->path() << ": \"" << t->text() << "\" runs out of its box";
    }
    if (!o->GetComponent<Button>()) return;
    buttons.emplace_back(o->path(), b);
    EXPECT_GE(b.y1 - b.y0, kThumb - 0.5f) << o->path() << " is shorter than a thumb";
    EXPECT_TRUE(b.x0 >= 0 && b.x1 <= kCanvasW && b.y0 >= 0 && b.y1 <= kBannerTop)
        << o->path() << " lies off screen or on the banner's band";
    EXPECT_FALSE(overlap(b, cardBox)) << o->path() << " lies on the text card";
    for (auto& ch : o->children()) {
      Text* label = ch->GetComponent<Text>();
      if (!label) continue;
      // One line of a label is a little over its font size tall.
      EXPECT_LT(label->textHeight(), 2.0f * label->fontSize())
          << o->path() << ": \"" << label->text() << "\" does not fit on one line";
    }
  });
  EXPECT_GE(buttons.size(), 5u);  // the four ways out of the ending and the makers' pages
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
          << buttons[i].first << " and " << buttons[j].first << " overlap";
}

// The two ways back to the title in the bottom row are told apart at a
// glance: the plain one is the main button, the one after an advertisement a
// smaller, quieter one in the makers' pages' style, its label in another colour.
TEST_P(EndingLayout, TheWayBackAfterAnAdIsSmallerAndQuieterThanThePlainOne) {
  World& w = shown();
  GameObject* plain = w.Find("ToTitle");
  GameObject* ad = w.Find("AdTitleButton");
  GameObject* quiet2 = w.Find("Follow");
  ASSERT_TRUE(plain && ad && quiet2);
  GameObject::Bounds p = plain->canvasBounds(plain->worldTransform());
  GameObject::Bounds a = ad->canvasBounds(ad->worldTransform());
  EXPECT_LT((a.x1 - a.x0) * (a.y1 - a.y0), 0.75f * (p.x1 - p.x0) * (p.y1 - p.y0))
      << "the button after an ad is about as big as the plain way back";
  Image* plainLook = plain->GetComponent<Image>();
  Image* adLook = ad->GetComponent<Image>();
  Image* quietLook = quiet2->GetComponent<Image>();
  ASSERT_TRUE(plainLook && adLook && quietLook);
  EXPECT_FALSE(adLook->sprite == plainLook->sprite) << "both ways back are drawn alike: " << adLook->sprite.name;
  EXPECT_TRUE(adLook->sprite == quietLook->sprite) << "the button after an ad is not drawn as a quiet one";
  Text* plainLabel = plain->children().empty() ? nullptr : plain->children()[0]->GetComponent<Text>();
  Text* adLabel = ad->children().empty() ? nullptr : ad->children()[0]->GetComponent<Text>();
  ASSERT_TRUE(plainLabel && adLabel);
  EXPECT_FALSE(adLabel->color == plainLabel->color) << "both labels are in one colour";
  EXPECT_LT(adLabel->fontSize(), plainLabel->fontSize());
}

std::vector<Shown> everyEndingInEveryLanguage() {
  std::vector<Shown> out;
  for (const char* scene : {"veskending1", "veskending2"})
    for (const char* lang : {"en", "ja", "ko", "zh-Hant"}) out.push_back({scene, lang});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingLayout, ::testing::ValuesIn(everyEndingInEveryLanguage()),
                         [](const ::testing::TestParamInfo<Shown>& i) {
                           std::string n = i.param.scene + "_" + i.param.lang;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace vesk
