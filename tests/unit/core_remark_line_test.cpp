// The line that answers a tap: it stays up as long as its language takes
// to read it, fades out as drawn (the label's own
// vertices, not only its box), a new tap starts it over at once, the box
// fits its text and keeps its bottom edge, and a change of view or close-up
// takes it away, except the view that the same operation brought on.
#include <gtest/gtest.h>

#include <string>

#include "core/remark_vesk.h"
#include "core/rules.h"
#include "engine/utf8.h"
#include "engine/widgets.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

const char* kScene =
    "objects:\n"
    "  - name: Canvas\n    size: [1080, 1920]\n    anchor: [0, 0]\n    pivot: [0, 0]\n    children:\n"
    "      - name: ViewArea\n        size: [1080, 1350]\n        anchor: [0, 0]\n        pivot: [0, 0]\n"
    "        children:\n"
    "          - name: PanelRooms\n"
    "          - name: PanelItems\n            position: [-2500, 0, 0]\n"
    "      - name: Remark\n        position: [540, 1338, 0]\n        size: [940, 130]\n        anchor: [0, 0]\n"
    "        pivot: [0.5, 1]\n        components: [{type: Image, color: '#2E3A59E8'}]\n"
    "        children:\n"
    "          - name: Fill\n            position: [6, 6, 0]\n            size: [928, 118]\n"
    "            anchor: [0, 0]\n            pivot: [0, 0]\n"
    "            components: [{type: Image, color: '#2E3A59F0'}]\n"
    "          - name: Line\n            position: [28, 22, 0]\n            size: [884, 86]\n"
    "            anchor: [0, 0]\n            pivot: [0, 0]\n"
    "            components: [{type: Text, fontSize: 38, color: '#FAF6EF'}]\n"
    "      - name: RemarkController\n        components:\n"
    "          - {type: RemarkVesk, Box: Canvas/Remark, Line: Canvas/Remark/Line,"
    " PanelRooms: Canvas/ViewArea/PanelRooms, PanelItems: Canvas/ViewArea/PanelItems, CloseUpFoot: 1496,"
    " Fill: Canvas/Remark/Fill, Rim: 6}\n";

struct LineRoom {
  WorldFixture w;
  static constexpr float kDt = 0.02f;
  explicit LineRoom(const char* language = "en") {
    w.system.languageCode = language;
    w.scene("room", kScene);
    w.world().setDeltaTime(kDt);
    w.start("room");
  }
  RemarkVesk& remark() { return *w.find("RemarkController")->GetComponent<RemarkVesk>(); }
  GameObject* box() { return w.find("Remark"); }
  Text& line() { return *w.find("Line")->GetComponent<Text>(); }
  // Says `key` in a frame of its own, as a tap would.
  void say(const std::string& key) {
    w.frame([&] { ASSERT_TRUE(remark().show(key)); });
  }
  void wait(float seconds) { w.frames(static_cast<int>(seconds / kDt + 0.5f)); }
  // The alpha the label's letters are drawn with (its first drawn quad).
  int drawnAlpha() {
    for (const auto& v : line().vertices())
      if (v.x != 0 || v.y != 0) return v.color.a;
    return -1;
  }
  float boxBottom() {
    Vec2 c[4];
    box()->corners(c);
    return std::max(std::max(c[0].y, c[1].y), std::max(c[2].y, c[3].y));
  }
};

TEST(RemarkLine, TheLettersFadeOutWithTheBox) {
  LineRoom r;
  r.say("tea_tin");
  r.wait(RemarkVesk::kFadeIn + 0.1f);
  EXPECT_EQ(r.drawnAlpha(), 255);
  r.wait(r.remark().holding() - RemarkVesk::kFadeIn - 0.1f + RemarkVesk::kFadeOut / 2);
  ASSERT_TRUE(r.box()->activeSelf());
  int half = r.drawnAlpha();
  EXPECT_GT(half, 60);
  EXPECT_LT(half, 200) << "the letters must fade as the box does";
  r.wait(RemarkVesk::kFadeOut);
  EXPECT_FALSE(r.box()->activeSelf());
}

// Seconds a reader needs for `text` at `perSecond` characters a second, with
// a moment to find the line first: what the hold must give at least.
float readingTime(const std::string& text, float perSecond) {
  return 1.0f + static_cast<float>(decodeUtf8(text).size()) / perSecond;
}

