// The room controller's flag-driven operations written as data: each is a
// list of cases tried in order, and the first case whose flags all stand as
// required performs its steps, one after the other. Movement, pickups and uses
// are all tables of these.
#pragma once
#include <string>
#include <vector>

#include "room/moves_vesk.h"

namespace vesk::room {

enum class Do {
  SetFlag,
  ClearFlag,
  Sound,       // sound effect n
  View,        // room view n
  Closeup,     // close-up k (views::closeupIndex)
  HideFrame,   // selection frame of item n
  StopWater,   // stop the room's water sound
  OyuwakuIn,   // the delayed call of Oyuwaku, n seconds from now
};

struct Step {
  Do what;
  int n = 0;
};

struct Cond {
  int flag;
  bool on;
};

struct Case {
  std::vector<Cond> when;  // empty: always matches
  std::vector<Step> steps;
};

struct Rule {
  std::string name;
  std::vector<Case> cases;
};

inline Step setF(int f) { return {Do::SetFlag, f}; }
inline Step clearF(int f) { return {Do::ClearFlag, f}; }
inline Step sfx(int n) { return {Do::Sound, n}; }
inline Step view(int n) { return {Do::View, n}; }
Step closeup(int item, int picture);
inline Step hideFrame(int item) { return {Do::HideFrame, item}; }
inline Step stopWater() { return {Do::StopWater, 0}; }
inline Step oyuwakuIn(int seconds) { return {Do::OyuwakuIn, seconds}; }
inline Cond on(int f) { return {f, true}; }
inline Cond off(int f) { return {f, false}; }

// Runs the first matching case. Nothing happens without the flag store; a
// missing panel, frame, water sound or sound-effect player ends the steps at
// that point, and what was done stays done.
void run(MovesVesk& m, const std::vector<Case>& cases);

// Registers every rule of `rules` under its name; the table must outlive the registry.
void registerRules(MovesVeskBuilder& b, const std::vector<Rule>& rules);

// The two endings (moves_vesk_endings.cpp).
void registerEndingOps(MovesVeskBuilder& b);

}  // namespace vesk::room
