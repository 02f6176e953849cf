// The small indicators: blinking marks, the loading icon and image, the
// progress bar, the filling image, the sibling order and the label mirror.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "core/flags.h"
#include "engine/widgets.h"
#include "support/world_fixture.h"
#include "ui/indicators.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// --------------------------------------------------------------- blinking marks

// A mark object with an image and the blinking component; 0.25 s frames.
// Frame k (from 1) runs at time (k - 1) * 0.25.
struct Blink {
  WorldFixture w;
  // Stays null when the mark object has no Image. switchesUntil() dereferences it on every frame,
  // so a test that builds such a mark has to step the world through w.frames() instead.
  Image* mark = nullptr;
  // The order here matters. start() already runs frame 1, so setDeltaTime() has to come before it
  // for the frame times to hold, and mark can be looked up only once the scene is up. The network
  // flag is written last, after frame 1. That costs no switch, because time 0 is not yet past a
  // nextTime of 0.
  Blink(const std::string& type, const std::string& markName, bool offline, const std::string& markComponents =
                                                                                 "[{type: Image}]") {
    w.scene("b", "objects:\n  - name: " + markName + "\n    components: " + markComponents +
                     "\n  - name: Blinker\n    components: [{type: " + type + "}]\n");
    w.world().setDeltaTime(0.25f);
    w.start("b");  // frame 1
    mark = w.find(markName)->GetComponent<Image>();
    setOffline(offline);
  }
  // The flag lives in the singleton flag manager and not in this struct, so the constructor writes
  // it for the online case too and no test depends on the value it finds there.
  void setOffline(bool off) { veskFlagManager::Instance()->flags[flag::kNoNetwork] = off; }
  // Runs frames up to `last` and returns the frames on which the mark switched.
  std::vector<int> switchesUntil(int last) {
    std::vector<int> frames;
    // Starts at the frame after the last one run, so a second call carries on where the first
    // stopped and the returned numbers are absolute frame numbers. After the constructor the first
    // frame watched is 2.
    for (int k = static_cast<int>(w.world().frameCount()) + 1; k <= last; ++k) {
      bool before = mark->enabled();
      w.frame();
      if (mark->enabled() != before) frames.push_back(k);
    }
    return frames;
  }
};

TEST(NowNetwork, OnlineTheMarkNeverChanges) {
  Blink b("NowNetwork", "on1", false);
  EXPECT_EQ(b.switchesUntil(80), std::vector<int>{});
  EXPECT_TRUE(b.mark->enabled());
}

// The mark switches when time is strictly past nextTime, which then grows by one second. Frame 2
// (0.25 s) is past 0 and moves nextTime to 1. Frame 5 falls exactly on 1 s and does nothing, so
// the next switch is on frame 6 (1.25 s), then every fourth frame.
TEST(NowNetwork, OfflineFromTheStartSwitchesOncePerSecond) {
  Blink b("NowNetwork", "on1", true);
  EXPECT_EQ(b.switchesUntil(16), (std::vector<int>{2, 6, 10, 14}));
}

// nextTime stands still while online and moves by only one second per switch, so going offline at
// 10 s leaves a backlog. On frame 54 the time 13.25 is past 13 and nextTime becomes 14. Frames 55
// to 57 reach at most 14.0, which is not past it, so the next switch is on frame 58 (14.25 s) and
// the steady rhythm begins.
TEST(NowNetwork, AfterTenSecondsOnlineItCatchesUpOneSwitchPerFrameThenBlinks) {
  Blink b("NowNetwork", "on1", false);
  EXPECT_EQ(b.switchesUntil(40), std::vector<int>{});  // frames 1..40: 0 s to 9.75 s online
  b.setOffline(true);
  std::vector<int> want;
  for (int k = 41; k <= 54; ++k) want.push_back(k);  // nextTime 0 -> 14 while time goes 10 -> 13.25
  want.push_back(58);
  want.push_back(62);
  EXPECT_EQ(b.switchesUntil(64), want);
}

