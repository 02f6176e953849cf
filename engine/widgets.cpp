/*
 * Registers the widget types by calling each widget's own registration function on one registry.
 */
#include "engine/widgets.h"

namespace vesk {

void registerWidgetTypes(TypeRegistry& reg) {
  registerGraphicTypes(reg);
  registerImageType(reg);
  registerTextType(reg);
  registerButtonType(reg);
  registerSliderType(reg);
  registerDropdownTypes(reg);
  registerAudioSourceType(reg);
}

}  // namespace vesk
