// The background music of a scene: on or off by the player's choice (flag
// 149, saved with the game), a volume slider for the music only, and the
// small music window that slides in and out.
#pragma once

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

  void Start() override;
  void BgmPlay();
  void BgmStop();
  void SetVolume(float vol);
  void click_slider();
  void OpenBgmWindow();
  void CloseBgmWindow();
};

void registerBgmManagerVesk(TypeRegistry& reg);

}  // namespace vesk