TEST(RemarkLine, EachLineStaysUpLongEnoughToReadInItsLanguage) {
  // Unhurried reading paces, well under what subtitles ask of a viewer.
  struct Case {
    const char* language;
    float perSecond;
  } cases[] = {{"en", 15}, {"ja", 5.5f}, {"ko", 11}, {"zh-Hant", 7.5f}};
  const auto& lines = rules::book().remarks();
  ASSERT_FALSE(lines.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // the longest line of the game in this language, and the shortest
    const rules::Remark *longest = &lines[0], *shortest = &lines[0];
    auto len = [&](const rules::Remark* r) { return decodeUtf8(r->in(c.language)).size(); };
    for (const auto& l : lines) {
      if (len(&l) > len(longest)) longest = &l;
      if (len(&l) < len(shortest)) shortest = &l;
    }
    SCOPED_TRACE(longest->key);
    float need = readingTime(longest->in(c.language), c.perSecond);
    float hold = RemarkVesk::holdFor(longest->in(c.language), c.language);
    EXPECT_GE(hold, need);
    EXPECT_LE(hold, RemarkVesk::kHoldCap);
    EXPECT_LT(hold, need * 1.6f) << "a long line should not hang about for ever either";
    // a short line still stays for a proper look
    EXPECT_FLOAT_EQ(RemarkVesk::holdFor(shortest->in(c.language), c.language), RemarkVesk::kHoldFloor);
    EXPECT_GE(RemarkVesk::kHoldFloor, 2.5f);
    // and on screen the longest line is whole until then, then goes
    LineRoom r(c.language);
    r.say(longest->key);
    EXPECT_FLOAT_EQ(r.remark().holding(), hold);
    r.wait(hold - 0.1f);
    EXPECT_TRUE(r.box()->activeSelf());
    EXPECT_EQ(r.drawnAlpha(), 255);
    EXPECT_EQ(r.line().text(), longest->in(c.language));
    r.wait(RemarkVesk::kFadeOut + 0.2f);
    EXPECT_FALSE(r.box()->activeSelf());
  }
}

TEST(RemarkLine, TheHoldGrowsWithTheLineAndTheLanguageCountsItsOwnCharacters) {
  const std::string endless(1000, 'a');
  struct Case {
    const char* text;
    const char* language;
    float atLeast, atMost;
  } cases[] = {
      {"Hi.", "en", RemarkVesk::kHoldFloor, RemarkVesk::kHoldFloor},
      // 70 letters of English: 1.2 + 5 s
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "en", 6.0f, 6.4f},
      // ten kana take as long as many more Latin letters: counted as characters, not bytes
      {"\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042\u3042", "ja", 5.0f, 5.4f},
      // a language the game has no pace for reads at the English one
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "de", 6.0f, 6.4f},
      // nothing is held beyond the cap
      {endless.c_str(), "en", RemarkVesk::kHoldCap, RemarkVesk::kHoldCap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::string(c.text).substr(0, 12));
    float hold = RemarkVesk::holdFor(c.text, c.language);
    EXPECT_GE(hold, c.atLeast);
    EXPECT_LE(hold, c.atMost);
  }
}

TEST(RemarkLine, ANewTapStartsTheLineOverEvenWhenItIsTheSameLine) {
  for (const char* again : {"tea_tin", "nothing_happens"}) {
    SCOPED_TRACE(again);
    LineRoom r;
    r.say("tea_tin");
    r.wait(r.remark().holding() + RemarkVesk::kFadeOut * 0.7f);
    ASSERT_TRUE(r.box()->activeSelf());
    ASSERT_LT(r.drawnAlpha(), 130);
    r.say(again);
    // it comes in from a light start, so the new tap shows, and is whole at once
    EXPECT_LT(r.remark().opacity(), 0.7f);
    EXPECT_GT(r.remark().opacity(), 0.2f);
    r.wait(RemarkVesk::kFadeIn + 0.04f);
    EXPECT_EQ(r.drawnAlpha(), 255);
    EXPECT_FLOAT_EQ(r.remark().opacity(), 1.0f);
    // and it is read for the whole time again
    r.wait(r.remark().holding() - RemarkVesk::kFadeIn - 0.2f);
    EXPECT_TRUE(r.box()->activeSelf());
    EXPECT_EQ(r.drawnAlpha(), 255);
    r.wait(RemarkVesk::kFadeOut + 0.3f);
    EXPECT_FALSE(r.box()->activeSelf());
  }
}

TEST(RemarkLine, TheBoxFitsItsTextAndKeepsItsFoot) {
  LineRoom r;
  r.say("tea_tin");
  float shortH = r.box()->rect.size.y, bottom = r.boxBottom();
  EXPECT_NEAR(bottom, 1338, 0.5f);
  r.say("fern");  // two lines at this width
  float longH = r.box()->rect.size.y;
  EXPECT_GT(longH, shortH + 20);
  EXPECT_NEAR(r.boxBottom(), bottom, 0.5f);
  // the label holds its whole text inside the box
  GameObject* label = r.w.find("Line");
  EXPECT_GE(label->rect.size.y, r.line().textHeight());
  EXPECT_LE(label->localPosition.y + label->rect.size.y, longH);
  r.say("tea_tin");
  EXPECT_FLOAT_EQ(r.box()->rect.size.y, shortH);
}

