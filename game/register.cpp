#include "game/register.h"

#include "engine/widgets.h"

namespace vesk {
void registerAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry& reg = TypeRegistry::global();
  registerWidgetTypes(reg);
}
}  // namespace vesk
