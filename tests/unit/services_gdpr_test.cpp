// The consent screen: the country table, the listed names, the select
// button's two outcomes, the panels, and the dropdown filled with flags.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <set>

#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "engine/widgets.h"
#include "services/countries.h"
#include "services/gdpr_system.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;
using C = CountriesFlags::CountriesNames;

// Checks the consent flow from its data to its screens. A started world gives the static
// CountriesFlags lookups their list, and the language code on the world's system decides which
// names and order they return. The parser tests feed small YAML texts, or the shipped settings,
// straight into a Table. The screen tests press buttons on a gdprSystem built from inline scene
// text, then read panels, consent flags, stored keys and the fade. The chooser tests swap the
// world's system for one with a flag folder before the scene starts, since filling the dropdown
// looks the pictures up there.
std::string codeAt(int i) { return CountriesFlags::codeOf(static_cast<C>(i)); }

TEST(CountryTable, HoldsTheListInItsOrderWithItsNames) {
  WorldFixture w;  // the list of the world's content
  w.scene("x", "objects: []\n");
  w.start("x");
  const auto& names = CountriesFlags::countryCodes_NamesMapping();
  EXPECT_EQ(names.size(), 249u);
  EXPECT_EQ(CountriesFlags::count(), 249);
  // Each row is checked in two steps, index to code and then code to name, so a shifted order and
  // a name on the wrong code fail separately. CD and CG share the name " Congo", which means an
  // English name does not identify a country; the code does.
  struct Entry {
    int index;
    const char* code;
    const char* name;
  } entries[] = {
      {0, "JP", " Japan"},
      {1, "KR", " Korea"},
      {2, "US", " United States of America"},
      {3, "AD", " Andorra"},
      {17, "AX", " Åland Islands"},
      {42, "CD", " Congo"},
      {44, "CG", " Congo"},
      {46, "CI", " Côte d'Ivoire"},
      {58, "CZ", " Czech Republic"},
      {59, "DE", " Germany"},
      {63, "DO", " Dominican Republic"},
      {79, "GB", " United Kingdom of Great Britain"},
      {122, "KP", " North Korea"},
      {188, "RE", " Réunion"},
      {238, "VG", " Virgin Islands British"},
      {239, "VI", " Virgin Islands U.S."},
      {247, "ZM", " Zambia"},
      {248, "ZW", " Zimbabwe"},
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(codeAt(e.index), e.code) << e.index;
    EXPECT_EQ(CountriesFlags::nameOf(e.code), e.name) << e.code;
  }
  // Indexes run from 0 to 248. One past the end and one before the start both give an empty code,
  // so a caller can test for "" instead of checking the range first.
  EXPECT_EQ(codeAt(249), "");
  EXPECT_EQ(codeAt(-1), "");
  EXPECT_EQ(CountriesFlags::nameOf("XX"), "");
}

TEST(CountryTable, AfterTheFirstThreeTheCodesFollowInOrderAndEveryNameHasOneLeadingSpace) {
  WorldFixture w;
  w.scene("x", "objects: []\n");
  w.start("x");
  ASSERT_EQ(CountriesFlags::count(), 249);
  std::set<std::string> seen;
  for (int i = 0; i < CountriesFlags::count(); ++i) {
    std::string code = codeAt(i);
    ASSERT_EQ(code.size(), 2u) << i;
    EXPECT_TRUE(seen.insert(code).second) << code << " twice";
    // JP, KR and US are placed ahead of the alphabet, and the sorted part begins at index 3 with
    // AD. The first pair compared is therefore 3 and 4; starting one earlier would compare US with
    // AD and fail.
    if (i > 3) {
      EXPECT_LT(codeAt(i - 1), code) << i;
    }
    std::string name = CountriesFlags::nameOf(code);
    // Stops the test on a shorter name, because the next checks read name[1] and name.back().
    ASSERT_GE(name.size(), 2u) << code;
    EXPECT_EQ(name[0], ' ') << code;
    EXPECT_NE(name[1], ' ') << code;
    EXPECT_NE(name.back(), ' ') << code;
  }
}

