#include "engine/registry.h"
#include "flow/endings.h"
#include "flow/launch.h"
#include "flow/title.h"

namespace vesk {
// Registers this folder's component types under their names.
void registerFlowTypes(TypeRegistry& reg) {
  registerSplashMove(reg);
  registerMovesTitleVesk(reg);
  registerMoveEndVesk(reg);
}
}  // namespace vesk
