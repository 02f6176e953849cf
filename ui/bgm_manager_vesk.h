// The background music of a scene: on or off by the player's choice (flag
// 149, saved with the game), a volume slider for the music only, and the
// small music window that slides in and out.
#pragma once

#include "core/parking.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"

namespace vesk {

class BgmManagerVesk : public Component {
 public:
  Ref<GameObject> BgmWindow;
  Ref<AudioSource> AudioSource_BGM;
  Ref<Slider> slider3;

  void Awake() override { parking_.note(BgmWindow.get()); }
  void Start() override;
  void BgmPlay();
  void BgmStop();
  void SetVolume(float vol);
  void click_slider();
  void OpenBgmWindow();
  // Back to where the scene parked the window.
  void CloseBgmWindow();

 private:
  Parking parking_;
};

// Shows which way the music is switched, on the music window's two buttons:
// `OnChosen` (the On button's chosen look) while the music plays, `OffChosen`
// while it is off, recomputed every frame from flag 149 like every picture
// that follows the state.
class MusicSwitchLook : public Component {
 public:
  Ref<GameObject> OnChosen;
  Ref<GameObject> OffChosen;

  void Update() override;
};

void registerBgmManagerVesk(TypeRegistry& reg);

}  // namespace vesk