// Coming online stops the switching but does not restore the picture: a mark caught in its off
// phase stays off.
TEST(NowNetwork, ComingBackOnlineKeepsTheMarkAsItWas) {
  Blink b("NowNetwork", "on1", true);
  b.switchesUntil(2);  // switched off on frame 2
  b.setOffline(false);
  EXPECT_EQ(b.switchesUntil(30), std::vector<int>{});
  EXPECT_FALSE(b.mark->enabled());
}

// The cached mark pointer stays usable while the object is inactive, and its enabled() state is
// separate from the object's active state, so hiding the object does not count as a switch. On
// frame 11 the time is 2.5 s against a nextTime of 0. The four frames watched raise nextTime to 4
// while time only reaches 3.25 s.
TEST(NowNetwork, AMissingOrHiddenMarkIsLookedForAgainEachFrame) {
  Blink b("NowNetwork", "on1", true);
  b.w.find("on1")->SetActive(false);
  EXPECT_EQ(b.switchesUntil(10), std::vector<int>{});
  b.w.find("on1")->SetActive(true);
  // Nothing advanced meanwhile: it catches up, one switch per frame, from nextTime 0.
  EXPECT_EQ(b.switchesUntil(14), (std::vector<int>{11, 12, 13, 14}));
}

TEST(NowNetwork, AMarkWithoutAPictureIsLeftAlone) {
  Blink b("NowNetwork", "on1", true, "[]");
  EXPECT_EQ(b.mark, nullptr);
  b.w.frames(10);
  EXPECT_FALSE(b.w.find("on1")->GetComponent<Image>());
  // Nothing switched, so the next switch is still due at the scene's start.
  EXPECT_FLOAT_EQ(b.w.find("Blinker")->GetComponent<NowNetwork>()->nextTime, 0.0f);
}

TEST(Tenmetsu, BlinksWhateverTheNetwork) {
  for (bool offline : {false, true}) {
    Blink b("Tenmetsu", "BATT", offline);
    EXPECT_EQ(b.switchesUntil(16), (std::vector<int>{2, 6, 10, 14})) << "offline " << offline;
  }
}

// Both marks are in the scene, so a blinker that picked the wrong one would be noticed: on1 has to
// stay enabled throughout. With an interval of 0.5 a switch comes every second frame instead of
// every fourth.
TEST(Tenmetsu, BlinksTheBatteryMarkOnlyAndHonoursItsInterval) {
  WorldFixture w;
  w.scene("b", "objects:\n  - name: on1\n    components: [{type: Image}]\n  - name: BATT\n    components: [{type: Image}]\n"
               "  - name: Blinker\n    components: [{type: Tenmetsu, interval: 0.5}]\n");
  w.world().setDeltaTime(0.25f);
  w.start("b");
  auto* batt = w.find("BATT")->GetComponent<Image>();
  std::vector<bool> seen;
  for (int k = 2; k <= 7; ++k) {
    w.frame();
    seen.push_back(batt->enabled());
  }
  // Switches on frames 2 (time 0.25), 4 (0.75) and 6 (1.25).
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false, false}));
  EXPECT_TRUE(w.find("on1")->GetComponent<Image>()->enabled());
}

// --------------------------------------------------------------- loading icon and image

