// The three cut-scenes: what each shows before and after every delayed step,
// the flags and sounds of its start, the guards that refuse a start, and the
// steps dying with their component.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "core/views.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// Plays three timed cut-scenes from one table and checks objects, flags, view and sounds around
// each delayed step. A table row both builds the scene and states what is expected of it. The
// fixture meets the guard flags, taps by calling the component's Anime1, and then runs frames up
// to a time counted from that tap. Flags live in the shared manager and sounds collect in the
// world's observer, so a test takes the sounds out after each stage to see only the new ones.
// Guards have to be met before the tap.
struct Step {
  double at;                            // seconds after the tap
  std::map<std::string, bool> objects;  // objects shown (true) or hidden (false) by the step
  std::vector<int> sfx;
  int view = 0;  // the view the step turns to, 0 for none
};

// The objects map is used twice: as the active state written into the scene file and as the state
// expected until the first step changes it. Steps then list only their changes.
struct CutsceneCase {
  std::string type;
  std::map<std::string, bool> objects;  // field -> shown when the scene starts
  std::string frameField;               // the slot's selection frame, hidden at the start ("" for none)
  std::vector<int> needSet;             // the guard: all set ...
  std::vector<int> needClear;           // ... and these clear
  std::vector<int> sets, clears;        // what the start writes
  int firstView;
  std::vector<int> startSfx;
  std::vector<Step> steps;
};

void PrintTo(const CutsceneCase& c, std::ostream* os) { *os << c.type; }

// Built once and kept for the whole run, so references to its rows stay valid. VeskAmime1 must
// stay first: the room test takes row 0 because that row has a step with a sound.
const std::vector<CutsceneCase>& cutscenes() {
  static const std::vector<CutsceneCase> cases = {
      {"VeskAmime1",
       {{"PANEL1", true}, {"PANEL2", true}, {"YUGE", false}},
       "WAKU3",
       {13, 81, 104, 111},
       {},
       {108, 23},
       {13},
       24,
       {14},
       {{1, {{"PANEL1", false}, {"YUGE", true}}, {}, 0},
        {3, {{"PANEL2", false}}, {1}, 0},
        {4, {}, {}, 25}}},
      {"VeskAmime2",
       {{"PANEL1", true}, {"PANEL2", true}, {"YUGE2", true}},
       "Waku8",
       {18, 87},
       {109},
       {109, 28},
       {18},
       26,
       {1},
       {{2, {{"PANEL1", false}}, {}, 0}, {4, {{"PANEL2", false}, {"YUGE2", false}}, {}, 0}, {5, {}, {}, 27}}},
      {"VeskAmime3",
       {{"PANEL1", true}, {"PANEL2", true}, {"PANEL3", true}},
       "",
       {},
       {116},
       {116},
       {},
       98,
       {7, 31},
       {{2, {{"PANEL1", false}}, {}, 0},
        {4, {{"PANEL2", false}}, {}, 0},
        {6, {{"PANEL3", false}}, {}, 0},
        {7.5, {}, {}, 95}}},
  };
  return cases;
}

// The room panel at view 1, the cut-scene's objects, a selection frame and the component.
class CutsceneFixture {
 public:
  explicit CutsceneFixture(const CutsceneCase& c) : c_(c) {
    std::ostringstream s;
    s << "objects:\n  - name: PanelRooms\n  - name: Frame\n";
    for (auto& [name, shown] : c.objects) s << "  - name: " << name << "\n    active: " << (shown ? "true" : "false") << "\n";
    s << "  - name: Scene\n    components:\n      - type: " << c.type << "\n        PanelRooms: PanelRooms\n";
    // Each object bears the name of the field it is wired to, so one map key serves as both.
    for (auto& [name, shown] : c.objects) s << "        " << name << ": " << name << "\n";
    if (!c.frameField.empty()) s << "        " << c.frameField << ": Frame\n";
    w.scene("cut", s.str());
    w.start("cut");
    // A quarter second is exact in binary and divides every step time in the table, 7.5 included,
    // so each step falls on a frame. A step time that is no multiple of it would break the "just
    // before" checks.
    w.world().setDeltaTime(0.25f);
    // Drops sounds made while starting, so the first ones taken belong to the tap.
    w.observer.sfx.clear();
  }
  std::array<bool, flag::kGameFlagCount>& flags() { return veskFlagManager::Instance()->flags; }
  // Only the flags that must be set are written; those that must be clear are left as they are.
  void meetGuard() {
    for (int f : c_.needSet) flags()[f] = true;
  }
  void tap() {
    // Read before the call, so that step times count from the moment of the tap.
    t0_ = w.world().time();
    w.call(c_.type, "Anime1");
  }
  // Runs every frame up to `sinceTap` seconds after the tap.
  void runUntil(double sinceTap) {
    while (w.world().time() <= t0_ + sinceTap + 1e-6) w.frame();
  }
  // View 1 lies at x = 0 and each further view one spacing to the left. With -57500 that is 23
  // spacings of 2500, so view 24.
  int view() { return static_cast<int>(-w.find("PanelRooms")->localPosition.x / views::kSpacing) + 1; }
  bool shown(const std::string& name) { return w.find(name)->activeSelf(); }
  // Hands over the sounds and leaves an empty list, so a sound is counted in one check only.
  std::vector<int> takeSfx() { return std::exchange(w.observer.sfx, {}); }
  // The objects as the scene starts them, with `changes` on top.
  void expectObjects(const std::map<std::string, bool>& state, const std::string& when) {
    for (auto& [name, on] : state) EXPECT_EQ(shown(name), on) << name << " " << when;
  }

