/*
 * Shows a close-up by moving the one panel to the position that belongs to its number, and
 * registers an operation for each close-up; a number outside the list or a missing panel moves
 * nothing.
 */
#include "inventory/move_about_items_vesk.h"

#include "core/views.h"

namespace vesk {

bool MoveAboutItemsVesk::showCloseup(int k) {
  if (k < 0 || k >= views::closeupCount()) return false;
  GameObject* panel = PanelItems.get();
  if (!panel) return false;
  panel->localPosition = views::closeupPosition(k);
  return true;
}

void registerMoveAboutItemsVesk(TypeRegistry& reg) {
  auto b = reg.add<MoveAboutItemsVesk>("MoveAboutItemsVesk");
  b.field("PanelItems", &MoveAboutItemsVesk::PanelItems);
  registerRuleFields(b, "MoveAboutItemsVesk", false);
  for (int k = 0; k < views::closeupCount(); ++k)
    b.op(views::closeupName(k), [k](MoveAboutItemsVesk& m) { m.showCloseup(k); });
}

}  // namespace vesk