// A player whose language the game's texts are written in reads the list in
// it, sorted as a reader of that language sorts; everyone else reads English.
TEST(CountryTable, SpeaksThePlayersLanguageInThatLanguagesOrder) {
  // The last rows pin how a language tag is matched. zh_TW, with an underscore, gets the
  // traditional Chinese list just as zh-Hant does, while zh-Hans and de-DE have no list of their
  // own and get the English names in the English order, so CZ stands at 58 again.
  struct Entry {
    const char* language;
    int index;
    const char* code;
    const char* name;
  } entries[] = {
      {"ja", 0, "JP", " 日本"},          {"ja", 1, "KR", " 韓国"},       {"ja", 2, "US", " アメリカ"},
      {"ja", 3, "IS", " アイスランド"},  {"ja", 28, "UY", " ウルグアイ"}, {"ja", 29, "GB", " 英国"},
      {"ja", 129, "CZ", " チェコ"},      {"ko", 0, "JP", " 일본"},       {"ko", 1, "KR", " 대한민국"},
      {"ko", 3, "GH", " 가나"},          {"ko", 36, "DE", " 독일"},      {"zh-Hant", 1, "KR", " 南韓"},
      {"zh-Hant", 3, "TT", " 千里達及托巴哥"}, {"zh-Hant", 32, "TW", " 台灣"}, {"zh_TW", 9, "CN", " 中國"},
      {"zh-Hans", 3, "AD", " Andorra"},  {"de-DE", 58, "CZ", " Czech Republic"},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(std::string(e.language) + " " + e.code);
    // A new world for each row keeps the language of one row from carrying into the next.
    WorldFixture w;
    w.system.languageCode = e.language;
    w.scene("x", "objects: []\n");
    w.start("x");
    ASSERT_EQ(CountriesFlags::count(), 249);
    EXPECT_EQ(codeAt(e.index), e.code);
    EXPECT_EQ(CountriesFlags::nameOf(e.code), e.name);
  }
}

// Hangul syllables stand in the order of the Korean alphabet, so the Korean
// list after its first three reads in rising code points, every country once.
TEST(CountryTable, TheKoreanListIsInTheOrderOfTheKoreanAlphabet) {
  WorldFixture w;
  // The region part of the tag must not matter: ko-KR has to pick the same list as plain ko.
  w.system.languageCode = "ko-KR";
  w.scene("x", "objects: []\n");
  w.start("x");
  ASSERT_EQ(CountriesFlags::count(), 249);
  std::set<std::string> seen;
  for (int i = 0; i < CountriesFlags::count(); ++i) {
    std::string code = codeAt(i);
    EXPECT_TRUE(seen.insert(code).second) << code << " twice";
    if (i > 3) {
      // Comparing the strings byte by byte is enough, because UTF-8 bytes sort in the same order
      // as the code points they encode. Equal neighbours are let through here; that two countries
      // may not share a translated name is a rule of the names file, tested further down.
      EXPECT_LE(CountriesFlags::nameOf(codeAt(i - 1)), CountriesFlags::nameOf(code)) << i;
    }
  }
}

// The list follows the language when it changes while the game runs.
TEST(CountryTable, FollowsALanguageChange) {
  WorldFixture w;
  w.scene("x", "objects: []\n");
  w.start("x");
  EXPECT_EQ(CountriesFlags::nameOf("DE"), " Germany");
  // No restart and no frame comes between the change and the lookup, so the lookup itself has to
  // notice the new language. Index 3 shows that the order changes along with the names: AD in
  // English, IS in Japanese, then AD again.
  w.system.languageCode = "ja";
  EXPECT_EQ(CountriesFlags::nameOf("DE"), " ドイツ");
  EXPECT_EQ(codeAt(3), "IS");
  w.system.languageCode = "en";
  EXPECT_EQ(CountriesFlags::nameOf("DE"), " Germany");
  EXPECT_EQ(codeAt(3), "AD");
}

// The consent question follows the country, whatever the language shows as its name.
TEST(ConsentList, AsksByTheNameTheDropdownShowsInThePlayersLanguage) {
  // The false rows matter as much as the true ones. Dominica must not be taken for the Dominican
  // Republic, whose name begins alike, and a name from another language does not match: " Germany"
  // is not asked while the game is in Japanese, nor " ドイツ" while it is in English.
  struct Case {
    const char* language;
    const char* name;
    bool asked;
  } cases[] = {
      {"ja", " ドイツ", true},  {"ja", " チェコ", true},   {"ja", " ドミニカ共和国", true}, {"ja", " 日本", false},
      {"ja", " ドミニカ国", false}, {"ja", " Germany", false}, {"ko", " 체코", true},        {"ko", " 일본", false},
      {"zh-Hant", " 捷克", true}, {"zh-Hant", " 德國", true}, {"zh-Hant", " 台灣", false},    {"en", " ドイツ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " \"" + c.name + "\"");
    WorldFixture w;
    w.system.languageCode = c.language;
    w.scene("x", "objects: []\n");
    w.start("x");
    EXPECT_EQ(CountriesFlags::asksConsent(c.name), c.asked);
  }
}

