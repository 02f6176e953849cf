// The item bar as built packs: the items in hand sit on the first places, row
// by row, in slot order, the empty tiles after them; slots that move slide
// there, a tap on a place reaches the item shown there once the bar is still,
// and a new item's flight ends on its packed place.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "core/flags.h"
#include "inventory/item_cue_vesk.h"
#include "inventory/item_pack_vesk.h"
#include "real_room.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

constexpr float kDt = 0.02f;

Vec2 centre(GameObject* o) {
  Vec2 k[4];
  o->corners(k);
  return {(k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2};
}

// The middle of place p (0..9) on the canvas: two rows of five tiles of
// 200 x 130, 216 x 136 apart, the first at (8, 2) in the bar at y = 1500.
Vec2 placeCentre(int p) { return {108.0f + 216.0f * (p % 5), 1567.0f + 136.0f * (p / 5)}; }

struct Room {
  WorldFixture w;
  // `inHand`: items held as the room begins (a continued game); `usedUp`: of those, used up.
  explicit Room(std::initializer_list<int> inHand = {}, std::initializer_list<int> usedUp = {}) {
    testing::copyRoom(w);
    w.scene("before", "objects:\n  - name: Nothing\n");
    w.start("before");
    flag(flag::kStoryClosedOnce) = true;
    flag(flag::kHowtoClosedOnce) = true;
    for (int k : inHand) flag(flag::held(k)) = true;
    for (int k : usedUp) flag(flag::usedUp(k)) = true;
    w.start("veskroom1");
    w.world().setDeltaTime(kDt);
    w.frame();
    w.observer.sfx.clear();
  }
  bool& flag(int i) { return veskFlagManager::Instance()->flags[i]; }
  ItemPackVesk& pack() { return *w.world().FindObjectOfType<ItemPackVesk>(); }
  ItemCueVesk& cue() { return *w.world().FindObjectOfType<ItemCueVesk>(); }
  GameObject* slot(int k) { return w.world().findPath("Canvas/ItemBar/Slot" + std::to_string(k)); }
  GameObject* tile(int k) { return w.find("Tile" + std::to_string(k)); }
  void wait(float s) { w.frames(static_cast<int>(std::ceil(s / kDt))); }
  void settle() { wait(pack().SlideTime + cue().FlyTime + 0.1f); }
  // The slot whose tile is on place p, read from where the slots are.
  int slotOn(int p) {
    for (int k = 1; k <= 10; ++k) {
      Vec2 c = centre(slot(k));
      if (std::abs(c.x - placeCentre(p).x) < 1 && std::abs(c.y - placeCentre(p).y) < 1) return k;
    }
    return 0;
  }
  std::vector<int> order() {
    std::vector<int> out;
    for (int p = 0; p < 10; ++p) out.push_back(slotOn(p));
    return out;
  }
  int selected() {
    for (int k = 1; k <= 10; ++k)
      if (flag(flag::selected(k))) return k;
    return 0;
  }
};

bool near(Vec2 a, Vec2 b, float tol = 1) { return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol; }

TEST(ItemPack, TheItemsInHandTakeTheFirstPlacesInSlotOrderAndTheEmptyTilesFollow) {
  struct Case {
    const char* name;
    std::vector<int> held, usedUp;
    std::vector<int> order;  // the slot on place 0 .. 9
  } cases[] = {
      {"a new game: ten empty tiles", {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"one item: on the first place", {7}, {}, {7, 1, 2, 3, 4, 5, 6, 8, 9, 10}},
      {"picked up out of order, shown in slot order", {9, 3, 2}, {}, {2, 3, 9, 1, 4, 5, 6, 7, 8, 10}},
      {"a used-up item leaves no gap", {1, 3, 4, 8}, {3}, {1, 4, 8, 2, 3, 5, 6, 7, 9, 10}},
      {"into the second row", {1, 2, 4, 5, 6, 7, 9}, {}, {1, 2, 4, 5, 6, 7, 9, 3, 8, 10}},
      {"all ten, two used up", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 3}, {2, 4, 5, 6, 7, 8, 9, 10, 1, 3}},
      {"used up but never held: still empty", {5}, {6}, {5, 1, 2, 3, 4, 6, 7, 8, 9, 10}},
  };
  Room r;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int k = 1; k <= 10; ++k) r.flag(flag::held(k)) = r.flag(flag::usedUp(k)) = false;
    for (int k : c.held) r.flag(flag::held(k)) = true;
    for (int k : c.usedUp) r.flag(flag::usedUp(k)) = true;
    r.settle();
    EXPECT_EQ(r.order(), c.order);
    // the packing rule itself, as the bar sees the same flags
    std::array<bool, 10> inBar{};
    for (int k = 1; k <= 10; ++k) inBar[k - 1] = r.flag(flag::held(k)) && !r.flag(flag::usedUp(k));
    std::array<int, 10> places = packedPlaces(inBar);
    for (int p = 0; p < 10; ++p) EXPECT_EQ(places[c.order[p] - 1], p) << "slot " << c.order[p];
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(r.pack().placeOf(k), places[k - 1]) << k;
  }
}

