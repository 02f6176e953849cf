/*
 * Interprets the room's rule tables: run picks the first case whose conditions agree with the
 * flags and performs its steps in order. Flags are changed directly in the store, while the other
 * steps go to the controller, its water sound or the audio manager. registerRules binds each
 * rule's name to such a run.
 */
#include "room/room_steps.h"

#include "core/audio_manager.h"
#include "core/flag_stores.h"
#include "room/view_table.h"

namespace vesk::room {

Step closeup(int item, int picture) { return {Do::Closeup, views::closeupIndex(item, picture)}; }

namespace {

bool matches(const veskFlagManager& fm, const Case& c) {
  for (const Cond& k : c.when)
    if (fm.flags[k.flag] != k.on) return false;  // the rest of this case is not read
  return true;
}

// One step; false when it could not be done and the operation ends here.
bool perform(MovesVesk& m, veskFlagManager& fm, const Step& s) {
  switch (s.what) {
    case Do::SetFlag:
      fm.flags[s.n] = true;
      return true;
    case Do::ClearFlag:
      fm.flags[s.n] = false;
      return true;
    case Do::Sound: {
      AudioManager* a = AudioManager::Instance();
      if (!a) return false;
      a->PlaySE(s.n);
      return true;
    }
    case Do::View:
      return m.showView(s.n);
    case Do::Closeup:
      // A negative index ends the operation here, so steps listed after the close-up are not
      // performed.
      return s.n >= 0 && m.showCloseup(s.n);
    case Do::HideFrame:
      return m.hideFrame(s.n);
    case Do::StopWater: {
      AudioSource* water = m.MIZU1.get();
      if (!water) return false;
      water->Stop();
      return true;
    }
    case Do::OyuwakuIn:
      m.Invoke("Oyuwaku", static_cast<float>(s.n));
      return true;
  }
  return false;
}

}  // namespace

void run(MovesVesk& m, const std::vector<Case>& cases) {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  for (const Case& c : cases) {
    if (!matches(*fm, c)) continue;
    for (const Step& s : c.steps)
      if (!perform(m, *fm, s)) return;
    // Ending here matters because the steps may have changed flags: a later case, such as a
    // catch-all with no conditions, would otherwise run as well.
    return;
  }
}

void registerRules(MovesVeskBuilder& b, const std::vector<Rule>& rules) {
  for (const Rule& r : rules) {
    const std::vector<Case>* cases = &r.cases;
    b.op(r.name, [cases](MovesVesk& m) { run(m, *cases); });
  }
}

}  // namespace vesk::room