TEST(LoadIcon, TurnsEightyDegreesASecondOnScreenUnderATurnedParent) {
  WorldFixture w;
  w.scene("l", "objects:\n  - name: Holder\n    rotation: 30\n    children:\n"
               "      - name: Icon\n        components: [{type: load_icon, rotateSpeed: 5, rotateAngle: 200}]\n");
  w.world().setDeltaTime(1.0f / 60);
  w.start("l");
  GameObject* icon = w.find("Icon");
  auto* spin = icon->GetComponent<load_icon>();
  EXPECT_EQ(spin->rotateSpeed, 80);  // scene values are replaced at scene start
  EXPECT_NEAR(spin->rotateAngle, 80.0f / 60, 1e-4);
  // rotationZ is relative to the parent, so the Holder's 30 degrees are added to get the angle on
  // screen. The icon's own rotation therefore has to be 30 less than rotateAngle, about -28.67
  // after the first frame.
  EXPECT_NEAR(icon->rotationZ + 30, 80.0f / 60, 1e-4);
  // With the frame run by start() this makes 60 frames of 1/60 s, one full second. The total of 80
  // also shows that the scene's rotateAngle of 200 was dropped and counting began at 0.
  w.frames(59);
  EXPECT_NEAR(spin->rotateAngle, 80.0f, 1e-3);
  EXPECT_NEAR(icon->rotationZ + 30, 80.0f, 1e-3);
}

// The expected counts fit a timer that adds 0.25 s on every frame, the first included, and hides
// the image once the sum is over Del_time. For 1.0 the sum after frame 4 is exactly 1.0, so the
// image goes on frame 5. For 0.9 it goes on frame 4, and for 0 already on frame 1.
TEST(NowLoad, HidesTheLoadingImageAfterItsTime) {
  struct Case {
    float delTime;
    int visibleFrames;  // frames after which the image is still shown
  } cases[] = {{0, 0}, {1.0f, 4}, {0.9f, 3}};
  for (const auto& c : cases) {
    WorldFixture w;
    w.scene("n", "objects:\n  - name: NowLoading\n  - name: Loader\n    components: [{type: nowload, Del_time: " +
                     std::to_string(c.delTime) + "}]\n");
    w.world().setDeltaTime(0.25f);
    w.start("n");
    int shown = 0;
    // Looks at the state after frame k and only then runs the next one, because start() has
    // already run frame 1. A result of 0 means the image was gone by the end of that first frame.
    for (int k = 1; k <= 8; ++k) {
      if (w.find("NowLoading")->activeSelf()) shown = k;
      if (k < 8) w.frame();
    }
    EXPECT_EQ(shown, c.visibleFrames) << "Del_time " << c.delTime;
  }
}

// The image is inactive when the loader looks for it, so it is not found. With Del_time 0 a later
// lookup would hide it within the five frames, so its staying visible shows that no second lookup
// happens.
TEST(NowLoad, LooksForTheImageOnlyAtSceneStart) {
  WorldFixture w;
  w.scene("n", "objects:\n  - name: NowLoading\n    active: false\n"
               "  - name: Loader\n    components: [{type: nowload, Del_time: 0}]\n");
  w.start("n");
  w.find("NowLoading")->SetActive(true);
  w.frames(5);
  EXPECT_TRUE(w.find("NowLoading")->activeSelf());
}

// --------------------------------------------------------------- progress bar

struct BarCase {
  const char* name;
  // Pasted straight after "speed: 24" inside the component's braces, so a non-empty value has to
  // begin with a comma.
  std::string fields;  // the bar's own settings
  // Counts the frame run by start(), so 1 means no further frame is stepped.
  int frames;
  // The raw currentPercent, which may lie outside 0 to 100. Only the label and the fill are held
  // to that range, as in the rows with 104.5 and -3.
  float percent;
  const char* label;
  float fill;
};

class ProgressBarTable : public ::testing::TestWithParam<BarCase> {};

// 0.25 s frames at 24 % a second: 6 % a frame, exact in floating point.
TEST_P(ProgressBarTable, AfterFrames) {
  const BarCase& c = GetParam();
  WorldFixture w;
  w.scene("p", "objects:\n  - name: Fill\n    components: [{type: Image, filled: true, fillAmount: 0}]\n"
               "  - name: Label\n    components: [{type: Text}]\n"
               "  - name: Bar\n    components:\n      - {type: ProgressBar, loadingBar: Fill, textPercent: Label, "
               "speed: 24" + c.fields + "}\n");
  w.world().setDeltaTime(0.25f);
  w.start("p");
  w.frames(c.frames - 1);
  auto* bar = w.find("Bar")->GetComponent<ProgressBar>();
  EXPECT_FLOAT_EQ(bar->currentPercent, c.percent);
  EXPECT_EQ(w.find("Label")->GetComponent<Text>()->text(), c.label);
  EXPECT_FLOAT_EQ(w.find("Fill")->GetComponent<Image>()->fillAmount, c.fill);
}