  WorldFixture w;

 private:
  CutsceneCase c_;
  double t0_ = 0;
};

class Cutscene : public ::testing::TestWithParam<CutsceneCase> {};

TEST_P(Cutscene, EachStepAtItsTime) {
  const CutsceneCase& c = GetParam();
  CutsceneFixture f(c);
  f.meetGuard();
  // auto drops the reference, so this is a copy of all the flags and later writes do not reach it.
  auto before = f.flags();
  f.tap();
  // The start: flags, frame, first view and sounds at once.
  for (int i = 0; i < flag::kGameFlagCount; ++i) {
    // Every flag is compared, not just the listed ones, so a stray write shows up. For VeskAmime1,
    // flag 13 was set by the guard and must now be clear, while 108 and 23 must be set.
    bool want = before[i];
    for (int s : c.sets) want = want || s == i;
    for (int s : c.clears) want = want && s != i;
    EXPECT_EQ(f.flags()[i], want) << "flag " << i;
  }
  if (!c.frameField.empty()) {
    EXPECT_FALSE(f.shown("Frame"));
  }
  EXPECT_EQ(f.view(), c.firstView);
  EXPECT_EQ(f.takeSfx(), c.startSfx);
  // Running picture of what should be visible; each step's changes are laid over it, and objects a
  // step does not mention keep their last state.
  std::map<std::string, bool> state = c.objects;
  int view = c.firstView;
  for (const Step& s : c.steps) {
    std::string at = "at " + std::to_string(s.at) + " s";
    // Ends one frame short of the step, so a step that comes early is caught here and a late one
    // by the checks after the next call.
    f.runUntil(s.at - 0.25);
    f.expectObjects(state, "just before the step " + at);
    EXPECT_EQ(f.view(), view) << "just before the step " << at;
    EXPECT_EQ(f.takeSfx(), std::vector<int>{}) << "just before the step " << at;
    f.runUntil(s.at);
    for (auto& [name, on] : s.objects) state[name] = on;
    if (s.view) view = s.view;
    f.expectObjects(state, at);
    EXPECT_EQ(f.view(), view) << at;
    EXPECT_EQ(f.takeSfx(), s.sfx) << at;
  }
  // Nothing more happens afterwards.
  f.runUntil(c.steps.back().at + 5);
  f.expectObjects(state, "afterwards");
  EXPECT_EQ(f.view(), view);
  EXPECT_EQ(f.takeSfx(), std::vector<int>{});
}

TEST_P(Cutscene, AnyGuardFlagWrongRefusesSilently) {
  const CutsceneCase& c = GetParam();
  // One flag is spoiled at a time, each in a new fixture, so each guard flag is shown to refuse
  // the start by itself. VeskAmime3 needs no flag set, so its one round sets 116.
  std::vector<std::pair<int, bool>> wrong;  // flag, value that spoils the guard
  for (int n : c.needSet) wrong.push_back({n, false});
  for (int n : c.needClear) wrong.push_back({n, true});
  for (auto [n, value] : wrong) {
    CutsceneFixture f(c);
    f.meetGuard();
    f.flags()[n] = value;
    auto before = f.flags();
    f.tap();
    // Runs past the last step, so a delayed step queued in spite of the refusal would still be
    // noticed.
    f.runUntil(c.steps.back().at + 1);
    EXPECT_EQ(f.flags(), before) << "flag " << n;
    EXPECT_EQ(f.takeSfx(), std::vector<int>{}) << "flag " << n;
    EXPECT_EQ(f.view(), 1) << "flag " << n;
    f.expectObjects(c.objects, "after a refused start");
    if (!c.frameField.empty()) {
      EXPECT_TRUE(f.shown("Frame"));
    }
  }
}

