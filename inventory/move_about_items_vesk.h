// The close-ups of the items: OpenItem1 ... OpenItem10 (content/flat/
// inventory.yaml) show the close-up of the selected item in the form it has
// reached, and one operation per close-up (ITEM1_1 ... ITEM10_12) shows
// exactly that picture.
#pragma once
#include "core/rule_component.h"
#include "engine/scene_object.h"

namespace vesk {

class MoveAboutItemsVesk : public RuleComponent {
 public:
  MoveAboutItemsVesk() : RuleComponent("MoveAboutItemsVesk") {}
  Ref<GameObject> PanelItems;  // the close-up panel

  // ITEM1_1 ... ITEM10_12: close-up `k` on screen; false without the panel.
  bool showCloseup(int k) override;
};

void registerMoveAboutItemsVesk(TypeRegistry& reg);

}  // namespace vesk
