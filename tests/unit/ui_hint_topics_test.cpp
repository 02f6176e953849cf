// The hint window offers a topic only once the player has found its thing:
// in the room as built, each topic is hidden in a new game and shown once
// its view has been looked at or its item is in hand, without bringing any
// other topic along; the offered topics close up in the list's grid; the
// looked-at views are saved and restored with the flags; a malformed
// condition names its bad word. Ilse's letter opens large from the open
// music box, in the player's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "core/rules.h"
#include "core/saved_records.h"
#include "core/views.h"
#include "engine/widgets.h"
#include "real_room.h"
#include "support/world_fixture.h"
#include "ui/hint_topics_vesk.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// How a player finds something: looks at a view, or has the flag set.
struct Finding {
  int view = 0;         // MovesVesk.STAGEnnn is shown
  const char* flag = "";  // or this flag is set (by name)
};

struct TopicCase {
  const char* name;
  Finding finding;
  std::set<std::string> offered;  // the topics offered afterwards
};

const std::vector<TopicCase>& topicCases() {
  static const std::vector<TopicCase> cases = {
      {"cupboard_lock", {10, ""}, {"start", "kettle"}},
      {"tin_box", {14, ""}, {"start", "bulb"}},
      {"kettle_in_hand", {0, "kettle.held"}, {"start", "kettle", "boil"}},
      {"mirror_cabinet", {6, ""}, {"start", "steam"}},
      {"photo_frame_in_hand", {0, "photo_frame.held"}, {"start", "frame"}},
      {"console_table", {77, ""}, {"start", "frame"}},
      {"switch_panel", {43, ""}, {"start", "switches"}},
      {"torch_in_hand", {0, "uv_torch.held"}, {"start", "switches", "torch"}},
      {"cash_box", {18, ""}, {"start", "cashbox"}},
      {"wardrobe_drawer", {32, ""}, {"start", "drawer"}},
      {"capsule_in_hand", {0, "capsule.held"}, {"start", "drawer", "capsule"}},
      {"safe", {54, ""}, {"start", "safe"}},
      {"front_door_key", {0, "front_door_key_taken"}, {"start", "safe", "out"}},
      {"music_box", {102, ""}, {"start", "musicbox"}},
  };
  return cases;
}

// The room as a player who closed the first-play windows meets it.
struct Room {
  WorldFixture w;
  explicit Room(const std::string& language = "en") {
    testing::copyRoom(w);
    w.system.languageCode = language;
    w.scene("before", "objects:\n  - name: Nothing\n");
    w.start("before");
    veskFlagManager::Instance()->flags[flag::kStoryClosedOnce] = true;
    veskFlagManager::Instance()->flags[flag::kHowtoClosedOnce] = true;
    w.start("veskroom1");
    w.frame();
  }
  HintTopicsVesk* topics() { return w.world().FindObjectOfType<HintTopicsVesk>(); }
  // The ids of the topics the list offers now, and each one's place.
  std::set<std::string> offered() {
    std::set<std::string> out;
    for (auto& t : topics()->Topics)
      if (GameObject* o = t.get(); o && o->activeSelf()) out.insert(o->name().substr(5));  // Open_<id>
    return out;
  }
  void find(const Finding& f) {
    if (f.view) w.call("MovesVesk", views::viewName(f.view));
    if (*f.flag) {
      int n = rules::book().flag(f.flag);
      ASSERT_GE(n, 0) << f.flag;
      veskFlagManager::Instance()->flags[n] = true;
    }
    w.frame();
  }
};

TEST(HintTopics, ANewGameOffersOnlyTheFirstTopic) {
  Room r;
  ASSERT_NE(r.topics(), nullptr);
  EXPECT_EQ(r.offered(), std::set<std::string>{"start"});
  EXPECT_EQ(r.topics()->offered(), 1);
  // Walking the hall, the kitchen's walls and the living room finds no puzzle's thing by itself.
  for (int view : {1, 5, 29, 30, 9, 13, 17, 22}) {
    r.w.call("MovesVesk", views::viewName(view));
    r.w.frame();
  }
  EXPECT_EQ(r.offered(), std::set<std::string>{"start"});
}

class HintTopic : public ::testing::TestWithParam<TopicCase> {};

TEST_P(HintTopic, IsHiddenUntilItsThingIsFoundAndThenOffered) {
  const TopicCase& c = GetParam();
  Room r;
  for (const std::string& id : c.offered)
    if (id != "start") {
      EXPECT_FALSE(r.offered().count(id)) << id << " offered before it was found";
    }
  r.find(c.finding);
  EXPECT_EQ(r.offered(), c.offered);
  // The offered topics close up in reading order: the n-th sits in cell n of the two-column grid.
  int n = 0;
  for (auto& t : r.topics()->Topics) {
    GameObject* o = t.get();
    if (!o || !o->activeSelf()) continue;
    EXPECT_FLOAT_EQ(o->localPosition.x, 450.0f * (n % 2)) << o->name();
    EXPECT_FLOAT_EQ(o->localPosition.y, 144.0f * (n / 2)) << o->name();
    ++n;
  }
}