// A slot that moves takes its place (tile and button) at once; what it shows
// slides there from where it was, in about a fifth of a second, and ends
// exactly on the place. Meanwhile a tap on a place reaches the slot whose
// place it is.
TEST(ItemPack, WhatASlotShowsSlidesFromItsOldPlaceAndEndsOnItsNewOne) {
  struct Case {
    const char* name;
    std::initializer_list<int> inHand;
    int change;     // the item that comes (> 0) or is used up (< 0)
    int mover;      // a slot that moves because of it
    int from, to;   // its places
  } cases[] = {
      {"an item comes before it", {5}, 2, 5, 0, 1},
      {"an item before it is used up", {1, 2, 3}, -2, 3, 2, 1},
      {"into the second row", {1, 2, 3, 4, 6}, 5, 6, 4, 5},
      {"back to the first row", {1, 2, 3, 4, 5, 8}, -4, 8, 5, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room r(c.inHand);
    r.settle();
    ASSERT_EQ(r.slotOn(c.from), c.mover);
    ASSERT_TRUE(near(centre(r.tile(c.mover)), placeCentre(c.from)));
    r.w.frame([&] {
      if (c.change > 0)
        r.flag(flag::held(c.change)) = true;
      else
        r.flag(flag::usedUp(-c.change)) = true;
    });
    // the slot is on its new place already; its icon and frame are still where they were
    EXPECT_EQ(r.slotOn(c.to), c.mover);
    EXPECT_TRUE(r.pack().sliding(c.mover));
    EXPECT_TRUE(near(centre(r.tile(c.mover)), placeCentre(c.from), 40));
    r.wait(r.pack().SlideTime / 2);
    Vec2 mid = centre(r.tile(c.mover));
    EXPECT_FALSE(near(mid, placeCentre(c.from), 20));
    EXPECT_FALSE(near(mid, placeCentre(c.to), 5));
    // a tap on the new place mid-slide selects the mover's item
    r.w.tap(placeCentre(c.to).x, placeCentre(c.to).y);
    EXPECT_EQ(r.selected(), c.mover);
    r.wait(r.pack().SlideTime / 2 + 0.05f);
    EXPECT_FALSE(r.pack().sliding(c.mover));
    EXPECT_TRUE(near(centre(r.tile(c.mover)), placeCentre(c.to), 0.01f));
    // the selection frame went with it
    EXPECT_TRUE(near(centre(r.w.find("Waku" + std::to_string(c.mover))), placeCentre(c.to), 0.01f));
  }
}

TEST(ItemPack, ARoomThatBeginsWithItemsPacksThemAtOnce) {
  Room r({4, 9, 2}, {2});
  EXPECT_EQ(r.order(), (std::vector<int>{4, 9, 1, 2, 3, 5, 6, 7, 8, 10}));
  for (int k = 1; k <= 10; ++k) {
    EXPECT_FALSE(r.pack().sliding(k)) << k;
    EXPECT_TRUE(near(centre(r.tile(k)), centre(r.slot(k)), 0.01f)) << k;
  }
  EXPECT_FALSE(r.cue().flying(4));
  EXPECT_FALSE(r.cue().flying(9));
}

TEST(ItemPack, ATapOnAPlaceSelectsTheItemShownThere) {
  struct Case {
    const char* name;
    std::initializer_list<int> inHand, usedUp;
    int place;
    int selects;  // 0: an empty tile, nothing happens
  } cases[] = {
      {"first place, the lowest slot in hand", {10, 6, 3}, {}, 0, 3},
      {"third place", {10, 6, 3}, {}, 2, 10},
      {"the tile after the last item is empty", {10, 6, 3}, {}, 3, 0},
      {"a used-up item's neighbour moved up", {1, 2, 7}, {2}, 1, 7},
      {"second row", {1, 2, 3, 4, 5, 6, 8}, {}, 6, 8},
      {"an empty tile in the second row", {1, 2, 3, 4, 5, 6, 8}, {}, 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room r(c.inHand, c.usedUp);
    Vec2 at = placeCentre(c.place);
    r.w.tap(at.x, at.y);
    EXPECT_EQ(r.selected(), c.selects);
    EXPECT_EQ(r.w.observer.sfx, c.selects ? std::vector<int>{8} : std::vector<int>{});
    if (c.selects) {
      GameObject* frame = r.w.find("Waku" + std::to_string(c.selects));
      EXPECT_TRUE(frame->activeSelf());
      EXPECT_TRUE(near(centre(frame), at, 0.01f));
    }
  }
}

// A new item flies into the place it takes in the packed bar, also when the
// other slots are still sliding aside for it and when its close-up showed
// first.
TEST(ItemPack, ANewItemFliesIntoItsPackedPlace) {
  struct Case {
    const char* name;
    bool closeUpFirst;
  } cases[] = {{"straight into the bar", false}, {"after its close-up", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Room r({4, 9});
    r.settle();
    GameObject* panel = r.w.find("PanelItems");
    r.w.frame([&] {
      if (c.closeUpFirst) panel->localPosition.x = 0;
      r.flag(flag::held(1)) = true;
    });
    // item 1 takes the first place; 4 and 9 make room
    EXPECT_EQ(r.order(), (std::vector<int>{1, 4, 9, 2, 3, 5, 6, 7, 8, 10}));
    if (c.closeUpFirst) {
      r.wait(1);
      EXPECT_TRUE(r.cue().waiting(1));
      r.w.frame([&] { panel->localPosition.x = -2500; });
    }
    r.w.frame();
    ASSERT_TRUE(r.cue().flying(1));
    EXPECT_FALSE(near(centre(r.w.find("Item1")), placeCentre(0), 100)) << "it leaves from the view";
    r.wait(r.cue().FlyTime + 0.05f);
    EXPECT_FALSE(r.cue().flying(1));
    EXPECT_TRUE(near(centre(r.w.find("Item1")), placeCentre(0), 0.01f));
    EXPECT_TRUE(r.w.find("Glow1")->activeSelf());
    EXPECT_TRUE(near(centre(r.w.find("Glow1")), placeCentre(0), 0.01f));
    EXPECT_TRUE(near(centre(r.w.find("Item4")), placeCentre(1), 0.01f));
    EXPECT_TRUE(near(centre(r.w.find("Item9")), placeCentre(2), 0.01f));
  }
}

}  // namespace
}  // namespace vesk
