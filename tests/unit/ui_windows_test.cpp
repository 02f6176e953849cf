// The room's windows controller, the two dialogs and the music manager on
// small scenes: each window operation's target, timing, flag and sound; the
// order in which an operation stops at a missing piece; the back key by
// platform; the music slider at scene start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "engine/widgets.h"
#include "support/world_fixture.h"
#include "ui/windows_vesk.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// Every window parked at a place of its own, far from the room's, so that any
// move shows and a close can only find its place in the scene.
struct Parked {
  const char* window;
  float x, y;
};
constexpr Parked kParked[] = {{"Story", 21000, 5}, {"Howto", 22000, -5}, {"Menu", 23000, 0},
                              {"Sns", -24000, 0},  {"Hint", 25000, 7},   {"Back", -26000, 0},
                              {"Letter", 27000, 0}};
// A linear search by window name. An unknown name is recorded with ADD_FAILURE, which doesn't end
// the function, so a value still has to be returned; the fatal ASSERT macros can't be used in a
// function that returns one.
Vec3 parkedAt(const std::string& window) {
  for (const Parked& p : kParked)
    if (window == p.window) return Vec3{p.x, p.y, 0};
  ADD_FAILURE() << window;
  return {};
}

// Builds the scene text from kParked, so the positions in the scene and the ones the tests expect
// can't drift apart. Object names must equal the names in kParked, because the tests look windows
// up by them.
std::string windowsScene(bool withSaved = true) {
  std::string s = "objects:\n";
  for (const Parked& p : kParked)
    s += std::string("  - name: ") + p.window + "\n    position: [" + std::to_string(p.x) + ", " + std::to_string(p.y) +
         ", 0]\n";
  s += "  - name: Saved\n  - name: Net\n  - name: Windows\n    components:\n      - type: MovesWindowVesk\n";
  s += "        storywindow: Story\n        Howto: Howto\n        Menuwindow: Menu\n        SNSwindow: Sns\n";
  s += "        HINTwindow: Hint\n        TITLEBACKWINDOW: Back\n        NetworkWindow: Net\n";
  s += "        Letterwindow: Letter\n";
  // Without this line the controller's seikou reference stays unset, while the Saved object itself
  // is still in the scene.
  if (withSaved) s += "        seikou: Saved\n";
  return s;
}

// A room with the windows controller, started and ready for one operation. By default it stands
// for a later play, with flags 147 and 148 set; firstPlay starts the room without setting them.
struct Windows {
  WorldFixture w;
  explicit Windows(bool firstPlay = false, bool withSaved = true) {
    w.scene("room", windowsScene(withSaved));
    w.scene("warmup", "objects:\n  - name: X\n");
    if (!firstPlay) {
      // The story and how-to-play windows have been closed in an earlier play.
      w.start("warmup");
      // Both flags have to be set before the room loads, because its start reads them to decide
      // whether Story and Howto come on screen. The empty warmup scene gets the world running
      // first.
      veskFlagManager::Instance()->flags[147] = true;
      veskFlagManager::Instance()->flags[148] = true;
      EXPECT_TRUE(w.world().loadSceneNow("room"));
      w.frame();
    } else {
      w.start("room");
    }
    // With 0.1 s a frame, a slide of 0.8 s takes 8 frames.
    w.world().setDeltaTime(0.1f);
    // From here on the list holds just the sounds of the operations a test calls.
    w.observer.sfx.clear();
  }
  float x(const std::string& name) { return w.find(name)->localPosition.x; }
  Vec3 at(const std::string& name) { return w.find(name)->localPosition; }
  bool flag(int i) { return veskFlagManager::Instance()->flags[i]; }
};

// One row of the table below: the operation to call and what it must do to its window. With
// seconds at 0 the window must be at its target without any further frames.
struct WindowCase {
  const char* op;
  const char* window;
  bool closes;  // from the screen back to its parking place; otherwise from there onto the screen
  float seconds;
  int flagSet;  // -1: none
};

class WindowOperation : public ::testing::TestWithParam<WindowCase> {};

