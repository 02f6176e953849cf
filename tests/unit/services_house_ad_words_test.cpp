// The house ads' words: every card the host shows has a word-free picture and
// words in each of the four languages (only the game's name the same in all),
// and the words are laid inside the card at whatever size it is drawn.
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets.h"
#include "services/ads/house_ad_words.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// These paths are the keys passed to ads::adCard. The first test looks only at cards listed here,
// so a new card needs its own entry.
const char* kCreatives[] = {"art/ads/banner_1",       "art/ads/banner_2",       "art/ads/banner_3",
                            "art/ads/interstitial_1", "art/ads/interstitial_2", "art/ads/video_card"};
// Shipped::Other is absent because its words are the English that these three are compared with.
const language::Shipped kOthers[] = {language::Shipped::Japanese, language::Shipped::Korean,
                                     language::Shipped::TraditionalChinese};

TEST(HouseAdWords, EveryCardHasAWordFreePictureAndWordsInEveryLanguage) {
  for (const char* creative : kCreatives) {
    SCOPED_TRACE(creative);
    const ads::AdCard* card = ads::adCard(creative);
    // This has to stop the test, since card is dereferenced below; the creatives after a missing
    // one are then not checked.
    ASSERT_NE(card, nullptr);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(card->picture.rfind("art/ads/plain/", 0), 0u) << card->picture;
    EXPECT_FALSE(card->words.empty());
    for (const ads::AdWord& word : card->words) {
      const std::string& en = ads::wordIn(word, language::Shipped::Other);
      EXPECT_FALSE(en.empty()) << word.name;
      for (auto lang : kOthers) {
        const std::string& other = ads::wordIn(word, lang);
        EXPECT_FALSE(other.empty()) << word.name;
        if (word.name == "AdName")
          EXPECT_EQ(other, en) << "a game's name is a name";
        else
          EXPECT_NE(other, en) << word.name << " is still English";
      }
      // inside the picture
      EXPECT_GE(word.x, 0);
      EXPECT_GE(word.y, 0);
      EXPECT_LE(word.x + word.w, card->width);
      EXPECT_LE(word.y + word.h, card->height);
    }
  }
  // A picture path that is no ad card gives null, not some default card.
  EXPECT_EQ(ads::adCard("art/ui/button"), nullptr);
}

TEST(HouseAdWords, TheWordsFollowTheSizeTheCardIsDrawnAt) {
  WorldFixture w;
  w.scene("s", "objects:\n  - name: Card\n    size: [540, 75]\n    anchor: [0, 0]\n    pivot: [0, 0]\n");
  w.start("s");
  GameObject* card = w.find("Card");
  const ads::AdCard* c = ads::adCard("art/ads/banner_2");
  ASSERT_NE(c, nullptr);
  // The halves expected below suit a card 1080 by 150 in its own units: 540 / 1080 = 75 / 150 =
  // 0.5.
  ads::layWords(card, *c, language::Shipped::Korean, {540, 75});
  // Card starts without children, so child i can be paired with word i once the counts agree.
  ASSERT_EQ(card->children().size(), c->words.size());
  for (size_t i = 0; i < c->words.size(); ++i) {
    GameObject* o = card->children()[i].get();
    const ads::AdWord& word = c->words[i];
    SCOPED_TRACE(word.name);
    EXPECT_FLOAT_EQ(o->localPosition.x, word.x / 2);
    EXPECT_FLOAT_EQ(o->localPosition.y, word.y / 2);
    EXPECT_FLOAT_EQ(o->rect.size.x, word.w / 2);
    Text* t = o->GetComponent<Text>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), ads::wordIn(word, language::Shipped::Korean));
    // The tolerance leaves room for whole font sizes: a size of 45 halves to 22.5, and both 22 and
    // 23 pass.
    EXPECT_NEAR(t->fontSize(), word.size / 2.0, 1);
    EXPECT_FALSE(t->raycastTarget);
  }
}

}  // namespace
}  // namespace vesk
