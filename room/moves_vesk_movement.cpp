// Movement between views: a hotspot leading to a spot with several pictures
// asks the flags which picture fits now. Movement never changes a flag, never
// touches the selection frames and never looks at the selected item.
#include <vector>

#include "core/flags.h"
#include "room/moves_vesk.h"
#include "room/room_steps.h"

namespace vesk {

namespace {

using namespace room;

// A spot whose picture follows one flag: what to do when it is set, and when clear.
struct OneFlagMove {
  const char* name;
  int flag;
  std::vector<Step> whenSet;
  std::vector<Step> whenClear;
};

const std::vector<OneFlagMove>& oneFlagMoves() {
  static const std::vector<OneFlagMove> moves = {
      // name        flag                          when set                 when clear
      {"LRbox1zuvo", flag::kItem1UsedAtDrawer, {view(62), sfx(4)}, {view(56)}},
      // The second outcomes of the two other boxes wait on flags nothing sets yet.
      {"LRbox2zuvo", flag::kLRbox2Branch, {view(105), sfx(4)}, {view(99)}},
      {"LRbox3yaxe", flag::kLRbox3Branch, {sfx(4), view(182)}, {view(176)}},
      {"Idou01vesk", flag::kItem3Filled, {closeup(3, 3), sfx(9)}, {closeup(3, 2), sfx(9)}},
      {"Idou02vesk", flag::kItem4UsedOnItem10, {}, {closeup(10, 2)}},
      // The boxes closed by dial locks: open and emptied once their item is taken.
      {"Idou03vesk", flag::kItem6Taken, {view(8), sfx(12)}, {view(6)}},
      {"Idou04vesk", flag::kItem3InHand, {view(12), sfx(13)}, {view(10)}},
      {"Idou05vesk", flag::kItem2Taken, {view(16), sfx(12)}, {view(14)}},
      {"Idou06vesk", flag::kItem1TakenFirstSpot, {view(20), sfx(13)}, {view(18)}},
      {"Idou09vesk", flag::kItem10Taken, {view(45), sfx(12)}, {view(43)}},
      {"Idou10vesk", flag::kItem5Taken, {view(51), sfx(13)}, {view(50), sfx(13)}},
      {"Idou11vesk", flag::kItem7UsedAtSpot, {view(49)}, {view(48)}},
      {"Idou12vesk", flag::kItem1SecondForm, {view(56), sfx(21)}, {view(54)}},
      {"Idou13vesk", flag::kItem4FirstPiece, {view(66), sfx(24)}, {view(65), sfx(24)}},
      {"Idou14vesk", flag::kItem4SecondPiece, {view(76), sfx(25)}, {view(75), sfx(25)}},
      {"Idou15vesk", flag::kItem2UsedAtSpot, {view(85), sfx(26)}, {view(84), sfx(26)}},
      {"Idou16vesk", flag::kItem2UsedAtSpot, {view(90), sfx(28)}, {view(89), sfx(28)}},
      {"Idou17vesk", flag::kItem1UsedForTrueEnding, {view(95), sfx(30)}, {}},
      {"Idou18vesk", flag::kItem1UsedForTrueEnding, {view(95), sfx(30)}, {view(94)}},
      {"Idou19vesk", flag::kItem1UsedForTrueEnding, {}, {view(92)}},
      {"Idou20vesk", flag::kCutscene3Started, {view(99), sfx(32)}, {}},
      {"Idou21vesk", flag::kItem7Taken, {view(61)}, {view(60)}},
      {"Idou22vesk", flag::kItem9Taken, {view(78)}, {view(77)}},
  };
  return moves;
}

// Spots that follow more than one flag.
const std::vector<Rule>& severalFlagMoves() {
  static const std::vector<Rule> moves = {
      // The kitchen corner of the first cut-scene; a combination outside these four shows nothing.
      {"Idou07vesk",
       {
           {{on(flag::kCutscene1Started), on(flag::kItem8UsedAtSpot), on(flag::kItem8SecondForm)}, {view(28)}},
           {{on(flag::kCutscene1Started), on(flag::kItem8UsedAtSpot), off(flag::kItem8SecondForm)}, {view(27)}},
           {{on(flag::kCutscene1Started), off(flag::kItem8UsedAtSpot), off(flag::kItem8SecondForm)}, {view(25)}},
           {{off(flag::kCutscene1Started), off(flag::kItem8UsedAtSpot), off(flag::kItem8SecondForm)}, {view(23)}},
       }},
      // Item 3 left at its second spot and not yet taken back.
      {"Idou08vesk",
       {
           {{on(flag::kItem3LeftAtSecondSpot), off(flag::kItem3InHand)}, {view(40)}},
           {{}, {view(38)}},
       }},
  };
  return moves;
}

const std::vector<Rule>& oneFlagRules() {
  static const std::vector<Rule> rules = [] {
    std::vector<Rule> out;
    for (const OneFlagMove& m : oneFlagMoves())
      out.push_back({m.name, {{{on(m.flag)}, m.whenSet}, {{}, m.whenClear}}});
    return out;
  }();
  return rules;
}

}  // namespace

void registerMovementOps(MovesVeskBuilder& b) {
  registerRules(b, oneFlagRules());
  registerRules(b, severalFlagMoves());
}

}  // namespace vesk
