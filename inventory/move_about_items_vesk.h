// The close-ups of the items: OpenItem1 ... OpenItem10 show the close-up of
// the selected item in the form it has reached, and one operation per
// close-up (ITEM1_1 ... ITEM10_12) shows exactly that picture.
#pragma once
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class MoveAboutItemsVesk : public Component {
 public:
  Ref<GameObject> PanelItems;  // the close-up panel

  // OpenItem1 ... OpenItem10: the first matching row of the item's table wins;
  // no row, no change. Never a sound, never a change of the selection.
  void openItem(int slot);
  // ITEM1_1 ... ITEM10_12: close-up `k` (0..40) on screen.
  void showCloseup(int k);
};

void registerMoveAboutItemsVesk(TypeRegistry& reg);

}  // namespace vesk
