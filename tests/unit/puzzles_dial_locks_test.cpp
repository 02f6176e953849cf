// The dial locks and picture dials: every dial's digits and wrap-around, the
// picture on its button, the answer with and without the progress a box needs,
// and the real room's wiring of each lock's buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "engine/widgets.h"
#include "puzzles/dial_locks.h"
#include "core/views.h"
#include "real_room.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// What each box of the flat needs, written out here on its own (not read from
// the game's table), so a wrong entry there shows up.
struct LockCase {
  std::string type;
  int values;               // digits 0 .. values - 1
  std::string picture;      // picture name before the digit
  std::vector<int> answer;  // first dial to last
  std::vector<int> needs;   // flags that must all be set
  int openedView;
  int lockView;  // the view in the room that shows the dials
};

const std::vector<LockCase>& locks() {
  static const std::vector<LockCase> cases = {
      {"Veskbox1Answer", 10, "art/dials/digit", {3, 6, 7}, {108}, 7, 6},
      {"Veskbox2Answer", 10, "art/dials/digit", {8, 5, 3}, {}, 11, 10},
      {"Veskbox3Answer", 7, "art/dials/day", {6, 1, 5}, {}, 15, 14},
      {"Veskbox4Answer", 10, "art/dials/digit", {6, 5, 4, 3}, {107, 106}, 19, 18},
      {"Veskbox5Answer", 2, "art/dials/switch", {0, 1, 1, 0, 1, 1, 1, 0, 0}, {105}, 44, 43},
      {"Veskbox6Answer", 10, "art/dials/digit", {1, 4, 6, 3, 7}, {88, 113}, 55, 54},
      {"Veskbox7Answer", 10, "art/dials/digit", {7, 1, 1}, {}, 103, 102},
  };
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<LockCase>& i) { return i.param.type; }
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.type; }

// A room panel parked at view 1, the dial buttons of one lock (or picture
// dial) showing their first picture, and the component wired to them.
std::string dialScene(const std::string& type, int dials, int values, const std::string& picture, bool lock) {
  std::ostringstream s;
  s << "objects:\n  - name: PanelRooms\n";
  for (int i = 1; i <= dials; ++i)
    s << "  - name: Dial" << i << "\n    components: [{type: Image, sprite: " << picture << "0}]\n";
  s << "  - name: Lock\n    components:\n      - type: " << type << "\n";
  if (lock) s << "        PanelRooms: PanelRooms\n";
  s << "        boxButton: [";
  for (int i = 1; i <= dials; ++i) s << (i > 1 ? ", " : "") << "Dial" << i;
  s << "]\n        boxPicture: [";
  for (int d = 0; d < values; ++d) s << (d ? ", " : "") << picture << d;
  s << "]\n";
  return s.str();
}

class LockFixture {
 public:
  explicit LockFixture(const LockCase& c) : c_(c) {
    w.scene("locks", dialScene(c.type, dials(), c.values, c.picture, true));
    w.start("locks");
    w.observer.sfx.clear();
  }
  int dials() const { return static_cast<int>(c_.answer.size()); }
  void push(int k, int times = 1) {
    for (int i = 0; i < times; ++i) w.call(c_.type, "PushBotton" + std::to_string(k));
  }
  void dialAnswer() {
    for (int k = 1; k <= dials(); ++k) push(k, c_.answer[k - 1]);
  }
  void answer() { w.call(c_.type, "AnswerButton"); }
  void setFlags(const std::vector<int>& fs) {
    for (int f : fs) veskFlagManager::Instance()->flags[f] = true;
  }
  std::string picture(int dial) { return w.find("Dial" + std::to_string(dial))->GetComponent<Image>()->sprite.name; }
  float panelX() { return w.find("PanelRooms")->localPosition.x; }
  std::vector<int> takeSfx() { return std::exchange(w.observer.sfx, {}); }

  WorldFixture w;

 private:
  LockCase c_;
};

class DialLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(DialLock, EachDialCountsUpWithItsPictureAndWrapsToZero) {
  const LockCase& c = GetParam();
  LockFixture f(c);
  for (int k = 1; k <= f.dials(); ++k) {
    for (int tap = 1; tap <= c.values; ++tap) {
      f.push(k);
      int want = tap % c.values;
      EXPECT_EQ(f.picture(k), c.picture + std::to_string(want)) << "dial " << k << " tap " << tap;
    }
    // The other dials have not moved.
    for (int other = 1; other <= f.dials(); ++other)
      if (other != k) {
        EXPECT_EQ(f.picture(other), c.picture + "0") << "dial " << other;
      }
  }
  EXPECT_EQ(f.takeSfx(), std::vector<int>(f.dials() * c.values, 3));
  EXPECT_EQ(f.panelX(), 0);
  EXPECT_EQ(TypeRegistry::global().find(c.type)->findOp("PushBotton" + std::to_string(f.dials() + 1)), nullptr);
}

