// The icons of the bar follow the items' later forms: each frame the picture
// of an earlier form goes once the item has changed (the slot's own icon,
// drawn under it, then shows the later form). The pictures (Icon1_1 ...) and
// the operations ITEM1_1 ... come from content/flat/inventory.yaml.
#pragma once
#include "core/rule_component.h"

namespace vesk {

class ItemIconVesk : public RuleComponent {
 public:
  ItemIconVesk() : RuleComponent("ItemIconVesk") {}
  void Update() override { runGroup("every_frame"); }
};

void registerItemIconVesk(TypeRegistry& reg);

}  // namespace vesk
