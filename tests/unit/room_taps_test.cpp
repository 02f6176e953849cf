// No tap is lost in the room as built: every arrow of every view steps where
// it shows, whatever item is selected, by a tap held as a finger holds it
// (and one that trembles a little); and the first tap after a window or a
// dialog is closed reaches the view under it, in the very next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "core/flags.h"
#include "core/views.h"
#include "engine/widgets.h"
#include "real_room.h"
#include "room/moves_vesk.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;
using T = platform::InputEvent::Type;

struct Room {
  WorldFixture w;
  Room() {
    testing::copyRoom(w);
    w.scene("before", "objects:\n  - name: Nothing\n");
    w.start("before");
    flag(flag::kStoryClosedOnce) = true;
    flag(flag::kHowtoClosedOnce) = true;
    w.start("veskroom1");
    w.frame();
  }
  bool& flag(int i) { return veskFlagManager::Instance()->flags[i]; }
  int view() { return 1 + static_cast<int>(std::lround(-w.find("PanelRooms")->localPosition.x / views::kSpacing)); }
  void show(int n) { w.world().FindObjectOfType<MovesVesk>()->showView(n); }
  // A finger's tap: down, held five frames, up `drift` units to the right.
  void heldTap(float x, float y, float drift = 0) {
    w.session->frame({{T::PointerDown, x, y, 1}});
    w.frames(4);
    w.session->frame({{T::PointerUp, x + drift, y, 1}});
  }
};

Vec2 centre(GameObject* o) {
  Vec2 k[4];
  o->corners(k);
  return {(k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2};
}

// The room's arrows: left, right and back, where every picture draws them.
bool isArrow(const GameObject* o) {
  struct R {
    float x, y, w, h;
  };
  for (R r : {R{0, 560, 150, 230}, R{930, 560, 150, 230}, R{415, 1200, 250, 150}})
    if (o->localPosition.x == r.x && o->localPosition.y == r.y && o->rect.size.x == r.w && o->rect.size.y == r.h)
      return true;
  return false;
}

struct Arrow {
  int from, to;
  std::string name;
  Vec2 at;
  float drift;  // how far the finger slides off the arrow's edge before it comes up
};

// Every arrow of the room bound to a view of its own (movements that pick one
// of several views by the flags are tested with their rules).
std::vector<Arrow> arrowsOf(Room& r) {
  std::vector<Arrow> out;
  GameObject* panel = r.w.find("PanelRooms");
  for (const auto& v : panel->children()) {
    int from = 0;
    if (std::sscanf(v->name().c_str(), "View%d", &from) != 1) continue;
    for (const auto& h : v->children()) {
      auto* b = h->GetComponent<Button>();
      if (!b || !isArrow(h.get())) continue;
      for (const Binding& bind : b->onClick) {
        int to = 0;
        char rest = 0;
        if (bind.op && std::sscanf(bind.op->name.c_str(), "STAGE%d%c", &to, &rest) == 1) {
          r.show(from);
          Vec2 c = centre(h.get());
          out.push_back({from, to, h->name(), c, 0});
        }
      }
    }
  }
  return out;
}

TEST(RoomTaps, EveryArrowStepsWhereItShowsWhateverItemIsSelected) {
  Room r;
  std::vector<Arrow> arrows = arrowsOf(r);
  ASSERT_GT(arrows.size(), 60u);  // the flat has arrows on nearly every view
  for (int item = 0; item <= 10; ++item) {
    SCOPED_TRACE(item ? "item " + std::to_string(item) + " selected" : std::string("nothing selected"));
    for (int k = 1; k <= 10; ++k) r.flag(10 + k) = k == item;
    if (item) r.flag(item) = true;
    for (const Arrow& a : arrows) {
      r.show(a.from);
      r.w.frame();
      // A finger comes up a little past the arrow's right edge on every other arrow.
      GameObject* h = r.w.find(a.name);
      Vec2 k[4];
      h->corners(k);
      bool trembles = (a.from + item) % 2 == 1;
      float x = trembles ? k[1].x - 4 : a.at.x;
      r.heldTap(x, a.at.y, trembles ? 12 : 0);
      EXPECT_EQ(r.view(), a.to) << a.name << " from view " << a.from << (trembles ? " (finger trembling)" : "");
    }
  }
}

// Every button that closes a window or a dialog in the room, with the window it closes.
struct Closer {
  const char* op;      // TYPE.OP of the button
  const char* window;  // the window, shown for the test
};
const Closer kClosers[] = {
    {"MovesWindowVesk.HintClose", "Canvas/HintWindow"},
    {"MovesWindowVesk.MenuClose", "Canvas/MenuWindow"},
    {"MovesWindowVesk.SNSClose", "Canvas/SNSWindow"},
    {"MovesWindowVesk.CloseHowtoplay", "Canvas/HowtoWindow"},
    {"MovesWindowVesk.CloseStory", "Canvas/StoryWindow"},
    {"MovesWindowVesk.LetterClose", "Canvas/LetterWindow"},
    {"MovesWindowVesk.TitleBackClose", "Canvas/TitleBackWindow"},
    {"TitleDaiarogu.PushNoBot", "Canvas/TitleBackWindow"},
    {"BgmManagerVesk.CloseBgmWindow", "Canvas/BgmWindow"},
    {"Daiarogu.PushNo", "Canvas/QuitDialog"},
};

GameObject* buttonFor(const std::string& typeOp, GameObject* under) {
  GameObject* found = nullptr;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (found) return;
    if (auto* b = o->GetComponent<Button>())
      for (const Binding& bind : b->onClick)
        if (bind.op && bind.target && bind.target->type() && bind.target->type()->name + "." + bind.op->name == typeOp)
          found = o;
    for (const auto& ch : o->children()) walk(ch.get());
  };
  walk(under);
  return found;
}

class AfterClosing : public ::testing::TestWithParam<Closer> {};

TEST_P(AfterClosing, TheNextTapReachesTheView) {
  const Closer& c = GetParam();
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held taps" : "quick taps");
    Room r;
    r.show(47);  // a close-up with its back arrow
    r.w.frame();
    GameObject* window = r.w.world().findPath(c.window);
    ASSERT_NE(window, nullptr);
    window->localPosition = Vec3{0, 0, 0};
    r.w.frame();
    GameObject* close = buttonFor(c.op, window);
    ASSERT_NE(close, nullptr) << c.op;
    Vec2 at = centre(close);
    if (held)
      r.heldTap(at.x, at.y);
    else
      r.w.tap(at.x, at.y);
    ASSERT_EQ(r.view(), 47) << "the close button's tap reached the view";
    // The very next frame: the back arrow, where the window was.
    if (held)
      r.heldTap(540, 1425);
    else
      r.w.tap(540, 1425);
    EXPECT_EQ(r.view(), 9) << "the first tap after " << c.op << " was lost";
  }
}

INSTANTIATE_TEST_SUITE_P(RoomTaps, AfterClosing, ::testing::ValuesIn(kClosers), [](const auto& info) {
  std::string n = info.param.op;
  return n.substr(n.find('.') + 1);
});

}  // namespace
}  // namespace vesk
