/*
 * Adds the component types of the widgets, the core, the room and the other folders to the one
 * global registry.
 */
#include "game/register.h"

#include "core/audio_manager.h"
#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "core/remark_vesk.h"
#include "engine/widgets.h"
#include "room/moves_vesk.h"

namespace vesk {
// Declared by hand: the parameters must match the definitions, or the program does not link.
void registerFlowTypes(TypeRegistry& reg);
void registerInventoryTypes(TypeRegistry& reg);
void registerPuzzleTypes(TypeRegistry& reg);
void registerUiTypes(TypeRegistry& reg);
void registerServiceTypes(TypeRegistry& reg);

void registerAllTypes() {
  static bool done = false;
  // Later calls stop here, so the types are added once.
  if (done) return;
  done = true;
  TypeRegistry& reg = TypeRegistry::global();
  registerWidgetTypes(reg);
  registerFlagStores(reg);
  registerAudioManager(reg);
  registerFadeManager(reg);
  registerMovesVesk(reg);
  registerRemarkVesk(reg);
  registerFlowTypes(reg);
  registerInventoryTypes(reg);
  registerPuzzleTypes(reg);
  registerUiTypes(reg);
  registerServiceTypes(reg);
}
}  // namespace vesk