// At 6 % a frame, frame 16 shows 96 and frame 17 reaches 102. With restart that same frame ends at
// 0, so frame 19 shows 12. With a specified value of 50, frame 8 shows 48 and frame 9 reaches 54,
// where the bar either stops or, with the loop, drops to 0 at once and shows 18 on frame 12. The
// label cuts the fraction off instead of rounding, so 37.9 reads 37%.
INSTANTIATE_TEST_SUITE_P(
    ProgressBar, ProgressBarTable,
    ::testing::Values(
        BarCase{"Advancing", ", isOn: true", 7, 42, "42%", 0.42f},
        // 96 -> 102: past 100 it stops, a full bar labelled 100%, never more.
        BarCase{"PastHundredStops", ", isOn: true", 17, 102, "100%", 1},
        BarCase{"PastHundredStaysStopped", ", isOn: true", 40, 102, "100%", 1},
        BarCase{"SetAboveHundredShowsHundred", ", currentPercent: 104.5", 3, 104.5f, "100%", 1},
        BarCase{"SetBelowZeroShowsZero", ", currentPercent: -3", 3, -3, "0%", 0},
        BarCase{"RestartDropsToZeroOncePast", ", isOn: true, restart: true", 17, 0, "0%", 0},
        BarCase{"RestartRunsAgain", ", isOn: true, restart: true", 19, 12, "12%", 0.12f},
        // Up to the specified value: 48 <= 50 still advances to 54, then it stops.
        BarCase{"SpecifiedStops", ", isOn: true, enableSpecified: true, specifiedValue: 50", 30, 54, "54%", 0.54f},
        // With the loop it never shows more than 48 before starting again.
        BarCase{"SpecifiedLoopsFromZero",
                ", isOn: true, enableSpecified: true, enableLoop: true, specifiedValue: 50", 9, 0, "0%", 0},
        BarCase{"SpecifiedLoopsAgain",
                ", isOn: true, enableSpecified: true, enableLoop: true, specifiedValue: 50", 12, 18, "18%", 0.18f},
        BarCase{"OffShowsItsValue", ", currentPercent: 37.9", 5, 37.9f, "37%", 0.379f},
        // The bar's own rule: exactly 100 goes back to 0, even without restart.
        BarCase{"ExactlyHundredGoesBackToZero", ", currentPercent: 100", 1, 0, "0%", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses a step of a third of a percent, which is not exact in floating point, so the upper limit is
// also checked away from the round numbers of the table. A round takes about 150 frames, so 720
// frames hold four full rounds with room for a frame of drift in each.
TEST(ProgressBar, LoopNeverShowsMoreThanHalf) {
  WorldFixture w;
  w.scene("p", "objects:\n  - name: Fill\n    components: [{type: Image, filled: true}]\n"
               "  - name: Label\n    components: [{type: Text}]\n"
               "  - name: Bar\n    components:\n      - {type: ProgressBar, loadingBar: Fill, textPercent: Label, "
               "speed: 20, isOn: true, enableSpecified: true, enableLoop: true, specifiedValue: 50}\n");
  w.world().setDeltaTime(1.0f / 60);
  w.start("p");
  float most = 0;
  int wraps = 0;
  float last = 0;
  for (int i = 0; i < 60 * 12; ++i) {
    w.frame();
    float fill = w.find("Fill")->GetComponent<Image>()->fillAmount;
    most = std::max(most, fill);
    // The fill only falls when the bar starts again, so each drop counts as one finished round.
    if (fill < last) ++wraps;
    last = fill;
  }
  EXPECT_LE(most, 0.5f);
  EXPECT_GE(wraps, 4);  // 2.5 s per round over 12 s
}

// The label is assigned and still keeps its text: without loadingBar neither display is updated,
// while three frames of 6 % bring the value to 18.
TEST(ProgressBar, WithoutItsBarItStillAdvancesButShowsNothing) {
  WorldFixture w;
  w.scene("p", "objects:\n  - name: Label\n    components: [{type: Text, text: x}]\n"
               "  - name: Bar\n    components: [{type: ProgressBar, textPercent: Label, speed: 24, isOn: true}]\n");
  w.world().setDeltaTime(0.25f);
  w.start("p");
  w.frames(2);
  EXPECT_FLOAT_EQ(w.find("Bar")->GetComponent<ProgressBar>()->currentPercent, 18);
  EXPECT_EQ(w.find("Label")->GetComponent<Text>()->text(), "x");
}

// --------------------------------------------------------------- filling image

TEST(FillImageScript, FramesUntilFull) {
  struct Case {
    float start;
    int framesToFull;
  } cases[] = {{0.948f, 1}, {0.94f, 4}, {0.0f, 317}, {1.0f, 1}};
  for (const auto& c : cases) {
    WorldFixture w;
    w.scene("f", "objects:\n  - name: Pic\n    components:\n      - {type: Image, filled: true, fillAmount: " +
                     std::to_string(c.start) + "}\n      - {type: FillImageScript, image: Pic}\n");
    w.start("f");
    auto* img = w.find("Pic")->GetComponent<Image>();
    int k = 1;
    // The limit of 1000 ends the loop if the image never fills. The check inside proves the jump,
    // since no frame may leave the fill between 0.95 and 1.
    while (img->fillAmount < 1 && k < 1000) {
      EXPECT_LT(img->fillAmount, 0.95f);
      w.frame();
      ++k;
    }
    EXPECT_EQ(k, c.framesToFull) << "from " << c.start;
    w.frames(3);
    EXPECT_FLOAT_EQ(img->fillAmount, 1.0f);
  }
}

// --------------------------------------------------------------- sibling order and label mirror

TEST(UIElementInFront, GoesFirstAmongItsSiblingsAtSceneStart) {
  WorldFixture w;
  w.scene("u", "objects:\n  - name: Parent\n    children:\n      - name: A\n      - name: B\n"
               "      - name: Back\n        components: [{type: UIElementInFront}]\n");
  w.start("u");
  const auto& kids = w.find("Parent")->children();
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[0]->name(), "Back");
  EXPECT_EQ(kids[1]->name(), "A");
  EXPECT_EQ(kids[2]->name(), "B");
}

TEST(DropdownLabelHelper, MirrorsTheMainLabelEveryFrame) {
  WorldFixture w;
  w.scene("d", "objects:\n  - name: Main\n    components: [{type: Text, text: Japan}]\n"
               "  - name: High\n    components: [{type: Text, text: old}]\n"
               "  - name: Helper\n    components: [{type: DropdownLabelHelper, mainText: Main, highlightedText: High}]\n");
  w.start("d");
  // The frame run by start() has already copied the label, so the old text is gone before any
  // further frame.
  EXPECT_EQ(w.find("High")->GetComponent<Text>()->text(), "Japan");
  w.find("Main")->GetComponent<Text>()->setText("Korea");
  w.frame();
  EXPECT_EQ(w.find("High")->GetComponent<Text>()->text(), "Korea");
  w.world().Destroy(w.find("Main"));
  w.frames(2);  // an empty reference stops the step
  EXPECT_EQ(w.find("High")->GetComponent<Text>()->text(), "Korea");
}

}  // namespace
}  // namespace vesk