TEST_P(DialLock, RightDigitsWithEveryFlagOpenTheBoxAgainAndAgain) {
  const LockCase& c = GetParam();
  LockFixture f(c);
  f.setFlags(c.needs);
  f.dialAnswer();
  f.takeSfx();
  f.answer();
  EXPECT_EQ(f.takeSfx(), std::vector<int>{4});
  EXPECT_FLOAT_EQ(f.panelX(), views::viewPosition(c.openedView).x);
  // Looking elsewhere, then answering again: the box opens again.
  f.w.find("PanelRooms")->localPosition = views::viewPosition(1);
  f.answer();
  EXPECT_EQ(f.takeSfx(), std::vector<int>{4});
  EXPECT_FLOAT_EQ(f.panelX(), views::viewPosition(c.openedView).x);
  // Opening writes no flag.
  for (int i = 0; i < flag::kGameFlagCount; ++i) {
    bool wanted = std::find(c.needs.begin(), c.needs.end(), i) != c.needs.end();
    EXPECT_EQ(veskFlagManager::Instance()->flags[i], wanted) << "flag " << i;
  }
}

TEST_P(DialLock, UntouchedDialsAreAllZerosAndWrong) {
  LockFixture f(GetParam());
  f.setFlags(GetParam().needs);
  f.answer();
  EXPECT_EQ(f.takeSfx(), std::vector<int>{5});
  EXPECT_EQ(f.panelX(), 0);
}

TEST_P(DialLock, OneDialOffIsWrongAndKeepsTheDigits) {
  const LockCase& c = GetParam();
  for (int off = 1; off <= static_cast<int>(c.answer.size()); ++off) {
    LockFixture f(c);
    f.setFlags(c.needs);
    f.dialAnswer();
    f.push(off);  // one more: now a different digit
    f.takeSfx();
    f.answer();
    EXPECT_EQ(f.takeSfx(), std::vector<int>{5}) << "dial " << off;
    EXPECT_EQ(f.panelX(), 0) << "dial " << off;
    // Back round to the right digit: the digits were kept, so it opens.
    f.push(off, c.values - 1);
    f.takeSfx();
    f.answer();
    EXPECT_EQ(f.takeSfx(), std::vector<int>{4}) << "dial " << off;
  }
}

