// The two ending scenes' controller: the ending music unless the player
// switched music off, the no-network window, the makers' pages and the way
// back to the title.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"

namespace vesk {

class MoveEndVesk : public Component {
 public:
  Ref<GameObject> NetworkWindow;
  Ref<AudioSource> EndBGM;

  void Start() override;
  void Update() override;
  void OnFollow();
  void OnReview();
  void GamesApp();
  void OnTitle();
};

void registerMoveEndVesk(TypeRegistry& reg);

}  // namespace vesk
