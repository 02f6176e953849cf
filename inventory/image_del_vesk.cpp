/*
 * Registers the rule-driven scenery component together with its rule fields.
 */
#include "inventory/image_del_vesk.h"

namespace vesk {

void registerImageDelVesk(TypeRegistry& reg) {
  auto b = reg.add<ImageDelVesk>("ImageDelVesk");
  registerRuleFields(b, "ImageDelVesk", false);
}

}  // namespace vesk
