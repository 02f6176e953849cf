/*
 * Makes ItemIconVesk known to the registry together with its rule fields.
 */
#include "inventory/item_icon_vesk.h"

namespace vesk {

void registerItemIconVesk(TypeRegistry& reg) {
  auto b = reg.add<ItemIconVesk>("ItemIconVesk");
  registerRuleFields(b, "ItemIconVesk", false);
}

}  // namespace vesk