// Example: MenuOpen starts from x 23000 with target 0. After 3 frames (0.3 s) x must be more than
// 1 away from both ends, and after 5 more (0.8 s in all) it must be within 0.01 of 0. A close runs
// the same way with the two ends exchanged.
TEST_P(WindowOperation, MovesItsWindowToItsTargetInItsTimeWithOneSwish) {
  const WindowCase& c = GetParam();
  Windows s;
  Vec3 parked = parkedAt(c.window);
  Vec3 from = c.closes ? Vec3{} : parked, target = c.closes ? parked : Vec3{};
  // The window is put on screen by hand and not by its open operation, whose own swish would add a
  // second entry to the sound list.
  if (c.closes) s.w.find(c.window)->localPosition = from;  // on screen, as an open window is
  s.w.call("MovesWindowVesk", c.op);
  // Comparing the whole list checks the sound's number and that it was played once.
  EXPECT_EQ(s.w.observer.sfx, std::vector<int>{8});
  if (c.flagSet >= 0) {
    EXPECT_TRUE(s.flag(c.flagSet));
  }
  if (c.seconds > 0) {
    // Half way through the slide the window is between its start and its target.
    s.w.frames(3);
    float mid = s.x(c.window);
    // A window that jumped straight to its target, or had not started to move, would fail one of
    // these two checks.
    EXPECT_GT(std::abs(mid - from.x), 1.0f) << mid;
    EXPECT_GT(std::abs(mid - target.x), 1.0f) << mid;
    s.w.frames(5);
  }
  Vec3 p = s.at(c.window);
  EXPECT_NEAR(p.x, target.x, 0.01f);
  EXPECT_NEAR(p.y, target.y, 0.01f);
  // Only its own window moved.
  for (const Parked& other : kParked)
    if (std::string(other.window) != c.window) {
      // Exact equality is right here: an untouched window keeps the very x it was loaded with.
      EXPECT_FLOAT_EQ(s.x(other.window), other.x) << other.window;
    }
}

// The operation's name becomes the test's name, so each row needs a different one, made of letters
// and digits as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowOperation,
    ::testing::Values(WindowCase{"OpenHowtoplay", "Howto", false, 0.8f, -1},
                      WindowCase{"CloseHowtoplay", "Howto", true, 0.8f, 148},
                      WindowCase{"CloseStory", "Story", true, 0, 147}, WindowCase{"MenuOpen", "Menu", false, 0.8f, -1},
                      WindowCase{"MenuClose", "Menu", true, 0.8f, -1}, WindowCase{"SNSOpen", "Sns", false, 0.8f, -1},
                      WindowCase{"SNSClose", "Sns", true, 0.8f, -1}, WindowCase{"HintOpen", "Hint", false, 0.8f, -1},
                      WindowCase{"HintClose", "Hint", true, 0.8f, -1},
                      WindowCase{"TitleBackOpen", "Back", false, 0, -1},
                      WindowCase{"TitleBackClose", "Back", true, 0, -1},
                      WindowCase{"LetterOpen", "Letter", false, 0.8f, -1},
                      WindowCase{"LetterClose", "Letter", true, 0.8f, -1}),
    [](const ::testing::TestParamInfo<WindowCase>& i) { return std::string(i.param.op); });

// Neither flag 147 nor 148 is set, so the start itself puts both windows at x 0, with no slide to
// wait for. The scene doesn't mark Saved or Net as inactive; finding them off shows that the start
// hides them.
TEST(WindowsStart, FirstPlayBringsStoryAndHowtoAtOnceSilently) {
  Windows s(true);
  EXPECT_FLOAT_EQ(s.x("Story"), 0);
  EXPECT_FLOAT_EQ(s.x("Howto"), 0);
  EXPECT_FLOAT_EQ(s.x("Menu"), 23000);
  EXPECT_FALSE(s.w.find("Saved")->activeSelf());
  EXPECT_FALSE(s.w.find("Net")->activeSelf());
  EXPECT_TRUE(s.w.observer.sfx.empty());
}

TEST(WindowsStart, ClosedOnceMeansTheyStayParked) {
  Windows s;
  EXPECT_FLOAT_EQ(s.x("Story"), 21000);
  EXPECT_FLOAT_EQ(s.x("Howto"), 22000);
}

