#include "engine/registry.h"
// Windows, dialogs and music.
#include "ui/bgm_manager_vesk.h"
#include "ui/dialogs.h"
#include "ui/windows_vesk.h"

namespace vesk {
// Registers this folder's component types under their names.
void registerUiTypes(TypeRegistry& reg) {
  // Windows, dialogs and music.
  registerMovesWindowVesk(reg);
  registerDialogs(reg);
  registerBgmManagerVesk(reg);
}
}  // namespace vesk
