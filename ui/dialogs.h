// Two small confirmation dialogs that switch on and off screen instantly:
// the quit dialog that the Android back key brings up, and the
// return-to-title dialog.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class Daiarogu : public Component {
 public:
  Ref<GameObject> End1;  // the quit dialog

  // The back key (Escape) on Android brings the dialog up on the frame it goes down.
  void Update() override;
  void PushYes();
  void PushNo();
};

class TitleDaiarogu : public Component {
 public:
  Ref<GameObject> Title1;  // the return-to-title dialog

  void Start() override {}
  void TitleBotton();
  // Leaves for the title without saving.
  void PushYesBot();
  void PushNoBot();
};

void registerDialogs(TypeRegistry& reg);

}  // namespace vesk