TEST_P(DialLock, RightDigitsWithAFlagMissingSoundLikeAWrongAnswer) {
  const LockCase& c = GetParam();
  if (c.needs.empty()) {
    // Open from the very start: no flag at all.
    LockFixture f(c);
    f.dialAnswer();
    f.takeSfx();
    f.answer();
    EXPECT_EQ(f.takeSfx(), std::vector<int>{4});
    EXPECT_FLOAT_EQ(f.panelX(), views::viewPosition(c.openedView).x);
    return;
  }
  // Each flag missing in turn (the others set), and none set.
  std::vector<std::vector<int>> partial = {{}};
  for (size_t miss = 0; miss < c.needs.size(); ++miss) {
    std::vector<int> some;
    for (size_t i = 0; i < c.needs.size(); ++i)
      if (i != miss) some.push_back(c.needs[i]);
    partial.push_back(some);
  }
  for (const auto& some : partial) {
    LockFixture f(c);
    f.setFlags(some);
    f.dialAnswer();
    f.takeSfx();
    f.answer();
    EXPECT_EQ(f.takeSfx(), std::vector<int>{5}) << some.size() << " of the flags";
    EXPECT_EQ(f.panelX(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, DialLock, ::testing::ValuesIn(locks()), caseName);

TEST(DialLockLife, DigitsStartAtZeroWithEachStartOfTheScene) {
  const LockCase& c = locks()[1];  // box 2: no flag needed
  LockFixture f(c);
  f.dialAnswer();
  ASSERT_TRUE(f.w.world().loadSceneNow("locks"));
  f.w.frame();
  f.takeSfx();
  f.answer();
  EXPECT_EQ(f.takeSfx(), std::vector<int>{5});
  EXPECT_EQ(f.panelX(), 0);
}

TEST(DialLockLife, LocksAreSeparateTypes) {
  // Box 2 and box 7 in one scene: each name reaches only its own lock.
  WorldFixture w;
  w.scene("two",
          "objects:\n"
          "  - name: PanelRooms\n"
          "  - name: A1\n    components: [{type: Image, sprite: art/dials/digit0}]\n"
          "  - name: B1\n    components: [{type: Image, sprite: art/dials/digit0}]\n"
          "  - name: Box2\n    components: [{type: Veskbox2Answer, PanelRooms: PanelRooms, boxButton: [A1],"
          " boxPicture: [art/dials/digit0, art/dials/digit1]}]\n"
          "  - name: Box7\n    components: [{type: Veskbox7Answer, PanelRooms: PanelRooms, boxButton: [B1],"
          " boxPicture: [art/dials/digit0, art/dials/digit1]}]\n");
  w.start("two");
  w.call("Veskbox7Answer", "PushBotton1");
  EXPECT_EQ(w.find("A1")->GetComponent<Image>()->sprite.name, "art/dials/digit0");
  EXPECT_EQ(w.find("B1")->GetComponent<Image>()->sprite.name, "art/dials/digit1");
  EXPECT_EQ(w.world().countComponents(TypeRegistry::global().find("Veskbox2Answer")), 1);
  EXPECT_EQ(w.world().countComponents(TypeRegistry::global().find("Veskbox7Answer")), 1);
}

TEST(DialLockLife, MissingButtonsAndPicturesLeaveThePictureButCountOn) {
  // A scene that gives fewer buttons and pictures than the dials need.
  WorldFixture w;
  w.scene("short",
          "objects:\n"
          "  - name: PanelRooms\n"
          "  - name: D1\n    components: [{type: Image, sprite: art/dials/digit0}]\n"
          "  - name: Box\n    components: [{type: Veskbox2Answer, PanelRooms: PanelRooms, boxButton: [D1],"
          " boxPicture: [art/dials/digit0, art/dials/digit1]}]\n");
  w.start("short");
  for (int i = 0; i < 8; ++i) w.call("Veskbox2Answer", "PushBotton1");
  for (int i = 0; i < 5; ++i) w.call("Veskbox2Answer", "PushBotton2");
  for (int i = 0; i < 3; ++i) w.call("Veskbox2Answer", "PushBotton3");
  EXPECT_EQ(w.find("D1")->GetComponent<Image>()->sprite.name, "art/dials/digit1");  // the last picture it had
  w.observer.sfx.clear();
  w.call("Veskbox2Answer", "AnswerButton");
  EXPECT_EQ(w.observer.sfx, std::vector<int>{4});
  EXPECT_FLOAT_EQ(w.find("PanelRooms")->localPosition.x, views::viewPosition(11).x);
}

// ---------------------------------------------------------------- picture dials

struct PictureDialCase {
  std::string type;
  int positions;
  std::string picture;
};

void PrintTo(const PictureDialCase& c, std::ostream* os) { *os << c.type; }

class PictureDial : public ::testing::TestWithParam<PictureDialCase> {};

TEST_P(PictureDial, CyclesItsPicturesAndNothingElse) {
  const PictureDialCase& c = GetParam();
  WorldFixture w;
  w.scene("dial", dialScene(c.type, 1, c.positions, c.picture, false));
  w.start("dial");
  w.observer.sfx.clear();
  for (int tap = 1; tap <= 2 * c.positions; ++tap) {
    w.call(c.type, "PushBotton1");
    EXPECT_EQ(w.find("Dial1")->GetComponent<Image>()->sprite.name, c.picture + std::to_string(tap % c.positions))
        << "tap " << tap;
  }
  EXPECT_EQ(w.observer.sfx, std::vector<int>(2 * c.positions, 3));
  EXPECT_EQ(w.find("PanelRooms")->localPosition.x, 0);
  for (bool f : veskFlagManager::Instance()->flags) EXPECT_FALSE(f);
  const TypeInfo* t = TypeRegistry::global().find(c.type);
  EXPECT_EQ(t->findOp("AnswerButton"), nullptr);
  EXPECT_EQ(t->findOp("PushBotton2"), nullptr);
}

// The wall a picture dial hangs on shows the same picture as its close-up:
// every echo turns with the dial, a missing one is passed over.
TEST(PictureDialEcho, EchoesShowTheDialsPicture) {
  WorldFixture w;
  std::string scene = dialScene("Veskbox_suuji3", 1, 5, "art/dials/pic3_", false);
  scene.replace(scene.find("  - name: Lock"), 0,
                "  - name: Wall1\n    components: [{type: Image, sprite: art/dials/pic3_0}]\n"
                "  - name: Wall2\n    components: [{type: Image, sprite: art/dials/pic3_0}]\n");
  scene += "        boxEcho: [Wall1, Wall2]\n";
  w.scene("dial", scene);
  w.start("dial");
  for (int tap = 1; tap <= 6; ++tap) {
    w.call("Veskbox_suuji3", "PushBotton1");
    std::string want = "art/dials/pic3_" + std::to_string(tap % 5);
    EXPECT_EQ(w.find("Dial1")->GetComponent<Image>()->sprite.name, want) << "tap " << tap;
    EXPECT_EQ(w.find("Wall1")->GetComponent<Image>()->sprite.name, want) << "tap " << tap;
    EXPECT_EQ(w.find("Wall2")->GetComponent<Image>()->sprite.name, want) << "tap " << tap;
  }
  EXPECT_EQ(TypeRegistry::global().find("Veskbox1Answer")->findField("boxEcho"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Dials, PictureDial,
                         ::testing::Values(PictureDialCase{"Veskbox_suuji3", 5, "art/dials/pic3_"},
                                           PictureDialCase{"Veskbox_suuji5", 6, "art/dials/pic5_"},
                                           PictureDialCase{"Veskbox_suuji8", 6, "art/dials/pic8_"}),
                         [](const auto& i) { return i.param.type; });

// ---------------------------------------------------------------- the real room

using testing::copyRoom;

class RoomLock : public ::testing::TestWithParam<LockCase> {};

TEST_P(RoomLock, TappingTheDialsOnTheLockViewOpensTheBox) {
  const LockCase& c = GetParam();
  WorldFixture w;
  startRoomAsMet(w);
  for (int f : c.needs) veskFlagManager::Instance()->flags[f] = true;
  w.call("MovesVesk", views::viewName(c.lockView));
  auto tapObject = [&](const std::string& name) { ASSERT_TRUE(testing::tapCentre(w, name)) << name; };
  for (size_t i = 0; i < c.answer.size(); ++i) {
    std::string dial = c.type + "_Dial" + std::to_string(i + 1);
    for (int t = 0; t < c.answer[i]; ++t) tapObject(dial);
    EXPECT_EQ(w.find(dial)->GetComponent<Image>()->sprite.name, c.picture + std::to_string(c.answer[i])) << dial;
  }
  w.observer.sfx.clear();
  tapObject(c.type + "_Answer");
  EXPECT_EQ(w.observer.sfx, std::vector<int>{4});
  EXPECT_FLOAT_EQ(w.find("PanelRooms")->localPosition.x, views::viewPosition(c.openedView).x);
}

INSTANTIATE_TEST_SUITE_P(Boxes, RoomLock, ::testing::ValuesIn(locks()), caseName);

// In the room as built, each decorative dial's picture shows on the walls it
// is seen from, and turns with it there.
TEST(RoomPictureDial, TheWallsFollowTheDial) {
  struct Case {
    std::string type, picture;
    int positions;
    std::vector<std::string> echoes;
  };
  const std::vector<Case> cases = {
      {"Veskbox_suuji3", "art/dials/pic3_", 5, {"Veskbox_suuji3_Echo1"}},
      {"Veskbox_suuji5", "art/dials/pic5_", 6, {"Veskbox_suuji5_Echo1"}},
      {"Veskbox_suuji8", "art/dials/pic8_", 6, {"Veskbox_suuji8_Echo1"}},
  };
  WorldFixture w;
  copyRoom(w);
  w.start("veskroom1");
  for (const Case& c : cases) {
    for (const std::string& e : c.echoes) {
      ASSERT_NE(w.find(e), nullptr) << e;
      EXPECT_EQ(w.find(e)->GetComponent<Image>()->sprite.name, c.picture + "0") << e;
    }
    w.call(c.type, "PushBotton1");
    w.call(c.type, "PushBotton1");
    for (const std::string& e : c.echoes)
      EXPECT_EQ(w.find(e)->GetComponent<Image>()->sprite.name, c.picture + "2") << e;
  }
}

}  // namespace
}  // namespace vesk
