// The one interpreter of the flat's rules: room operations, item bar
// rules, dial locks and cut-scenes all run their steps here, so a missing
// service ends every one of them the same way.
#include "core/audio_manager.h"
#include "core/flag_stores.h"
#include "core/remark_vesk.h"
#include "core/rules.h"
#include "engine/world.h"

namespace vesk::rules {

bool Stage::showView(int) { return false; }
bool Stage::showCloseup(int) { return false; }
bool Stage::hideFrame(int) { return false; }
bool Stage::stopWater() { return false; }
bool Stage::setShown(int, bool) { return false; }
bool Stage::callLater(const std::string&, float) { return false; }
bool Stage::leave(const std::string&, float) { return false; }
bool Stage::say(const std::string& key) {
  World* w = World::current();
  if (!w) return false;
  // The line switched on last is taken at once: looking for it walks every object of the flat.
  RemarkVesk* line = RemarkVesk::current();
  if (!line || &line->world() != w || !line->isActiveAndEnabled()) line = w->FindObjectOfType<RemarkVesk>();
  return line && line->show(key);
}

namespace {

// One step; false when it could not be done and the operation ends here.
bool performOne(Stage& stage, const Step& s) {
  switch (s.what) {
    case Do::SetFlag:
    case Do::ClearFlag: {
      veskFlagManager* fm = veskFlagManager::Instance();
      if (!fm || s.n < 0 || s.n >= static_cast<int>(fm->flags.size())) return false;
      fm->flags[s.n] = s.what == Do::SetFlag;
      return true;
    }
    case Do::Sound: {
      AudioManager* a = AudioManager::Instance();
      if (!a) return false;
      a->PlaySE(s.n);
      return true;
    }
    case Do::View:
      return stage.showView(s.n);
    case Do::Closeup:
      return s.n >= 0 && stage.showCloseup(s.n);
    case Do::HideFrame:
      return stage.hideFrame(s.n);
    case Do::StopWater:
      return stage.stopWater();
    case Do::Show:
    case Do::Hide:
      return stage.setShown(s.n, s.what == Do::Show);
    case Do::Call:
      return stage.callLater(s.name, s.seconds);
    case Do::Timeline: {
      const std::vector<Rule>* t = stage.timeline();
      if (!t) return false;
      for (const Rule& entry : *t)
        if (!stage.callLater(entry.name, entry.at)) return false;
      return true;
    }
    case Do::Say:
      return stage.say(!s.withItem.empty() && anItemSelected() ? s.withItem : s.name);
    case Do::Leave:
      stage.leave(s.name, s.seconds);
      return false;  // the component has gone: nothing after this step
  }
  return false;
}

bool holds(const veskFlagManager& fm, const Case& c) {
  for (const Cond& k : c.when)
    if (fm.flags[k.flag] != k.on) return false;  // the rest of this case is not read
  return true;
}

}  // namespace

bool anItemSelected() {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return false;
  for (const Item& i : book().items())
    if (int f = book().flag(i.name + ".selected"); f >= 0 && fm->flags[f]) return true;
  return false;
}

bool perform(Stage& stage, const std::vector<Step>& steps) {
  for (const Step& s : steps)
    if (!performOne(stage, s)) return false;
  return true;
}

void run(Stage& stage, const Rule& rule) {
  for (const Case& c : rule.cases) {
    if (!c.when.empty()) {
      // Conditions are read from the flag store; without it the operation does nothing.
      veskFlagManager* fm = veskFlagManager::Instance();
      if (!fm) return;
      if (!holds(*fm, c)) continue;
    }
    perform(stage, c.steps);
    return;
  }
}

}  // namespace vesk::rules
