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

std::string codeAt(int i) { return CountriesFlags::codeOf(static_cast<C>(i)); }

TEST(CountryTable, HoldsTheListInItsOrderWithItsNames) {
  WorldFixture w;  // the list of the world's content
  w.scene("x", "objects: []\n");
  w.start("x");
  const auto& names = CountriesFlags::countryCodes_NamesMapping();
  EXPECT_EQ(names.size(), 249u);
  EXPECT_EQ(CountriesFlags::count(), 249);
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
    if (i > 3) {
      EXPECT_LT(codeAt(i - 1), code) << i;
    }
    std::string name = CountriesFlags::nameOf(code);
    ASSERT_GE(name.size(), 2u) << code;
    EXPECT_EQ(name[0], ' ') << code;
    EXPECT_NE(name[1], ' ') << code;
    EXPECT_NE(name.back(), ' ') << code;
  }
}

TEST(ConsentList, IsTheListedCountriesByCodeWithTheCzechRepublic) {
  CountriesFlags::Table t;
  std::string err;
  ASSERT_TRUE(CountriesFlags::readFile(std::string(VESK_SOURCE_DIR) + "/content/settings/countries.yaml", t, &err))
      << err;
  const std::vector<std::string> want = {"IS", "IE", "GB", "IT", "EE", "AT", "NL", "CY", "GR", "HR", "SE",
                                         "ES", "SK", "SI", "DO", "DK", "DE", "NO", "HU", "FI", "FR", "BG",
                                         "BE", "PL", "PT", "MT", "LV", "LT", "LI", "RO", "LU", "CZ"};
  EXPECT_EQ(t.consentCodes, want);
}

TEST(ConsentList, MatchesNamesExactlyAsTheDropdownShowsThem) {
  WorldFixture w;
  w.scene("x", "objects: []\n");
  w.start("x");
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
    t.consentCodes = {"kept"};
    std::string err;
    EXPECT_FALSE(CountriesFlags::parse(c.text, "c.yaml", t, &err)) << c.what;
    EXPECT_EQ(err.rfind(c.error, 0), 0u) << c.what << ": " << err;
    EXPECT_EQ(t.consentCodes, std::vector<std::string>{"kept"}) << c.what << ": a refused file changes nothing";
  }
  CountriesFlags::Table t;
  std::string err;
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

class ConsentScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    w.scene("vesktitle", "objects:\n  - name: Title\n");
    w.scene("gdpr", kScreen);
    w.start("gdpr");
  }
  void choose(const std::string& label) { w.find("Kuni")->GetComponent<Text>()->setText(label); }
  bool shown(const char* name) { return w.find(name)->activeSelf(); }
  std::optional<int> stored(const char* key) { return w.store->get(key); }
  // Frames until the title is current (or the limit).
  int framesToTitle(int limit = 600) {
    int n = 0;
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
    WorldFixture g;
    g.scene("vesktitle", "objects:\n  - name: Title\n");
    g.scene("gdpr", kScreen);
    g.start("gdpr");
    g.find("Kuni")->GetComponent<Text>()->setText(c.label);
    g.call("gdprSystem", "Selectbutton");
    EXPECT_TRUE(consentIs(consent::kAnswered));
    EXPECT_FALSE(consentIs(consent::kAgreed));
    EXPECT_EQ(g.find("Gdad")->activeSelf(), c.listed);
    EXPECT_EQ(g.find("Tank")->activeSelf(), !c.listed);
    g.frame();
    if (c.listed) {
      EXPECT_FALSE(g.store->get("gd000").has_value());
      EXPECT_FALSE(g.store->get("gd001").has_value());
      g.frames(400);
      EXPECT_EQ(g.world().currentScene(), "gdpr");
    } else {
      EXPECT_EQ(g.store->get("gd000"), 1);
      EXPECT_EQ(g.store->get("gd001"), 0);
      EXPECT_TRUE(FadeManager::Instance()->isFading);
    }
  }
}

TEST_F(ConsentScreen, OutsideTheListFadesToTheTitleOverThreeSeconds) {
  choose(" Japan");
  w.call("gdprSystem", "Selectbutton");
  EXPECT_NEAR(framesToTitle() / 60.0, 3.0, 0.04);
}

TEST_F(ConsentScreen, YesRecordsAgreementSavesBothAndFadesOverThreeSeconds) {
  choose(" Germany");
  w.call("gdprSystem", "Selectbutton");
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
  w.call("gdprSystem", "NoButton");
  EXPECT_TRUE(shown("Append"));
  EXPECT_TRUE(shown("Gdad"));
  w.call("gdprSystem", "AppNo");
  EXPECT_FALSE(shown("Append"));
  EXPECT_TRUE(shown("Gdad"));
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
  explicit FlagFolder(std::initializer_list<const char*> codes) {
    dir_ = std::filesystem::temp_directory_path() / ("vesk-flags-" + std::to_string(::getpid()) + "-" + std::to_string(++count_));
    std::filesystem::remove_all(dir_);  // left behind by an earlier run with the same process id
    std::filesystem::create_directories(dir_);
    for (const char* c : codes)
      std::filesystem::copy_file(std::string(VESK_FLAG_DIR) + "/" + c + ".png", dir_ / (std::string(c) + ".png"));
    system = std::make_unique<platform::HeadlessSystem>(platform::Resources(dir_.string()));
  }
  ~FlagFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::unique_ptr<platform::HeadlessSystem> system;

 private:
  std::filesystem::path dir_;
  static inline int count_ = 0;
};

TEST(CountryChooser, FillsTheListWithEveryCountryAndItsFlagAndOpensOnJapan) {
  WorldFixture w;
  platform::HeadlessSystem withFlags{platform::Resources(VESK_FLAG_DIR)};
  w.world().platform().system = &withFlags;
  w.scene("gdpr", kChooser);
  w.start("gdpr");
  auto* list = w.find("List")->GetComponent<Dropdown>();
  ASSERT_EQ(list->options.size(), 249u);
  for (int i = 0; i < 249; ++i) {
    EXPECT_EQ(list->options[i].text, CountriesFlags::nameOf(codeAt(i))) << i;
    EXPECT_EQ(list->options[i].image.name, "res:flag/" + codeAt(i)) << i;
  }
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
  EXPECT_TRUE(list->options[1].image.empty());
  EXPECT_EQ(list->options[1].text, " Korea");
  auto* flag = w.find("Flag")->GetComponent<Image>();
  w.frame([list] { list->setValue(1); });
  EXPECT_TRUE(flag->sprite.empty());
  EXPECT_FALSE(flag->enabled());
  EXPECT_EQ(w.find("Name")->GetComponent<Text>()->text(), " Korea, KR");
  w.frame([list] { list->setValue(59); });
  EXPECT_TRUE(flag->enabled());
  w.world().platform().system = &w.system;
}

TEST(ConsentScene, ItsDropdownListsTheCountriesOfTheTableWithTheirFlags) {
  WorldFixture w;
  w.scene("x", "objects: []\n");
  w.start("x");
  YAML::Node scene = YAML::LoadFile(std::string(VESK_SOURCE_DIR) + "/content/scenes/gdpr.yaml");
  YAML::Node options;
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