// The backing inside the light rim follows the box as it fits a short or a
// long line, the rim showing evenly on every side, and fades with it.
TEST(RemarkLine, TheBackingKeepsAnEvenRimAndFadesWithTheBox) {
  LineRoom r;
  GameObject* fill = r.w.find("Fill");
  auto* fillImage = fill->GetComponent<Image>();
  for (const char* key : {"tea_tin", "fern", "tea_tin"}) {
    SCOPED_TRACE(key);
    r.say(key);
    EXPECT_FLOAT_EQ(fill->localPosition.x, 6);
    EXPECT_FLOAT_EQ(fill->localPosition.y, 6);
    EXPECT_FLOAT_EQ(fill->rect.size.x, r.box()->rect.size.x - 12);
    EXPECT_FLOAT_EQ(fill->rect.size.y, r.box()->rect.size.y - 12);
  }
  r.wait(RemarkVesk::kFadeIn + 0.1f);
  EXPECT_NEAR(fillImage->color.a, 0xF0 / 255.0f, 0.01f);
  r.wait(r.remark().holding() - RemarkVesk::kFadeIn - 0.1f + RemarkVesk::kFadeOut / 2);
  ASSERT_TRUE(r.box()->activeSelf());
  EXPECT_GT(fillImage->color.a, 0.2f);
  EXPECT_LT(fillImage->color.a, 0.8f) << "the backing must fade as the rim does";
}

TEST(RemarkLine, OnACloseUpTheLineStandsLowerUnderWhatTheCardShows) {
  struct Case {
    const char* name;
    bool sameOperation;  // the line is said by the operation that opens the close-up
    const char* key;
  } cases[] = {{"a look on an open close-up", false, "tea_tin"},
               {"said as the close-up opens", true, "tea_tin"},
               {"two lines on a close-up", false, "fern"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineRoom r;
    if (!c.sameOperation) r.w.frame([&] { r.w.find("PanelItems")->localPosition.x = 2500; });
    r.w.frame([&] {
      r.remark().show(c.key);
      if (c.sameOperation) r.w.find("PanelItems")->localPosition.x = 2500;
    });
    r.w.frames(2);
    ASSERT_TRUE(r.box()->activeSelf());
    EXPECT_NEAR(r.boxBottom(), 1496, 0.5f);
    // the box still fits its text, growing upwards from its foot
    EXPECT_GE(r.box()->rect.size.y, r.line().textHeight());
    // back on the views, a line stands at the view's foot again
    r.w.frame([&] { r.w.find("PanelItems")->localPosition.x = -2500; });
    EXPECT_FALSE(r.box()->activeSelf());
    r.say("tea_tin");
    EXPECT_NEAR(r.boxBottom(), 1338, 0.5f);
  }
}

TEST(RemarkLine, AnotherViewOrCloseUpTakesTheLineAway) {
  struct Case {
    const char* name;
    const char* panel;
    float x;
  } cases[] = {{"another view", "PanelRooms", -2500}, {"a close-up opens", "PanelItems", 2500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LineRoom r;
    r.say("tea_tin");
    r.wait(0.3f);
    ASSERT_TRUE(r.box()->activeSelf());
    r.w.frame([&] { r.w.find(c.panel)->localPosition.x = c.x; });
    EXPECT_FALSE(r.box()->activeSelf());
    EXPECT_LT(r.remark().shownFor(), 0);
    // the next line shows as usual
    r.say("fern");
    r.w.frames(2);
    EXPECT_TRUE(r.box()->activeSelf());
  }
}

TEST(RemarkLine, TheViewThatTheSameOperationShowsKeepsTheLine) {
  // "You take the photo frame." and its close-up, or "You turn the tap off." and the sink wall: said, then shown.
  LineRoom r;
  r.w.frame([&] {
    r.remark().show("tea_tin");
    r.w.find("PanelItems")->localPosition.x = 62500;
  });
  r.wait(1.0f);
  EXPECT_TRUE(r.box()->activeSelf());
  // and that view's own change takes it
  r.w.frame([&] { r.w.find("PanelItems")->localPosition.x = -2500; });
  EXPECT_FALSE(r.box()->activeSelf());
}

}  // namespace
}  // namespace vesk
