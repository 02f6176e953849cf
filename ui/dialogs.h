// Two small confirmation dialogs that switch on and off screen instantly:
// the quit dialog that the Android back key brings up, and the
// return-to-title dialog. No goes back to where the scene parked the dialog.
#pragma once

#include "core/parking.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

// After a save that did not reach the disk, the first Yes of either dialog
// shows its `Unsaved` note instead of leaving; the next Yes leaves.
class Daiarogu : public Component {
 public:
  Ref<GameObject> End1;     // the quit dialog
  Ref<GameObject> Unsaved;  // "your last save did not work", hidden until then

  void Awake() override { parking_.note(End1.get()); }
  // The back key (Escape) on Android brings the dialog up on the frame it goes down.
  void Update() override;
  void PushYes();
  void PushNo();

 private:
  bool warned_ = false;
  Parking parking_;
};

class TitleDaiarogu : public Component {
 public:
  Ref<GameObject> Title1;   // the return-to-title dialog
  Ref<GameObject> Unsaved;  // as the quit dialog's

  void Awake() override { parking_.note(Title1.get()); }
  void Start() override {}
  void TitleBotton();
  // Leaves for the title without saving.
  void PushYesBot();
  void PushNoBot();

 private:
  bool warned_ = false;
  Parking parking_;
};

void registerDialogs(TypeRegistry& reg);

}  // namespace vesk
