// Item pickups and item uses. A pickup shows its spot emptied and sets the
// flag the movement to that spot reads, so later visits find it emptied too.
// A use checks that the right item is selected and held in the right form;
// a consuming use marks the item used up, clears its selection and hides its
// selection frame.
#include <vector>

#include "core/flags.h"
#include "room/moves_vesk.h"
#include "room/room_steps.h"

namespace vesk {

namespace {

using namespace room;
using flag::held;
using flag::selected;
using flag::usedUp;

// Pickups check nothing: their hotspots sit only on pictures still showing the item.
const std::vector<Rule>& pickups() {
  static const std::vector<Rule> rules = {
      {"Item1get1vesk",
       {{{}, {setF(flag::kItem1TakenFirstSpot), setF(held(1)), sfx(1), closeup(1, 1), view(20)}}}},
      // Item 1 comes back in its second form.
      {"Item1get2vesk",
       {{{}, {setF(flag::kItem1SecondForm), clearF(usedUp(1)), sfx(1), closeup(1, 2), view(56)}}}},
      {"Item2get1vesk", {{{}, {setF(held(2)), setF(flag::kItem2Taken), sfx(1), closeup(2, 1), view(16)}}}},
      // The kettle comes out of its box once. Taken a second time (the box
      // dialled open again while the kettle stands on the hob) it would set
      // "in hand" once more and the kettle on the hob could never be taken
      // back, which leaves the flat unsolvable: the box just shows itself emptied.
      {"Item3get1vesk",
       {{{on(held(3))}, {view(12)}},
        {{}, {setF(flag::kItem3InHand), setF(held(3)), sfx(1), closeup(3, 1), view(12)}}}},
      {"Item3get2vesk",
       {{{}, {setF(flag::kItem3InHand), clearF(usedUp(3)), sfx(1), closeup(3, 3), view(38)}}}},
      // Item 4 comes in two pieces; whichever is taken second shows the whole item.
      {"Item4get1vesk",
       {{{on(flag::kItem4SecondPiece)},
         {setF(held(4)), setF(flag::kItem4FirstPiece), sfx(1), closeup(4, 2), view(66)}},
        {{}, {setF(held(4)), setF(flag::kItem4FirstPiece), sfx(1), closeup(4, 1), view(66)}}}},
      {"Item4get2vesk",
       {{{on(flag::kItem4FirstPiece)},
         {setF(held(4)), setF(flag::kItem4SecondPiece), sfx(1), closeup(4, 2), view(76)}},
        {{}, {setF(held(4)), setF(flag::kItem4SecondPiece), sfx(1), closeup(4, 1), view(76)}}}},
      {"Item5get1vesk", {{{}, {setF(held(5)), setF(flag::kItem5Taken), sfx(1), closeup(5, 1), view(51)}}}},
      // The box stays open behind the close-up.
      {"Item6get1vesk", {{{}, {setF(held(6)), setF(flag::kItem6Taken), sfx(1), view(8), closeup(6, 1)}}}},
      {"Item7get1vesk", {{{}, {setF(held(7)), setF(flag::kItem7Taken), sfx(1), closeup(7, 1), view(61)}}}},
      {"Item8get1vesk",
       {{{}, {setF(held(8)), setF(flag::kItem8TakenFirstSpot), sfx(1), closeup(8, 1), view(35)}}}},
      {"Item8get2vesk",
       {{{}, {clearF(usedUp(8)), setF(flag::kItem8SecondForm), sfx(1), closeup(8, 2), view(28)}}}},
      {"Item9get1vesk", {{{}, {setF(held(9)), setF(flag::kItem9Taken), sfx(1), closeup(9, 1), view(78)}}}},
      {"Item10get1vesk",
       {{{}, {setF(held(10)), setF(flag::kItem10Taken), sfx(1), closeup(10, 1), view(45)}}}},
  };
  return rules;
}

// A use: its condition, its steps when the condition holds, and what a failing tap does.
struct Use {
  const char* name;
  std::vector<Cond> when;
  std::vector<Step> steps;
  std::vector<Step> otherwise;
};

const std::vector<Use>& uses() {
  static const std::vector<Use> table = {
      {"Item1use1vesk", {on(selected(1)), on(flag::kItem1SecondForm)}, {sfx(4), view(4)}, {sfx(10)}},
      {"Item1use3vesk",
       {on(selected(1)), on(flag::kItem1SecondForm), off(flag::kItem1UsedForTrueEnding)},
       {setF(flag::kItem1UsedForTrueEnding), setF(usedUp(1)), clearF(selected(1)), hideFrame(1), sfx(4), view(68)},
       {}},
      {"Item2use1vesk",
       {on(selected(2)), on(flag::kItem2Taken)},
       {setF(flag::kItem2UsedAtSpot), setF(usedUp(2)), clearF(selected(2)), hideFrame(2), sfx(1), view(85)},
       {}},
      // Item 3 changed at its first spot; any other tap there turns the water off instead.
      {"Item3use1vesk",
       {on(selected(3)), on(flag::kItem3InHand), off(flag::kItem3Filled)},
       {setF(flag::kItem3Filled), sfx(1), closeup(3, 3)},
       {sfx(16), stopWater(), view(36)}},
      // Item 3 left at its second spot; four seconds later the spot shows it changed.
      {"Item3use2vesk",
       {on(selected(3)), on(flag::kItem3InHand), on(flag::kItem3Filled), off(flag::kItem3LeftAtSecondSpot)},
       {setF(flag::kItem3LeftAtSecondSpot), setF(usedUp(3)), clearF(selected(3)), clearF(flag::kItem3InHand),
        hideFrame(3), sfx(18), view(39), oyuwakuIn(4)},
       {}},
      {"Item4use1vesk",
       {on(selected(4)), on(flag::kItem4FirstPiece), on(flag::kItem4SecondPiece)},
       {setF(flag::kItem4UsedOnItem10), setF(usedUp(4)), clearF(selected(4)), hideFrame(4), sfx(1), closeup(10, 3)},
       {}},
      // Items 5, 7, 9 and 10 stay in the bar and selected after their uses.
      {"Item5use1vesk",
       {on(selected(5)), on(flag::kItem5Taken), off(flag::kItem5UsedAtSpot)},
       {setF(flag::kItem5UsedAtSpot), sfx(23)},
       {}},
      {"Item6use1vesk",
       {on(selected(6)), on(flag::kItem6Taken)},
       {setF(flag::kItem6UsedOnItem9), setF(usedUp(6)), clearF(selected(6)), hideFrame(6), sfx(1), closeup(9, 3)},
       {}},
      {"Item7use1vesk", {on(selected(7)), on(flag::kItem7Taken)}, {setF(flag::kItem7UsedAtSpot), sfx(19), view(49)}, {}},
      {"Item8use1vesk",
       {on(selected(8)), on(flag::kItem8TakenFirstSpot), off(flag::kItem8UsedAtSpot)},
       {setF(flag::kItem8UsedAtSpot), setF(usedUp(8)), clearF(selected(8)), hideFrame(8), sfx(1)},
       {}},
      {"Item9use1vesk", {on(selected(9)), on(flag::kItem9Taken), on(flag::kItem6UsedOnItem9)}, {sfx(29), view(93)}, {}},
      {"Item10use1vesk",
       {on(selected(10)), on(flag::kItem10Taken), on(flag::kItem4UsedOnItem10)},
       {sfx(6), view(87)},
       {}},
      {"Item10use2vesk",
       {on(selected(10)), on(flag::kItem10Taken), on(flag::kItem4UsedOnItem10)},
       {sfx(6), view(101)},
       {}},
  };
  return table;
}

// The drawer spot of Item1use2vesk in its three stages: item 1 opens it once,
// then every tap looks inside, with or without item 8 still lying there.
const Rule& drawer() {
  static const Rule rule = {
      "Item1use2vesk",
      {
          {{on(flag::kItem1UsedAtDrawer), on(flag::kItem8TakenFirstSpot)}, {view(35), sfx(15)}},
          {{on(flag::kItem1UsedAtDrawer), off(flag::kItem8TakenFirstSpot)}, {view(34), sfx(15)}},
          {{off(flag::kItem1UsedAtDrawer), on(selected(1)), on(flag::kItem1TakenFirstSpot)},
           {setF(flag::kItem1UsedAtDrawer), setF(usedUp(1)), clearF(selected(1)), hideFrame(1), sfx(4)}},
      },
  };
  return rule;
}

const std::vector<Rule>& useRules() {
  static const std::vector<Rule> rules = [] {
    std::vector<Rule> out;
    for (const Use& u : uses()) out.push_back({u.name, {{u.when, u.steps}, {{}, u.otherwise}}});
    out.push_back(drawer());
    return out;
  }();
  return rules;
}

}  // namespace

void registerItemOps(MovesVeskBuilder& b) {
  registerRules(b, pickups());
  registerRules(b, useRules());
  // The spot of Item3use2vesk once its four seconds have passed.
  b.op("Oyuwaku", [](MovesVesk& m) { m.showView(40); });
  room::registerEndingOps(b);
}

}  // namespace vesk
