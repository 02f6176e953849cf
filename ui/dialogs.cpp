/*
 * Runs the quit and return-to-title dialogs, which share the same helpers for moving, warning and
 * parking. Opening moves a dialog into view, Yes passes through warnFirst before it leaves, and No
 * parks the dialog and rearms the warning.
 */
#include "ui/dialogs.h"

#include "core/fade_manager.h"
#include "core/saved_records.h"
#include "engine/world.h"

namespace vesk {

namespace {
constexpr float kToTitleFade = 2.0f;

void place(World& w, const Ref<GameObject>& dialog, Vec3 at) {
  if (GameObject* d = dialog.get()) w.tweens().moveLocal(d, at, 0);
}

// True when this Yes shows the note about the failed save instead of leaving (once for each time the dialog opens).
bool warnFirst(const Ref<GameObject>& note, bool& warned) {
  // After a failed save the first Yes shows the note, sets warned and returns true, so the caller
  // stops; the second finds warned set, gets false and leaves. A missing note also gives false, so
  // Yes is never blocked by a message nobody can see.
  if (warned || !progressUnsaved()) return false;
  GameObject* n = note.get();
  if (!n) return false;
  n->SetActive(true);
  warned = true;
  return true;
}

void park(World& w, const Ref<GameObject>& dialog, const Parking& parking, const Ref<GameObject>& note, bool& warned) {
  place(w, dialog, parking.place(dialog.get()));
  if (GameObject* n = note.get()) n->SetActive(false);
  // Clearing this lets the next opening warn again while progress is still unsaved.
  warned = false;
}
}  // namespace

void Daiarogu::Update() {
  World& w = world();
  if (!w.backKeyDown()) return;
  // A missing system service counts as not Android, so the key does nothing then.
  if (!w.platform().system || w.platform().system->kind() != platform::PlatformKind::Android) return;
  place(w, End1, Vec3{});
}

void Daiarogu::PushYes() {
  if (warnFirst(Unsaved, warned_)) return;
  if (auto* sys = world().platform().system) sys->requestQuit();
}

void Daiarogu::PushNo() { park(world(), End1, parking_, Unsaved, warned_); }

void TitleDaiarogu::TitleBotton() { place(world(), Title1, Vec3{}); }
void TitleDaiarogu::PushYesBot() {
  if (warnFirst(Unsaved, warned_)) return;
  fadeTo("vesktitle", kToTitleFade);
}
void TitleDaiarogu::PushNoBot() { park(world(), Title1, parking_, Unsaved, warned_); }

void registerDialogs(TypeRegistry& reg) {
  reg.add<Daiarogu>("Daiarogu")
      .field("End1", &Daiarogu::End1)
      .field("Unsaved", &Daiarogu::Unsaved)
      .op("PushYes", &Daiarogu::PushYes)
      .op("PushNo", &Daiarogu::PushNo);
  reg.add<TitleDaiarogu>("TitleDaiarogu")
      .field("Title1", &TitleDaiarogu::Title1)
      .field("Unsaved", &TitleDaiarogu::Unsaved)
      .op("TitleBotton", &TitleDaiarogu::TitleBotton)
      .op("PushYesBot", &TitleDaiarogu::PushYesBot)
      .op("PushNoBot", &TitleDaiarogu::PushNoBot);
}

}  // namespace vesk