// A names file that would leave a player without a country, or with two
// countries of one name, is refused with its line.
TEST(CountryNamesFile, RefusesWhatWouldLeaveAPlayerWithoutTheirCountry) {
  // parseNames builds on an already parsed English table: it supplies the codes that need a name
  // and a place, and the consent list to carry over. JP comes before DE here, and the accepted
  // case below orders them the other way, so the result shows which file decided the order.
  CountriesFlags::Table english;
  std::string err;
  ASSERT_TRUE(CountriesFlags::parse("countries:\n  - {code: JP, name: \" Japan\"}\n  - {code: DE, name: \" Germany\"}\n"
                                    "consent:\n  - DE\n",
                                    "c.yaml", english, &err))
      << err;
  struct Case {
    const char* what;
    const char* text;
    const char* error;  // expected start of the message, or "" when the file is fine
  } cases[] = {
      {"fine", "names:\n  JP: {ja: \" 日本\"}\n  DE: {ja: \" ドイツ\"}\norder:\n  ja: [DE, JP]\n", ""},
      {"not yaml", "names: {\n", "n.yaml:2: "},
      {"no order", "names:\n  JP: {ja: \" 日本\"}\n  DE: {ja: \" ドイツ\"}\n", "n.yaml:1: expected the keys"},
      {"a country without names", "names:\n  JP: {ja: \" 日本\"}\norder:\n  ja: [DE, JP]\n", "n.yaml:1: DE has no names"},
      {"a country without the language", "names:\n  JP: {ja: \" 日本\"}\n  DE: {ko: \" 독일\"}\norder:\n  ja: [DE, JP]\n",
       "n.yaml:3: DE has no name in ja"},
      {"a name without its space", "names:\n  JP: {ja: \"日本\"}\n  DE: {ja: \" ドイツ\"}\norder:\n  ja: [DE, JP]\n",
       "n.yaml:2: the ja name of JP must start with one space"},
      {"two countries of one name", "names:\n  JP: {ja: \" 日本\"}\n  DE: {ja: \" 日本\"}\norder:\n  ja: [DE, JP]\n",
       "n.yaml:3: DE and JP are both named"},
      {"no order in the language", "names:\n  JP: {ja: \" 日本\"}\n  DE: {ja: \" ドイツ\"}\norder:\n  ko: [DE, JP]\n",
       "n.yaml:1: expected order: ja:"},
      {"a country left out", "names:\n  JP: {ja: \" 日本\"}\n  DE: {ja: \" ドイツ\"}\norder:\n  ja: [JP]\n",
       "n.yaml:5: DE is missing from the ja order"},
      {"a country twice", "names:\n  JP: {ja: \" 日本\"}\n  DE: {ja: \" ドイツ\"}\norder:\n  ja: [JP, DE, JP]\n",
       "n.yaml:5: JP is placed twice"},
      {"an unknown code", "names:\n  JP: {ja: \" 日本\"}\n  DE: {ja: \" ドイツ\"}\norder:\n  ja: [JP, DE, XX]\n",
       "n.yaml:5: XX is not a country of the list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountriesFlags::Table out;
    std::string error;
    bool ok = CountriesFlags::parseNames(c.text, "n.yaml", "ja", english, out, &error);
    // An empty expected message marks the one text that must be accepted; the others must be
    // refused.
    if (*c.error == '\0') {
      ASSERT_TRUE(ok) << error;
      ASSERT_EQ(out.countries.size(), 2u);
      EXPECT_EQ(out.countries[0].code, "DE");
      EXPECT_EQ(out.countries[0].name, " ドイツ");
      // Consent is kept as codes, so a translation changes what the countries are called and where
      // they stand, but not who is asked.
      EXPECT_EQ(out.consentCodes, english.consentCodes);
    } else {
      EXPECT_FALSE(ok);
      // rfind with start position 0 can match just at the beginning, which makes this a prefix
      // test. The "not yaml" row can then pin the file and line without depending on the YAML
      // library's own wording.
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
}

// The shipped names file gives every country a name in every language.
TEST(CountryNamesFile, TheShippedNamesHoldForEveryLanguage) {
  CountriesFlags::Table english;
  std::string err;
  const std::string dir = std::string(VESK_SOURCE_DIR) + "/content/settings/";
  ASSERT_TRUE(CountriesFlags::readFile(dir + "countries.yaml", english, &err)) << err;
  // Takes the languages from the code instead of a list written here, so a newly added language is
  // checked against the shipped file without a change to this test.
  for (const std::string& lang : CountriesFlags::translatedLanguages()) {
    CountriesFlags::Table t;
    EXPECT_TRUE(CountriesFlags::readNamesFile(dir + "country_names.yaml", lang, english, t, &err)) << err;
    ASSERT_EQ(t.countries.size(), english.countries.size()) << lang;
    EXPECT_EQ(t.countries[0].code, "JP") << lang;
  }
}

TEST(ConsentList, IsTheListedCountriesByCodeWithTheCzechRepublic) {
  CountriesFlags::Table t;
  std::string err;
  ASSERT_TRUE(CountriesFlags::readFile(std::string(VESK_SOURCE_DIR) + "/content/settings/countries.yaml", t, &err))
      << err;
  // Compared as a vector, so the order counts too: moving a code within the shipped consent list
  // fails this test just as adding or dropping one does.
  const std::vector<std::string> want = {"IS", "IE", "GB", "IT", "EE", "AT", "NL", "CY", "GR", "HR", "SE",
                                         "ES", "SK", "SI", "DO", "DK", "DE", "NO", "HU", "FI", "FR", "BG",
                                         "BE", "PL", "PT", "MT", "LV", "LT", "LI", "RO", "LU", "CZ"};
  EXPECT_EQ(t.consentCodes, want);
}

TEST(ConsentList, MatchesNamesExactlyAsTheDropdownShowsThem) {
  WorldFixture w;
  w.scene("x", "objects: []\n");
  w.start("x");
  // The match is on the whole string. A missing leading space, a lower-case first letter, a
  // trailing space or the bare code each turn a listed country into one that is not asked, so
  // whatever writes the label must copy the dropdown's text unchanged.
  struct Case {
    const char* name;
    bool asked;
  } cases[] = {
      {" Germany", true},  {" Czech Republic", true}, {" Dominican Republic", true}, {" Iceland", true},
      {" Luxembourg", true}, {" Japan", false},       {" Dominica", false},          {"Germany", false},
      {" germany", false}, {" Germany ", false},      {"", false},                   {"DE", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CountriesFlags::asksConsent(c.name), c.asked) << '"' << c.name << '"';
}

// A country file that a player could not choose from properly is refused,
// naming its line.
TEST(CountryFile, RefusesWhatNoPlayerCouldChooseProperly) {
  struct Case {
    const char* what;
    const char* text;
    const char* error;  // expected start of the message
  } cases[] = {
      {"not yaml", "countries: [\n", "c.yaml:2: "},
      {"not a map", "- JP\n", "c.yaml:1: expected the keys"},
      {"no countries", "consent: []\n", "c.yaml:1: expected countries:"},
      {"row without a name", "countries:\n  - {code: JP, name: \" Japan\"}\n  - {code: KR}\nconsent: []\n",
       "c.yaml:3: expected {code"},
      {"lower-case code", "countries:\n  - {code: jp, name: \" Japan\"}\nconsent: []\n",
       "c.yaml:2: \"jp\" is not a two-letter code"},
      {"three letters", "countries:\n  - {code: JPN, name: \" Japan\"}\nconsent: []\n",
       "c.yaml:2: \"JPN\" is not"},
      {"code twice", "countries:\n  - {code: JP, name: \" Japan\"}\n  - {code: JP, name: \" Nippon\"}\nconsent: []\n",
       "c.yaml:3: JP is in the list twice"},
      {"name without its space", "countries:\n  - {code: JP, name: Japan}\nconsent: []\n",
       "c.yaml:2: the name of JP must start with one space"},
      {"name with two spaces", "countries:\n  - {code: JP, name: \"  Japan\"}\nconsent: []\n",
       "c.yaml:2: the name of JP"},
      {"name ending in a space", "countries:\n  - {code: JP, name: \" Japan \"}\nconsent: []\n",
       "c.yaml:2: the name of JP"},
      {"no consent list", "countries:\n  - {code: JP, name: \" Japan\"}\n", "c.yaml:1: expected consent:"},
      {"consent for an unknown code", "countries:\n  - {code: JP, name: \" Japan\"}\nconsent:\n  - JP\n  - XX\n",
       "c.yaml:5: XX is not a country of the list"},
      {"consent twice", "countries:\n  - {code: DE, name: \" Germany\"}\nconsent:\n  - DE\n  - DE\n",
       "c.yaml:5: DE is asked twice"},
  };
  for (const Case& c : cases) {
    CountriesFlags::Table t;
    // A marker that no accepted file could produce, since it is not a two-letter code. If parse
    // filled the output before finishing its checks, the marker would be gone after the refusal.
    t.consentCodes = {"kept"};
    std::string err;
    EXPECT_FALSE(CountriesFlags::parse(c.text, "c.yaml", t, &err)) << c.what;
    EXPECT_EQ(err.rfind(c.error, 0), 0u) << c.what << ": " << err;
    EXPECT_EQ(t.consentCodes, std::vector<std::string>{"kept"}) << c.what << ": a refused file changes nothing";
  }
  CountriesFlags::Table t;
  std::string err;
  // Norway's code needs care in YAML, where version 1.1 reads a bare NO as the boolean false.
  // Quoted, it has to arrive as the two letters in both lists.
  ASSERT_TRUE(CountriesFlags::parse("countries:\n  - {code: \"NO\", name: \" Norway\"}\nconsent: [\"NO\"]\n",
                                    "c.yaml", t, &err))
      << err;
  ASSERT_EQ(t.countries.size(), 1u);
  EXPECT_EQ(t.countries[0].code, "NO");
  EXPECT_EQ(t.countries[0].name, " Norway");
  EXPECT_EQ(t.consentCodes, std::vector<std::string>{"NO"});
}

// The screen's controller with its label and panels, and a title to fade to.
const char* kScreen = R"(objects:
  - name: Canvas
    size: [1080, 1920]
    anchor: [0, 0]
    pivot: [0, 0]
    children:
      - name: Controller
        components:
          - {type: gdprSystem, KUNI: Canvas/Kuni, TANK: Canvas/Tank, APPEND: Canvas/Append, GDAD: Canvas/Gdad}
      - {name: Kuni, components: [{type: Text, text: " Japan"}]}
      - {name: Tank, active: false}
      - {name: Append, active: false}
      - {name: Gdad, active: false}
)";

// Starts each test on a fresh consent screen with the title scene already registered, so that a
// fade has somewhere to arrive. Tests set the country label first and press the button afterwards,
// because the button decides by the text it finds at that moment.
class ConsentScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    w.scene("vesktitle", "objects:\n  - name: Title\n");
    w.scene("gdpr", kScreen);
    w.start("gdpr");
  }
  // Writes the label directly, standing in for the dropdown, which this small scene does not have.
  void choose(const std::string& label) { w.find("Kuni")->GetComponent<Text>()->setText(label); }
  bool shown(const char* name) { return w.find(name)->activeSelf(); }
  // An empty optional means the key was never written, which is different from a stored 0; the
  // refusal tests rely on that difference.
  std::optional<int> stored(const char* key) { return w.store->get(key); }
  // Frames until the title is current (or the limit).
  int framesToTitle(int limit = 600) {
    int n = 0;
    // The limit ends the loop when no fade ever starts. It then returns 600, or 10 seconds at 60
    // frames each, which fails the callers' three-second check instead of hanging the run.
    while (w.world().currentScene() != "vesktitle" && n < limit) {
      w.frame();
      ++n;
    }
    return n;
  }
  WorldFixture w;
};

TEST_F(ConsentScreen, SelectButtonOutcomes) {
  struct Case {
    const char* label;
    bool listed;
  } cases[] = {
      {" Japan", false},           {" Germany", true},  {" Czech Republic", true}, {" Dominican Republic", true},
      {"Germany", false},          {" germany", false}, {"", false},                {" Luxembourg", true},
      {" Germany ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.label + "\"");
    // Pressing the button changes panels and consent flags, so each label gets a world of its own
    // rather than the fixture's w, which would still show the previous outcome.
    WorldFixture g;
    g.scene("vesktitle", "objects:\n  - name: Title\n");
    g.scene("gdpr", kScreen);
    g.start("gdpr");
    g.find("Kuni")->GetComponent<Text>()->setText(c.label);
    g.call("gdprSystem", "Selectbutton");
    // Choosing a country counts as answered in both outcomes, but agreement is never assumed. For
    // a listed country this lives in memory alone until the consent panel is answered, as the
    // empty store below shows.
    EXPECT_TRUE(consentIs(consent::kAnswered));
    EXPECT_FALSE(consentIs(consent::kAgreed));
    EXPECT_EQ(g.find("Gdad")->activeSelf(), c.listed);
    EXPECT_EQ(g.find("Tank")->activeSelf(), !c.listed);
    g.frame();
    if (c.listed) {
      EXPECT_FALSE(g.store->get("gd000").has_value());
      EXPECT_FALSE(g.store->get("gd001").has_value());
      // A fade takes about 180 frames, so 400 are more than enough for one started by mistake to
      // reach the title.
      g.frames(400);
      EXPECT_EQ(g.world().currentScene(), "gdpr");
    } else {
      // Outside the list the answer is saved without agreement: gd000 becomes 1 and gd001 is
      // written as an explicit 0. Yes on the consent panel stores 1 in both.
      EXPECT_EQ(g.store->get("gd000"), 1);
      EXPECT_EQ(g.store->get("gd001"), 0);
      EXPECT_TRUE(FadeManager::Instance()->isFading);
    }
  }
}

TEST_F(ConsentScreen, OutsideTheListFadesToTheTitleOverThreeSeconds) {
  choose(" Japan");
  w.call("gdprSystem", "Selectbutton");
  // At 60 frames a second three seconds are 180 frames, and the tolerance of 0.04 seconds accepts
  // 178 to 182.
  EXPECT_NEAR(framesToTitle() / 60.0, 3.0, 0.04);
}

TEST_F(ConsentScreen, YesRecordsAgreementSavesBothAndFadesOverThreeSeconds) {
  choose(" Germany");
  w.call("gdprSystem", "Selectbutton");
  // Yes is pressed on the panel that Selectbutton opened for a listed country. Both keys are read
  // right after the call, with no frame between, so the save must not wait for the fade.
  w.call("gdprSystem", "YesButton");
  EXPECT_TRUE(consentIs(consent::kAgreed));
  EXPECT_TRUE(shown("Tank"));
  EXPECT_EQ(stored("gd000"), 1);
  EXPECT_EQ(stored("gd001"), 1);
  EXPECT_NEAR(framesToTitle() / 60.0, 3.0, 0.04);
}

TEST_F(ConsentScreen, RefusingOffersToQuitAndBackLeadsToTheConsentPanelAgain) {
  choose(" France");
  w.call("gdprSystem", "Selectbutton");
  // Refusing lays the quit question over the consent panel, which stays active beneath it. AppNo
  // therefore has to close just the upper panel for the player to be back at the consent question.
  w.call("gdprSystem", "NoButton");
  EXPECT_TRUE(shown("Append"));
  EXPECT_TRUE(shown("Gdad"));
  w.call("gdprSystem", "AppNo");
  EXPECT_FALSE(shown("Append"));
  EXPECT_TRUE(shown("Gdad"));
  // The answered flag set by Selectbutton survives the refusal, while nothing reaches the store.
  // The two must not be treated as the same fact.
  EXPECT_TRUE(consentIs(consent::kAnswered));
  EXPECT_FALSE(stored("gd000").has_value());
  EXPECT_FALSE(w.system.quitRequested);
  w.call("gdprSystem", "NoButton");
  w.call("gdprSystem", "AppYes");
  EXPECT_TRUE(w.system.quitRequested);
  EXPECT_FALSE(stored("gd000").has_value());  // the next launch asks again
}

// A controller without its cover stops before it records anything.
TEST(ConsentScreenBroken, MissingCoverStopsTheOutsideOutcomeAtThatStep) {
  WorldFixture w;
  // KUNI is the one reference this controller has. Japan is outside the list, so the button takes
  // the path that shows Tank, and that step has to come before the answered flag, the save and the
  // fade for the checks below to hold.
  w.scene("gdpr", "objects:\n  - name: C\n    components: [{type: gdprSystem, KUNI: K}]\n  - {name: K, components: [{type: Text, text: \" Japan\"}]}\n");
  w.start("gdpr");
  w.call("gdprSystem", "Selectbutton");
  EXPECT_FALSE(consentIs(consent::kAnswered));
  w.frame();
  EXPECT_FALSE(w.store->get("gd000").has_value());
  EXPECT_FALSE(FadeManager::Instance()->isFading);
}

// The country chooser: a dropdown, its caption, the flag and the name label.
const char* kChooser = R"(objects:
  - name: Chooser
    components:
      - {type: Example, Flag: Flag, CountryName: Name, CountryList: List}
  - {name: Flag, components: [{type: Image}]}
  - {name: Name, components: [{type: Text}]}
  - name: List
    components:
      - {type: Dropdown, captionText: Caption, options: [placeholder]}
  - {name: Caption, components: [{type: Text}]}
)";

