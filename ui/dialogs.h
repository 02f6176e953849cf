// Two small confirmation dialogs that switch on and off screen instantly:
// the quit dialog that the Android back key brings up, and the
// return-to-title dialog.
#pragma once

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

  // The back key (Escape) on Android brings the dialog up on the frame it goes down.
  void Update() override;
  void PushYes();
  void PushNo();

 private:
  bool warned_ = false;
};

class TitleDaiarogu : public Component {
 public:
  Ref<GameObject> Title1;   // the return-to-title dialog
  Ref<GameObject> Unsaved;  // as the quit dialog's

  void Start() override {}
  void TitleBotton();
  // Leaves for the title without saving.
  void PushYesBot();
  void PushNoBot();

 private:
  bool warned_ = false;
};

void registerDialogs(TypeRegistry& reg);

}  // namespace vesk
