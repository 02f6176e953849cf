#include "engine/registry.h"
// Text effects, localised labels and indicators.
#include "ui/indicators.h"
#include "ui/text_effects.h"
// Windows, dialogs and music.
#include "ui/bgm_manager_vesk.h"
#include "ui/dialogs.h"
#include "ui/hint_step_vesk.h"
#include "ui/hint_topics_vesk.h"
#include "ui/tap_flash.h"
#include "ui/window_stack_vesk.h"
#include "ui/windows_vesk.h"

namespace vesk {
// Registers this folder's component types under their names.
void registerUiTypes(TypeRegistry& reg) {
  // Text effects, localised labels and indicators.
  registerTextTypes(reg);
  registerIndicatorTypes(reg);
  // Windows, dialogs and music.
  registerMovesWindowVesk(reg);
  registerDialogs(reg);
  registerBgmManagerVesk(reg);
  registerHintTopicsVesk(reg);
  registerHintStepVesk(reg);
  registerTapFlash(reg);
  registerWindowStackVesk(reg);
}
}  // namespace vesk
