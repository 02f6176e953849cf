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
#include "ui/hint_step_vesk.h"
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
      // the box is seen first on the desk wall, lamp dark or lit
      {"desk_wall", {89, ""}, {"start", "cashbox"}},
      {"desk_wall_lit", {90, ""}, {"start", "cashbox"}},
      {"wardrobe_drawer", {32, ""}, {"start", "drawer"}},
      {"capsule_in_hand", {0, "capsule.held"}, {"start", "drawer", "capsule"}},
      {"safe", {54, ""}, {"start", "safe"}},
      {"front_door_key", {0, "front_door_key_taken"}, {"start", "safe", "out"}},
      {"music_box", {102, ""}, {"start", "musicbox"}},
      // any one of Ilse's three picture dials: weather station, fruit timer, shape toy
      {"weather_station", {3, ""}, {"start", "dials"}},
      {"fruit_timer", {33, ""}, {"start", "dials"}},
      {"shape_toy", {47, ""}, {"start", "dials"}},
  };
  return cases;
}

// The room as a player who closed the first-play windows meets it.
struct Room {
  WorldFixture w;
  explicit Room(const std::string& language = "en") {
    testing::startRoomAsMet(w, language);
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
  // The offered topics close up in reading order, the open ones before the
  // done ones: the n-th sits in cell n of the two-column grid.
  int n = 0;
  for (bool done : {false, true})
    for (size_t i = 0; i < r.topics()->Topics.size(); ++i) {
      GameObject* o = r.topics()->Topics[i].get();
      if (!o || !o->activeSelf() || r.topics()->done(i) != done) continue;
      EXPECT_FLOAT_EQ(o->localPosition.x, 450.0f * (n % 2)) << o->name();
      EXPECT_FLOAT_EQ(o->localPosition.y, 126.0f * (n / 2)) << o->name();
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

// ------------------------------------------------------------ done topics

// What finishes each topic: the flags its lock, pickup or use sets (or a view
// only an opened lock shows), set on top of what offers it.
struct DoneCase {
  const char* topic;
  Finding offer;
  std::vector<const char*> done;  // flags set by name, or STAGEnnn looked at
};

const std::vector<DoneCase>& doneCases() {
  static const std::vector<DoneCase> cases = {
      {"start", {}, {"kettle.held"}},
      {"kettle", {10, ""}, {"kettle.held"}},
      {"bulb", {14, ""}, {"bulb_taken"}},
      {"boil", {0, "kettle.held"}, {"kettle_on_hob", "kettle_in_hand"}},
      {"steam", {6, ""}, {"screwdriver_taken"}},
      {"frame", {0, "photo_frame.held"}, {"photo_frame_opened"}},
      {"switches", {43, ""}, {"uv_torch_taken"}},
      {"torch", {0, "uv_torch.held"}, {"torch_has_batteries"}},
      {"cashbox", {18, ""}, {"key_taken_from_cash_box"}},
      {"drawer", {32, ""}, {"capsule_taken"}},
      {"capsule", {0, "capsule.held"}, {"sponge_taken"}},
      {"safe", {54, ""}, {"front_door_key_taken"}},
      {"out", {0, "front_door_key_taken"}, {"boards_fallen"}},
      {"musicbox", {102, ""}, {"STAGE103"}},
      {"dials", {3, ""}, {"STAGE033", "STAGE047"}},  // all three seen
  };
  return cases;
}

// The index of topic `id` in the component's list, or -1.
int topicIndex(HintTopicsVesk* t, const std::string& id) {
  for (size_t i = 0; i < t->Topics.size(); ++i)
    if (GameObject* o = t->Topics[i].get(); o && o->name() == "Open_" + id) return static_cast<int>(i);
  return -1;
}

// How a topic's button looks: its check mark, and how faded it is.
struct TopicLook {
  bool mark = false;
  float button = 1, title = 1;
  bool titleClearOfMark = true;  // the title's rectangle ends where the mark begins, or the mark is hidden
};

TopicLook lookOf(GameObject* topic) {
  TopicLook l;
  if (GameObject* d = topic->child("Done")) l.mark = d->activeSelf();
  if (auto* img = topic->GetComponent<Image>()) l.button = img->color.a;
  if (GameObject* label = topic->child("Label")) {
    if (auto* t = label->GetComponent<Text>()) l.title = t->color.a;
    if (GameObject* d = topic->child("Done"); d && d->activeSelf())
      l.titleClearOfMark = label->localPosition.x + label->rect.size.x <= d->localPosition.x;
  }
  return l;
}

class DoneTopic : public ::testing::TestWithParam<DoneCase> {};

TEST_P(DoneTopic, IsMarkedDoneOnlyOnceItsThingIsDone) {
  const DoneCase& c = GetParam();
  Room r;
  r.find(c.offer);
  int i = topicIndex(r.topics(), c.topic);
  ASSERT_GE(i, 0) << c.topic;
  GameObject* topic = r.topics()->Topics[i].get();
  ASSERT_TRUE(topic->activeSelf()) << "not offered";
  EXPECT_FALSE(r.topics()->done(i)) << "done before anything was done";
  TopicLook before = lookOf(topic);
  EXPECT_FALSE(before.mark);
  EXPECT_FLOAT_EQ(before.button, 1);
  EXPECT_FLOAT_EQ(before.title, 1);
  for (const std::string w : c.done) {
    if (w.rfind("STAGE", 0) == 0) {
      r.find({std::stoi(w.substr(5)), ""});
    } else {
      r.find({0, w.c_str()});
    }
  }
  EXPECT_TRUE(r.topics()->done(i));
  EXPECT_TRUE(topic->activeSelf()) << "a done topic stays offered";
  TopicLook after = lookOf(topic);
  EXPECT_TRUE(after.mark);
  EXPECT_TRUE(after.titleClearOfMark);
  EXPECT_FLOAT_EQ(after.button, HintTopicsVesk::kDoneButtonAlpha);
  EXPECT_FLOAT_EQ(after.title, HintTopicsVesk::kDoneTitleAlpha);
  // A new game takes the mark away again.
  veskFlagManager::Instance()->ResetFlags();
  r.w.call("MovesVesk", "STAGE001");
  r.w.frame();
  if (topic->activeSelf()) {
    EXPECT_FALSE(r.topics()->done(i));
    EXPECT_FALSE(lookOf(topic).mark);
  }
}

INSTANTIATE_TEST_SUITE_P(Room, DoneTopic, ::testing::ValuesIn(doneCases()),
                         [](const auto& i) { return std::string(i.param.topic); });

TEST(HintTopics, EveryTopicHasADoneCase) {
  Room r;
  std::set<std::string> covered;
  for (const DoneCase& c : doneCases()) covered.insert(c.topic);
  for (auto& t : r.topics()->Topics) EXPECT_TRUE(covered.count(t.get()->name().substr(5))) << t.get()->name();
}

TEST(HintTopics, DoneTopicsMoveBelowTheOpenOnesInTheirOrder) {
  Room r;
  r.find({10, ""});                // the kitchen cupboard
  r.find({14, ""});                // the tin box
  r.find({0, "kettle.held"});      // the cupboard opened: "start" and "kettle" done, "boil" offered
  r.find({0, "photo_frame.held"}); // the frame
  // open: bulb, boil, frame; then done: start, kettle
  const std::vector<std::string> order = {"bulb", "boil", "frame", "start", "kettle"};
  ASSERT_EQ(r.offered(), std::set<std::string>(order.begin(), order.end()));
  for (size_t n = 0; n < order.size(); ++n) {
    SCOPED_TRACE(order[n]);
    GameObject* o = r.topics()->Topics[topicIndex(r.topics(), order[n])].get();
    EXPECT_FLOAT_EQ(o->localPosition.x, 450.0f * (n % 2));
    EXPECT_FLOAT_EQ(o->localPosition.y, 126.0f * (n / 2));
    EXPECT_EQ(lookOf(o).mark, n >= 3);
  }
}

// The window opened again, by taps, opens on its list of topics, whether the
// topic page left open is still open or done by now; the topic opened again
// shows the hints it had shown.
TEST(HintTopics, OpenedAgainItShowsTheListAndATopicKeepsItsHints) {
  struct Case {
    const char* name;
    const char* doneFlag;  // set while the window is closed, or ""
  };
  for (const Case& c : {Case{"still_open", ""}, Case{"done_meanwhile", "kettle.held"}}) {
    SCOPED_TRACE(c.name);
    Room r;
    r.find({10, ""});  // the kitchen cupboard: its topic is offered
    GameObject* list = r.w.world().findPath("Canvas/HintWindow/Panel/List");
    GameObject* step = r.w.world().findPath("Canvas/HintWindow/Panel/Step_kettle");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(step, nullptr);
    auto* hints = step->GetComponent<HintStepVesk>();
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(testing::tapCentre(r.w, "HintButton"));
    r.w.frames(60);
    ASSERT_TRUE(testing::tapCentre(r.w, "Canvas/HintWindow/Panel/List/Open_kettle"));
    ASSERT_TRUE(step->activeSelf());
    ASSERT_FALSE(list->activeSelf());
    r.w.frames(60);
    ASSERT_NE(hints->Next.get(), nullptr);
    ASSERT_TRUE(testing::tapCentre(r.w, hints->Next.get()->path()));
    r.w.frames(60);
    ASSERT_EQ(hints->shown(), 2);
    ASSERT_TRUE(testing::tapCentre(r.w, "Canvas/HintWindow/Panel/Close"));
    r.w.frames(60);
    if (*c.doneFlag) r.find({0, c.doneFlag});
    ASSERT_TRUE(testing::tapCentre(r.w, "HintButton"));
    r.w.frames(60);
    EXPECT_TRUE(list->activeSelf());
    EXPECT_FALSE(step->activeSelf());
    ASSERT_TRUE(testing::tapCentre(r.w, "Canvas/HintWindow/Panel/List/Open_kettle"));
    EXPECT_TRUE(step->activeSelf());
    EXPECT_EQ(hints->shown(), 2);
  }
}

// A list whose conditions were written without done ones marks nothing done.
TEST(HintTopics, ATopicWithoutADoneConditionIsNeverDone) {
  Room r;
  r.topics()->SolvedWhen.clear();
  r.find({0, "kettle.held"});
  int i = topicIndex(r.topics(), "start");
  EXPECT_FALSE(r.topics()->done(i));
  EXPECT_FALSE(lookOf(r.topics()->Topics[i].get()).mark);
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
