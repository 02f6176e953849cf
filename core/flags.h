// Every game flag and consent flag the game touches, by index. The indices
// are fixed: they are also the numbers of the saved keys veskflag000 ... and
// gd000, gd001. Game code uses only these names.
#pragma once

namespace vesk::flag {

// Device status.
constexpr int kNoNetwork = 0;  // the device has no network connection (rewritten every frame)

// Possession, selection and used-up flags of item k (1..10).
constexpr int held(int item) { return item; }           // item picked up; never cleared
constexpr int selected(int item) { return 10 + item; }  // item is the selected one (at most one)
constexpr int usedUp(int item) { return 20 + item; }    // item used up: no icon, cannot be selected
constexpr int kFirstSelection = 11;
constexpr int kLastSelection = 20;

// Pickup state: which pickups of the flat have happened.
constexpr int kItem1TakenFirstSpot = 78;    // item 1 taken from its first spot (box 4)
constexpr int kItem1SecondForm = 79;        // item 1 picked up again in its second form (box 6)
constexpr int kItem2Taken = 80;             // item 2 taken from its spot (box 3)
constexpr int kItem3InHand = 81;            // item 3 in hand, either form
constexpr int kItem4FirstPiece = 82;        // first piece of item 4 taken
constexpr int kItem4SecondPiece = 83;       // second piece of item 4 taken
constexpr int kItem5Taken = 84;             // item 5 taken from its spot
constexpr int kItem6Taken = 85;             // item 6 taken from its spot (box 1)
constexpr int kItem7Taken = 86;             // item 7 taken from its spot
constexpr int kItem8TakenFirstSpot = 87;    // item 8 taken from its first spot
constexpr int kItem8SecondForm = 88;        // item 8 picked up again in its second form
constexpr int kItem9Taken = 89;             // item 9 taken from its spot
constexpr int kItem10Taken = 90;            // item 10 taken from its spot (box 5)

// Spare flags that two movement branches read; no operation sets them.
constexpr int kLRbox3Branch = 95;   // read by LRbox3yaxe
constexpr int kLRbox2Branch = 118;  // read by LRbox2zuvo

// World state: what has been done where in the flat.
constexpr int kItem3Filled = 104;          // item 3 changed at its first spot (filled)
constexpr int kItem6UsedOnItem9 = 105;     // item 6 used on item 9
constexpr int kItem4UsedOnItem10 = 106;    // item 4 used on item 10 (it works)
constexpr int kItem2UsedAtSpot = 107;      // item 2 used at its spot
constexpr int kCutscene1Started = 108;     // the first scripted animation has started
constexpr int kItem8UsedAtSpot = 109;      // item 8 used at its spot
constexpr int kItem1UsedAtDrawer = 110;    // item 1 used at the spot of Item1use2vesk
constexpr int kItem3LeftAtSecondSpot = 111;  // item 3 left at its second spot
constexpr int kItem7UsedAtSpot = 112;      // item 7 used at its spot
constexpr int kItem5UsedAtSpot = 113;      // item 5 used at its spot
constexpr int kItem1UsedForTrueEnding = 115;  // item 1 used up at the spot of Item1use3vesk
constexpr int kCutscene3Started = 116;     // the third scripted animation has started

// Presentation.
constexpr int kStoryClosedOnce = 147;   // the story window has been closed once
constexpr int kHowtoClosedOnce = 148;   // the how-to-play window has been closed once
constexpr int kMusicOff = 149;          // background music switched off by the player
constexpr int kSkipNextReturnAd = 150;  // a video ad just started: skip the next return-from-background interstitial

constexpr int kGameFlagCount = 256;

}  // namespace vesk::flag

namespace vesk::consent {
constexpr int kAnswered = 0;  // the consent screen has been completed (a country was chosen)
constexpr int kAgreed = 1;    // the player agreed: ads are requested non-personalised
constexpr int kConsentFlagCount = 2;
}  // namespace vesk::consent