TEST(WindowsFailures, MenuCloseWithoutTheSavedMessageStopsAfterItsSound) {
  Windows s(false, false);
  s.w.call("MovesWindowVesk", "MenuOpen");
  s.w.frames(10);
  s.w.observer.sfx.clear();
  s.w.call("MovesWindowVesk", "MenuClose");
  s.w.frames(10);
  EXPECT_EQ(s.w.observer.sfx, std::vector<int>{8});
  EXPECT_FLOAT_EQ(s.x("Menu"), 0);
  // Windows that do not touch the message still work.
  s.w.call("MovesWindowVesk", "HintOpen");
  s.w.frames(10);
  EXPECT_FLOAT_EQ(s.x("Hint"), 0);
}

// No operation is called: the controller looks at the connection by itself, and one frame is
// enough for flag 0 and the window to follow in either direction. Flag 0 is true while offline.
TEST(WindowsNetwork, FlagZeroAndTheWindowFollowEveryFrame) {
  Windows s;
  s.w.system.online = false;
  s.w.frame();
  EXPECT_TRUE(s.flag(0));
  EXPECT_TRUE(s.w.find("Net")->activeSelf());
  s.w.system.online = true;
  s.w.frame();
  EXPECT_FALSE(s.flag(0));
  EXPECT_FALSE(s.w.find("Net")->activeSelf());
}

TEST(WindowsPages, EachLinkOperationOpensItsOwnAddress) {
  Windows s;
  std::vector<std::string> seen;
  for (int i = 0; i < pageOpCount(); ++i) {
    s.w.call("MovesWindowVesk", pageOpName(i));
    // The list must grow by exactly one address per operation. This has to be an ASSERT, since
    // back() on an empty vector is undefined.
    ASSERT_EQ(s.w.system.openedUrls.size(), static_cast<size_t>(i + 1)) << pageOpName(i);
    const std::string& url = s.w.system.openedUrls.back();
    // rfind with position 0 can match at the very start only, so this is a prefix test.
    EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    for (const auto& before : seen) EXPECT_NE(before, url) << pageOpName(i);
    seen.push_back(url);
  }
  EXPECT_TRUE(s.w.observer.sfx.empty());
}

// ---------------------------------------------------------------- dialogs

const char* kDialogScene =
    "objects:\n"
    "  - name: Quit\n    position: [4500, 0, 0]\n"
    "    components: [{type: Daiarogu, End1: Quit}]\n"
    "  - name: Back\n    position: [6500, 0, 0]\n"
    "    components: [{type: TitleDaiarogu, Title1: Back}]\n";

// The event is part of this single frame; frames run afterwards carry no key.
void pressBack(WorldFixture& w) {
  w.session->frame({{platform::InputEvent::Type::Back, 0, 0, 0}});
}

// On Android the key brings the dialog from x 4500 to 0; on the desktop it stays at 4500. The
// buttons are called directly, so they are tested on both platforms: PushNo parks the dialog
// without asking to quit, PushYes asks to quit.
TEST(QuitDialog, BackKeyOnAndroidOnlyAndNoParksIt) {
  for (auto kind : {platform::PlatformKind::Android, platform::PlatformKind::Desktop}) {
    WorldFixture w;
    w.system.platformKind = kind;
    w.scene("d", kDialogScene);
    w.start("d");
    pressBack(w);
    float shown = kind == platform::PlatformKind::Android ? 0 : 4500;
    EXPECT_FLOAT_EQ(w.find("Quit")->localPosition.x, shown);
    w.frames(3);  // the key is down in one frame only; the dialog stays where it is
    EXPECT_FLOAT_EQ(w.find("Quit")->localPosition.x, shown);
    w.call("Daiarogu", "PushNo");
    EXPECT_FLOAT_EQ(w.find("Quit")->localPosition.x, 4500);
    EXPECT_FALSE(w.system.quitRequested);
    w.call("Daiarogu", "PushYes");
    EXPECT_TRUE(w.system.quitRequested);
    EXPECT_TRUE(w.observer.sfx.empty());
  }
}