// Flag pictures from a folder that holds only some of them.
class FlagFolder {
 public:
  // Copies the named pictures out of the full flag folder, the second list into a "large"
  // subfolder. File names are lower case while the sprite names asked for later carry upper-case
  // codes: "jp" here answers for "res:flag/JP".
  explicit FlagFolder(std::initializer_list<const char*> codes, std::initializer_list<const char*> large = {}) {
    // The process id keeps test runs going on at the same time apart, and the counter keeps apart
    // several folders within one process.
    dir_ = std::filesystem::temp_directory_path() / ("vesk-flags-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
    std::filesystem::remove_all(dir_);  // left behind by an earlier run with the same process id
    std::filesystem::create_directories(dir_);
    for (const char* c : codes)
      std::filesystem::copy_file(std::string(VESK_FLAG_DIR) + "/" + c + ".png", dir_ / (std::string(c) + ".png"));
    // Without large pictures the subfolder does not exist at all, so that case is covered too.
    if (large.size()) std::filesystem::create_directories(dir_ / "large");
    for (const char* c : large)
      std::filesystem::copy_file(std::string(VESK_FLAG_DIR) + "/" + c + ".png", dir_ / "large" / (std::string(c) + ".png"));
    system = std::make_unique<platform::HeadlessSystem>(platform::Resources(dir_.string()));
  }
  ~FlagFolder() {
    std::error_code ec;
    // The overload with an error code reports failure through ec instead of throwing, which
    // matters in a destructor; a folder that cannot be removed is simply left behind.
    std::filesystem::remove_all(dir_, ec);
  }
  // Owned here, while the world gets a plain pointer to it, so the folder object has to outlive
  // the world's use of that system.
  std::unique_ptr<platform::HeadlessSystem> system;

 private:
  std::filesystem::path dir_;
  static inline int count_ = 0;
};

TEST(CountryChooser, FillsTheListWithEveryCountryAndItsFlagAndOpensOnJapan) {
  WorldFixture w;
  platform::HeadlessSystem withFlags{platform::Resources(VESK_FLAG_DIR)};
  // Must happen before the scene starts, because the list is filled and its flags are looked up
  // during the start.
  w.world().platform().system = &withFlags;
  w.scene("gdpr", kChooser);
  w.start("gdpr");
  auto* list = w.find("List")->GetComponent<Dropdown>();
  // The scene text has a single placeholder option; 249 shows that it was replaced and not added
  // to.
  ASSERT_EQ(list->options.size(), 249u);
  for (int i = 0; i < 249; ++i) {
    EXPECT_EQ(list->options[i].text, CountriesFlags::nameOf(codeAt(i))) << i;
    EXPECT_EQ(list->options[i].image.name, "res:flag/" + codeAt(i)) << i;
  }
  // Nothing has been chosen yet, so the caption, name label and flag must be filled by the start
  // itself and not just by a change of value. The name label joins name and code: " Japan" and
  // "JP" give " Japan, JP".
  EXPECT_EQ(list->value(), 0);
  EXPECT_EQ(w.find("Caption")->GetComponent<Text>()->text(), " Japan");
  EXPECT_EQ(w.find("Name")->GetComponent<Text>()->text(), " Japan, JP");
  auto* flag = w.find("Flag")->GetComponent<Image>();
  EXPECT_EQ(flag->sprite.name, "res:flag/JP");
  EXPECT_TRUE(flag->enabled());

  w.frame([list] { list->setValue(1); });
  EXPECT_EQ(w.find("Name")->GetComponent<Text>()->text(), " Korea, KR");
  EXPECT_EQ(w.find("Caption")->GetComponent<Text>()->text(), " Korea");
  EXPECT_EQ(flag->sprite.name, "res:flag/KR");
  // withFlags is declared after w and so is destroyed first. Handing the world its own system back
  // keeps it from holding a dangling pointer while it is torn down.
  w.world().platform().system = &w.system;
}

TEST(CountryChooser, AMissingFlagPictureLeavesThatOptionWithoutOneAndTheListIsStillBuilt) {
  WorldFixture w;
  FlagFolder some({"jp", "de"});
  w.world().platform().system = some.system.get();
  w.scene("gdpr", kChooser);
  w.start("gdpr");
  auto* list = w.find("List")->GetComponent<Dropdown>();
  ASSERT_EQ(list->options.size(), 249u);
  EXPECT_EQ(list->options[0].image.name, "res:flag/JP");
  EXPECT_EQ(list->options[59].image.name, "res:flag/DE");
  // KR has no file in this folder, so its option keeps the text and loses just the picture. The
  // indexes stay in step with the table, which is why DE is still found at 59.
  EXPECT_TRUE(list->options[1].image.empty());
  EXPECT_EQ(list->options[1].text, " Korea");
  auto* flag = w.find("Flag")->GetComponent<Image>();
  w.frame([list] { list->setValue(1); });
  EXPECT_TRUE(flag->sprite.empty());
  // The image is switched off as well as emptied. Choosing Germany afterwards checks that it is
  // switched on again.
  EXPECT_FALSE(flag->enabled());
  EXPECT_EQ(w.find("Name")->GetComponent<Text>()->text(), " Korea, KR");
  w.frame([list] { list->setValue(59); });
  EXPECT_TRUE(flag->enabled());
  w.world().platform().system = &w.system;
}

// The big flag is the picture drawn large where the game has one; the list
// keeps its small pictures, and a country without a large one shows its
// list picture rather than none.
TEST(CountryChooser, TheBigFlagIsTheLargePictureAndTheListKeepsTheSmallOnes) {
  WorldFixture w;
  FlagFolder some({"jp", "kr", "de"}, {"jp"});
  w.world().platform().system = some.system.get();
  const std::string big = some.system->resourcePath("flag-large/JP");
  // Compares the last 12 characters, the length of "large/jp.png", because the folder in front
  // differs from run to run.
  EXPECT_TRUE(big.size() > 12 && big.compare(big.size() - 12, 12, "large/jp.png") == 0) << big;
  EXPECT_EQ(some.system->resourcePath("flag-large/KR"), "");
  // large/../jp.png would lead to a file that does exist, the small picture, so the empty answer
  // shows that the name is not simply joined into a path.
  EXPECT_EQ(some.system->resourcePath("flag-large/../jp"), "");
  w.scene("gdpr", kChooser);
  w.start("gdpr");
  auto* list = w.find("List")->GetComponent<Dropdown>();
  auto* flag = w.find("Flag")->GetComponent<Image>();
  EXPECT_EQ(list->options[0].image.name, "res:flag/JP");
  EXPECT_EQ(flag->sprite.name, "res:flag-large/JP");
  w.frame([list] { list->setValue(1); });
  // KR has a small picture but no large one, so the sprite name changes from flag-large to flag
  // between the two choices.
  EXPECT_EQ(flag->sprite.name, "res:flag/KR");
  EXPECT_TRUE(flag->enabled());
  w.world().platform().system = &w.system;
}

TEST(ConsentScene, ItsDropdownListsTheCountriesOfTheTableWithTheirFlags) {
  WorldFixture w;
  w.scene("x", "objects: []\n");
  w.start("x");
  // Reads the shipped scene as plain YAML, without running it, to compare the options written in
  // the file itself. The world above is there to supply the names, in English by default.
  YAML::Node scene = YAML::LoadFile(std::string(VESK_SOURCE_DIR) + "/content/scenes/gdpr.yaml");
  YAML::Node options;
  // If the dropdown is renamed or moved to another parent, options stays undefined or null and the
  // sequence check below fails, instead of the loop passing over an empty list.
  for (const auto& child : scene["objects"][0]["children"])
    if (child["name"].as<std::string>() == "CountryDropdown")
      for (const auto& comp : child["components"])
        if (comp["type"].as<std::string>() == "Dropdown") options = comp["options"];
  ASSERT_TRUE(options.IsSequence());
  ASSERT_EQ(options.size(), 249u);
  for (int i = 0; i < 249; ++i) {
    EXPECT_EQ(options[i]["text"].as<std::string>(), CountriesFlags::nameOf(codeAt(i))) << i;
    EXPECT_EQ(options[i]["image"].as<std::string>(), "res:flag/" + codeAt(i)) << i;
  }
}

}  // namespace
}  // namespace vesk
