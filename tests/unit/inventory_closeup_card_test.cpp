// An item's close-up in the room as built: a tap beside its card (on the
// dimmed room around it) closes it exactly as its close button does; a tap
// on the card keeps it open and its buttons work; the item bar under it
// still selects, so another item can be used on the close-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "core/flags.h"
#include "real_room.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

struct Room {
  WorldFixture w;
  Room() {
    testing::startRoomAsMet(w);
    w.frame();
  }
  bool& flag(int i) { return veskFlagManager::Instance()->flags[i]; }
  float panelX() { return w.find("PanelItems")->localPosition.x; }
  // The torch in hand and selected, its close-up open.
  void openTorch() {
    flag(flag::held(10)) = true;
    flag(90) = true;
    w.frames(30);
    w.call("ItemWakuVesk", "ITEM10waku");
    w.call("MoveAboutItemsVesk", "OpenItem10");
    ASSERT_NE(panelX(), -2500);
    w.observer.sfx.clear();
  }
  std::vector<int> selection() {
    std::vector<int> out;
    for (int k = 1; k <= 10; ++k)
      if (flag(flag::selected(k))) out.push_back(k);
    return out;
  }
  std::vector<int> frames() {
    std::vector<int> out;
    for (int k = 1; k <= 10; ++k)
      if (w.find("Waku" + std::to_string(k))->activeSelf()) out.push_back(k);
    return out;
  }
};

// The card lies at canvas x 60 .. 1020, y 220 .. 1430 (the view starts at y 150).
TEST(CloseUpCard, ATapBesideTheCardClosesTheCloseUpAsItsCloseButtonDoes) {
  struct Case {
    const char* name;
    float x, y;
    bool closes;
  } cases[] = {
      {"the close button", 965, 275, true},
      {"left of the card", 30, 700, true},
      {"right of the card", 1050, 900, true},
      {"above the card", 540, 180, true},
      {"below the card", 300, 1465, true},
      {"on the card, on no button", 540, 1350, false},
      {"on the card's edge", 70, 700, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room r;
    r.openTorch();
    float open = r.panelX();
    r.w.tap(c.x, c.y);
    if (c.closes) {
      EXPECT_EQ(r.panelX(), -2500);
      EXPECT_EQ(r.w.observer.sfx, std::vector<int>{8});
      EXPECT_TRUE(r.selection().empty());
      EXPECT_TRUE(r.frames().empty());
    } else {
      EXPECT_EQ(r.panelX(), open);
      EXPECT_TRUE(r.w.observer.sfx.empty());
      EXPECT_EQ(r.selection(), std::vector<int>{10});
      EXPECT_EQ(r.frames(), std::vector<int>{10});
    }
  }
}

// Every close-up of the strip has the same card and backdrop: what lies under
// a point beside the card is the backdrop, on the card the card or one of its
// own buttons, never the backdrop.
TEST(CloseUpCard, EveryCloseUpClosesBesideItsCardOnly) {
  Room r;
  GameObject* panel = r.w.find("PanelItems");
  int seen = 0;
  for (const auto& c : panel->children()) {
    const std::string name = c->name();
    if (name.rfind("Closeup_", 0) != 0) continue;
    SCOPED_TRACE(name);
    ++seen;
    panel->localPosition.x = -c->localPosition.x;
    r.w.frame();
    const std::string backdrop = "Backdrop_" + name.substr(8);
    struct P {
      float x, y;
      bool beside;
    } points[] = {{20, 600, true}, {1060, 600, true}, {540, 160, true}, {540, 1490, true},
                  {100, 260, false}, {980, 1400, false}, {540, 1300, false}};
    for (const P& p : points) {
      GameObject* hit = r.w.world().raycast(p.x, p.y);
      ASSERT_NE(hit, nullptr) << p.x << "," << p.y;
      EXPECT_EQ(hit->name() == backdrop, p.beside) << p.x << "," << p.y << ": " << hit->name();
    }
  }
  EXPECT_GT(seen, 0);
}

TEST(CloseUpCard, TheCardsOwnButtonsStillAnswer) {
  Room r;
  r.openTorch();
  float closed = r.panelX();
  // the torch's cover on its card: the tap reaches it and it steps closer (the bay open)
  EXPECT_EQ(r.w.world().raycast(330, 990)->name(), "Hot_ITEM10_1_1");
  testing::tapCentre(r.w, "Hot_ITEM10_1_1");
  EXPECT_NE(r.panelX(), -2500);
  EXPECT_NE(r.panelX(), closed);
}

// The bar is not under the card: with the close-up open, a slot tap selects
// as ever (the item to use on what the close-up shows) and the close-up stays.
TEST(CloseUpCard, TheItemBarStillSelectsWhileTheCloseUpIsOpen) {
  Room r;
  r.flag(flag::held(5)) = true;
  r.flag(84) = true;
  r.openTorch();
  float open = r.panelX();
  // item 5 is on the first place, the torch on the second
  r.w.tap(108, 1567);
  EXPECT_EQ(r.selection(), std::vector<int>{5});
  EXPECT_EQ(r.frames(), std::vector<int>{5});
  EXPECT_EQ(r.panelX(), open);
  EXPECT_EQ(r.w.observer.sfx, std::vector<int>{8});
  // a second tap puts it down; the close-up still stays
  r.w.tap(108, 1567);
  EXPECT_TRUE(r.selection().empty());
  EXPECT_EQ(r.panelX(), open);
}

}  // namespace
}  // namespace vesk