// Opening and PushNoBot move the dialog with no frames in between. PushYesBot takes time: at 0.5 s
// a frame the old scene is still current after 3 frames (1.5 s), and vesktitle has replaced it
// after 5 (2.5 s).
TEST(TitleDialog, ComesAndGoesAtOnceAndYesFadesToTheTitle) {
  WorldFixture w;
  w.scene("d", kDialogScene);
  w.scene("vesktitle", "objects:\n  - name: T\n");
  w.start("d");
  w.call("TitleDaiarogu", "TitleBotton");
  EXPECT_FLOAT_EQ(w.find("Back")->localPosition.x, 0);
  w.call("TitleDaiarogu", "PushNoBot");
  EXPECT_FLOAT_EQ(w.find("Back")->localPosition.x, 6500);
  w.world().setDeltaTime(0.5f);
  w.call("TitleDaiarogu", "PushYesBot");
  w.frames(3);
  EXPECT_EQ(w.world().currentScene(), "d");
  w.frames(2);
  EXPECT_EQ(w.world().currentScene(), "vesktitle");
  EXPECT_TRUE(w.observer.sfx.empty());
}

// ---------------------------------------------------------------- music

std::string musicScene(float volume) {
  // The slider's own value of 1 differs from the volumes the tests pass in, so it shows whether
  // the start copied the source's volume to the slider. The binding to SetVolume closes the
  // circle: a change of the slider writes back to the source.
  return "objects:\n"
         "  - name: Music\n    components:\n"
         "      - {type: AudioSource, clip: audio/bgm_room.wav, loop: true, volume: " +
         std::to_string(volume) +
         "}\n"
         "      - {type: BgmManagerVesk, AudioSource_BGM: Music, slider3: Volume, BgmWindow: Win}\n"
         "  - name: Win\n    position: [-4500, 0, 0]\n"
         "  - name: Volume\n    size: [600, 40]\n    components:\n"
         "      - type: Slider\n        value: 1\n"
         "        onValueChanged: [{target: Music, type: BgmManagerVesk, op: SetVolume}]\n";
}

// If the slider's initial 1 reached SetVolume before the scene's volume had been read, both would
// end at 1. Both must be 0.3.
TEST(Music, SliderStartsAtTheScenesVolumeEvenWhenBoundToSetVolume) {
  WorldFixture w;
  w.scene("m", musicScene(0.3f));
  w.start("m");
  auto* src = w.find("Music")->GetComponent<AudioSource>();
  EXPECT_NEAR(src->volume(), 0.3f, 1e-5);
  EXPECT_NEAR(w.find("Volume")->GetComponent<Slider>()->value(), 0.3f, 1e-5);
  EXPECT_TRUE(src->isPlaying());
}

TEST(Music, OffInASavedGameStaysSilentAndTheSliderStillShowsTheVolume) {
  WorldFixture w;
  w.scene("warmup", "objects:\n  - name: X\n");
  w.scene("m", musicScene(0.45f));
  w.start("warmup");
  // Flag 149 means the music is off. It is set before the music scene loads so that the manager's
  // start already finds it.
  setFlag(149, true);
  ASSERT_TRUE(w.world().loadSceneNow("m"));
  w.frame();
  auto* src = w.find("Music")->GetComponent<AudioSource>();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_NEAR(w.find("Volume")->GetComponent<Slider>()->value(), 0.45f, 1e-5);
  // The volume set while the music is off holds when it comes back on.
  w.find("Volume")->GetComponent<Slider>()->setValue(0.2f);
  // BgmPlay has to clear flag 149 as well as start the source, and must keep the 0.2 set through
  // the slider while it was silent.
  w.call("BgmManagerVesk", "BgmPlay");
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->volume(), 0.2f, 1e-5);
  EXPECT_FALSE(flagIs(149));
}

// The second OpenBgmWindow comes when the window is already on screen and still makes its sound,
// hence three entries for three calls. The close called right after it decides where the window
// ends: back at -4500 after 8 frames of 0.1 s.
TEST(Music, WindowSlidesWithOneSwishEachTime) {
  WorldFixture w;
  w.scene("m", musicScene(0.5f));
  w.start("m");
  w.world().setDeltaTime(0.1f);
  w.observer.sfx.clear();
  w.call("BgmManagerVesk", "OpenBgmWindow");
  w.frames(8);
  EXPECT_NEAR(w.find("Win")->localPosition.x, 0, 0.01f);
  w.call("BgmManagerVesk", "OpenBgmWindow");
  w.call("BgmManagerVesk", "CloseBgmWindow");
  w.frames(8);
  EXPECT_NEAR(w.find("Win")->localPosition.x, -4500, 0.01f);
  EXPECT_EQ(w.observer.sfx, (std::vector<int>{8, 8, 8}));
}

}  // namespace
}  // namespace vesk
