// The room scene's controller: it owns the room panel (the view on screen)
// and the item panel (the close-up over it), the item bar's selection
// frames and the water sound. Its operations are the hotspots' targets.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"

namespace vesk {

class MovesVesk : public Component {
 public:
  Ref<GameObject> PanelRooms;
  Ref<GameObject> PanelItems;
  std::array<Ref<GameObject>, 10> Waku;  // Waku1 ... Waku10, the selection frames
  Ref<AudioSource> MIZU1;

  // Views and close-ups (each also registered under its own name). Each
  // reports false when its panel is missing, so a longer operation stops there.
  bool showView(int n);
  bool showCloseup(int k);
  bool showCloseup(int item, int picture);

  void MizuPlay();
  void MizuStop();
  void Save();
  void Start() override {}

  // Hides selection frame `item` (1..10); false when that frame is missing.
  bool hideFrame(int item);
};

using MovesVeskBuilder = TypeBuilder<MovesVesk>;
// Each group of operations registers itself on the controller's type.
void registerViewOps(MovesVeskBuilder& b);
void registerMovementOps(MovesVeskBuilder& b);
void registerItemOps(MovesVeskBuilder& b);
void registerMovesVesk(TypeRegistry& reg);

}  // namespace vesk