TEST_P(Cutscene, ASecondTapIsRefusedAndStepsRunOnce) {
  const CutsceneCase& c = GetParam();
  CutsceneFixture f(c);
  f.meetGuard();
  f.tap();
  f.takeSfx();
  // The first start spoiled its own guard: VeskAmime1 cleared 13, VeskAmime2 cleared 18 and set
  // 109, VeskAmime3 set 116.
  f.w.call(c.type, "Anime1");
  EXPECT_EQ(f.takeSfx(), std::vector<int>{});
  std::vector<int> stepSfx;
  for (const Step& s : c.steps) stepSfx.insert(stepSfx.end(), s.sfx.begin(), s.sfx.end());
  // Tapped again halfway through: still refused.
  f.runUntil(c.steps.front().at + 0.5);
  f.w.call(c.type, "Anime1");
  f.runUntil(c.steps.back().at + 5);
  EXPECT_EQ(f.takeSfx(), stepSfx);
}

TEST_P(Cutscene, TheLastStepTurnsToTheResultWhateverThePlayerLooksAt) {
  const CutsceneCase& c = GetParam();
  CutsceneFixture f(c);
  f.meetGuard();
  f.tap();
  f.runUntil(c.steps.back().at - 0.5);
  // Moves the panel directly, as if the player had turned elsewhere. It must stay there until the
  // last step is due.
  f.w.find("PanelRooms")->localPosition = views::viewPosition(150);
  f.runUntil(c.steps.back().at - 0.25);
  EXPECT_EQ(f.view(), 150);
  f.runUntil(c.steps.back().at);
  EXPECT_EQ(f.view(), c.steps.back().view);
}

TEST_P(Cutscene, PendingStepsDieWithTheComponent) {
  const CutsceneCase& c = GetParam();
  CutsceneFixture f(c);
  f.meetGuard();
  f.tap();
  f.takeSfx();
  // Before the earliest step in the table, at 1 s, so all steps are still pending when the
  // component goes.
  f.runUntil(0.5);
  f.w.world().Destroy(f.w.world().findComponent(TypeRegistry::global().find(c.type), false));
  f.runUntil(c.steps.back().at + 2);
  f.expectObjects(c.objects, "after the component went");
  EXPECT_EQ(f.view(), c.firstView);
  EXPECT_EQ(f.takeSfx(), std::vector<int>{});
}

TEST(CutsceneLife, PendingStepsDieWithTheRoom) {
  // The steam's second step has a sound: it must never be heard once the room is gone.
  const CutsceneCase& c = cutscenes()[0];
  CutsceneFixture f(c);
  f.w.scene("elsewhere", "objects:\n  - name: Nothing\n");
  f.meetGuard();
  f.tap();
  f.takeSfx();
  f.runUntil(0.5);
  // An assertion, because if the room stayed loaded the check below would not be testing its
  // removal.
  ASSERT_TRUE(f.w.world().loadSceneNow("elsewhere"));
  f.runUntil(c.steps.back().at + 2);
  // Only sounds are checked: the new scene has no PanelRooms for view() to find.
  EXPECT_EQ(f.takeSfx(), std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Three, Cutscene, ::testing::ValuesIn(cutscenes()),
                         [](const auto& i) { return i.param.type; });

TEST(CutsceneViews, PublicSettersShowTheirViews) {
  struct Setter {
    std::string type, op;
    float x;
  };
  // Setters are called without any guard flag or tap. Each x is -(view - 1) * 2500, so view 98
  // gives -242500.
  for (const Setter& s : std::vector<Setter>{{"VeskAmime1", "STAGE024", -57500},
                                              {"VeskAmime1", "STAGE025", -60000},
                                              {"VeskAmime2", "STAGE026", -62500},
                                              {"VeskAmime2", "STAGE027", -65000},
                                              {"VeskAmime3", "STAGE098", -242500},
                                              {"VeskAmime3", "STAGE095", -235000}}) {
    WorldFixture w;
    w.scene("v", "objects:\n  - name: PanelRooms\n  - name: S\n    components: [{type: " + s.type +
                     ", PanelRooms: PanelRooms}]\n");
    w.start("v");
    w.call(s.type, s.op);
    // Exact float comparison works because these whole numbers are all held exactly in a float.
    EXPECT_EQ(w.find("PanelRooms")->localPosition.x, s.x) << s.type << "." << s.op;
    EXPECT_EQ(w.observer.sfx, std::vector<int>{}) << s.type << "." << s.op;
  }
}

}  // namespace
}  // namespace vesk
