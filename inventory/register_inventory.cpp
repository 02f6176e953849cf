/*
 * Gathers the inventory's separate register functions behind one call that fills the registry it
 * is given; a further component type of this kind needs its own line in the list to be registered
 * along with them.
 */
#include "engine/registry.h"
#include "inventory/icon_show_del_vesk.h"
#include "inventory/image_del_vesk.h"
#include "inventory/item_cue_vesk.h"
#include "inventory/item_icon_vesk.h"
#include "inventory/item_pack_vesk.h"
#include "inventory/item_waku_vesk.h"
#include "inventory/move_about_items_vesk.h"
#include "inventory/scenery_state_vesk.h"

namespace vesk {
// Registers this folder's component types under their names.
void registerInventoryTypes(TypeRegistry& reg) {
  registerItemWakuVesk(reg);
  registerMoveAboutItemsVesk(reg);
  registerItemIconVesk(reg);
  registerIconShowDelVesk(reg);
  registerImageDelVesk(reg);
  registerSceneryStateVesk(reg);
  registerItemCueVesk(reg);
  registerItemPackVesk(reg);
}
}  // namespace vesk
