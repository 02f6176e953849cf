// One rule for a missing service: a step that needs the sound player (or any
// other service) ends its operation there, in the room, at the dial locks and
// in the cut-scenes alike; what ran before it stays done.
#include <gtest/gtest.h>

#include <string>

#include "core/audio_manager.h"
#include "core/flag_stores.h"
#include "core/views.h"
#include "puzzles/dial_locks.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

const char* kScene =
    "objects:\n"
    "  - name: PanelRooms\n"
    "  - name: Board1\n"
    "  - name: Board2\n"
    "  - name: Board3\n"
    "  - name: Box\n"
    "    components: [{type: Veskbox2Answer, PanelRooms: PanelRooms}]\n"
    "  - name: Boards\n"
    "    components: [{type: VeskAmime3, PanelRooms: PanelRooms, PANEL1: Board1, PANEL2: Board2, PANEL3: Board3}]\n";

struct Flat {
  WorldFixture w;
  explicit Flat(bool withSoundPlayer) {
    w.scene("flat", kScene);
    w.start("flat");
    if (!withSoundPlayer) {
      w.world().Destroy(AudioManager::Instance());
      w.frame();
    }
  }
  DialRow* box() {
    return static_cast<DialRow*>(w.world().findComponent(TypeRegistry::global().find("Veskbox2Answer"), false));
  }
  float panelX() { return w.find("PanelRooms")->localPosition.x; }
};

TEST(MissingSoundPlayer, EndsADialTurnAndALockAnswerAtTheirSound) {
  for (bool withSound : {true, false}) {
    SCOPED_TRACE(withSound ? "with the sound player" : "without it");
    Flat f(withSound);
    ASSERT_EQ(AudioManager::Instance() != nullptr, withSound);
    f.w.call("Veskbox2Answer", "PushBotton1");
    EXPECT_EQ(f.box()->digit(0), withSound ? 1 : 0);
    // 8 5 3 is right (the first dial has had one tap): the box opens only when its sound can play.
    const int taps[] = {7, 5, 3};
    for (int dial = 1; dial <= 3; ++dial)
      for (int t = 0; t < taps[dial - 1]; ++t) f.w.call("Veskbox2Answer", "PushBotton" + std::to_string(dial));
    if (withSound) {
      EXPECT_EQ(f.box()->digit(0), 8);
    }
    f.w.call("Veskbox2Answer", "AnswerButton");
    EXPECT_FLOAT_EQ(f.panelX(), withSound ? views::viewPosition(11).x : 0);
  }
}

TEST(MissingSoundPlayer, EndsACutsceneBeforeItsTimeline) {
  for (bool withSound : {true, false}) {
    SCOPED_TRACE(withSound ? "with the sound player" : "without it");
    Flat f(withSound);
    f.w.call("VeskAmime3", "Anime1");
    // The flag and the first view come before the sound: they stay done.
    EXPECT_TRUE(veskFlagManager::Instance()->flags[rules::book().flag("boards_fallen")]);
    EXPECT_FLOAT_EQ(f.panelX(), views::viewPosition(98).x);
    f.w.world().setDeltaTime(0.1f);
    f.w.frames(80);
    EXPECT_EQ(f.w.find("Board1")->activeSelf(), !withSound);
    EXPECT_FLOAT_EQ(f.panelX(), views::viewPosition(withSound ? 95 : 98).x);
  }
}

}  // namespace
}  // namespace vesk