INSTANTIATE_TEST_SUITE_P(Room, HintTopic, ::testing::ValuesIn(topicCases()),
                         [](const auto& i) { return std::string(i.param.name); });

// Every topic of the window is found by some case above, so a new topic cannot slip in untested.
TEST(HintTopics, EveryTopicHasAFindingCase) {
  Room r;
  std::set<std::string> covered;
  for (const TopicCase& c : topicCases()) covered.insert(c.offered.begin(), c.offered.end());
  for (auto& t : r.topics()->Topics) {
    ASSERT_NE(t.get(), nullptr);
    EXPECT_TRUE(covered.count(t.get()->name().substr(5))) << t.get()->name();
  }
}

TEST(HintTopics, LookedAtViewsAreSavedRestoredAndClearedWithTheFlags) {
  Room r;
  r.find({43, ""});
  ASSERT_TRUE(r.offered().count("switches"));
  EXPECT_TRUE(saveProgress().saved);
  // View 43 is the 13th of views 31..60: bit 12 of the second key.
  EXPECT_EQ(r.w.store->get(seenViewsKey(1)).value_or(-1), 1 << 12);
  EXPECT_EQ(r.w.store->get(seenViewsKey(0)).value_or(-1), 1 << 0);  // the hall, where a play starts
  veskFlagManager::Instance()->ResetFlags();  // a new game
  r.w.call("MovesVesk", "STAGE001");
  r.w.frame();
  EXPECT_EQ(r.offered(), std::set<std::string>{"start"});
  loadGameFlags();  // continue
  r.w.frame();
  EXPECT_TRUE(r.offered().count("switches"));
}

TEST(HintTopicConditions, AMalformedOneNamesItsBadWord) {
  struct Case {
    const char* text;
    bool ok;
    const char* named;  // in the error
  } cases[] = {
      {"always", true, ""},
      {"STAGE043 | uv_torch.held", true, ""},
      {"!bulb_taken STAGE014", true, ""},
      {"STAGE043 | no_such_flag", false, "no_such_flag"},
      {"STAGE999", false, "STAGE999"},
      {"STAGE043 |", false, "empty"},
      {"", false, "empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TopicCondition cond;
    std::string err;
    EXPECT_EQ(parseTopicCondition(c.text, cond, &err), c.ok) << err;
    if (!c.ok) {
      EXPECT_NE(err.find(c.named), std::string::npos) << err;
    }
  }
}

TEST(HintTopicConditions, ViewOnThePanelIsReadOnlyWhereAViewRests) {
  EXPECT_EQ(viewAtPanelX(views::viewPosition(1).x), 1);
  EXPECT_EQ(viewAtPanelX(views::viewPosition(43).x), 43);
  EXPECT_EQ(viewAtPanelX(views::viewPosition(43).x + views::kSpacing / 3), 0);
  EXPECT_EQ(viewAtPanelX(views::kSpacing), 0);
  EXPECT_EQ(viewAtPanelX(views::viewPosition(views::kViewCount + 1).x), 0);
}

// ------------------------------------------------------------ Ilse's letter

struct LetterCase {
  const char* language;
  const char* opening;  // how the letter starts in that language
};

class IlsesLetter : public ::testing::TestWithParam<LetterCase> {};

TEST_P(IlsesLetter, OpensLargeFromTheOpenMusicBoxInThePlayersLanguage) {
  const LetterCase& c = GetParam();
  Room r(c.language);
  GameObject* window = r.w.find("LetterWindow");
  ASSERT_NE(window, nullptr);
  float parked = window->localPosition.x;
  EXPECT_NE(parked, 0);
  r.w.call("MovesVesk", "STAGE103");
  r.w.observer.sfx.clear();
  ASSERT_TRUE(testing::tapCentre(r.w, "Hot103_1"));
  r.w.frames(60);
  EXPECT_EQ(r.w.observer.sfx, std::vector<int>{8});
  EXPECT_FLOAT_EQ(window->localPosition.x, 0);
  const std::string text = window->child("Panel")->child("Letter")->GetComponent<Text>()->text();
  EXPECT_EQ(text.rfind(c.opening, 0), 0u) << text;
  ASSERT_TRUE(testing::tapCentre(r.w, "Canvas/LetterWindow/Panel/Close"));
  r.w.frames(60);
  EXPECT_FLOAT_EQ(window->localPosition.x, parked);
}

INSTANTIATE_TEST_SUITE_P(Languages, IlsesLetter,
                         ::testing::Values(LetterCase{"en", "Happy birthday!"}, LetterCase{"ja", "誕生日おめでとう！"},
                                           LetterCase{"ko", "생일 축하해!"}, LetterCase{"zh-Hant", "生日快樂！"}),
                         [](const auto& i) {
                           std::string n = i.param.language;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

}  // namespace
}  // namespace vesk
