// The icons of the bar follow the items' later forms: each frame the picture
// of an earlier form goes once the item has changed (the slot's own icon,
// drawn under it, then shows the later form).
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class ItemIconVesk : public Component {
 public:
  // Icon1_1, Icon4_1, Icon8_1, Icon9_1: the earlier-form pictures of slots 1, 4, 8 and 9.
  std::array<Ref<GameObject>, 4> Icon;

  // ITEM1_1, ITEM4_1, ITEM8_1, ITEM9_1 (in this order): variant `v` (0..3).
  void followVariant(int v);
  void Update() override;
};

void registerItemIconVesk(TypeRegistry& reg);

}  // namespace vesk
