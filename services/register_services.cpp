#include "engine/registry.h"

namespace vesk {
// Ads and the consent screen.
void registerAdTypes(TypeRegistry& reg);
void registerGdprTypes(TypeRegistry& reg);
void registerVideoAdAnswer(TypeRegistry& reg);

// Screenshot sharing and link buttons.
void registerShareTypes(TypeRegistry& reg);
void registerLinkNotice(TypeRegistry& reg);

// Registers this folder's component types under their names.
void registerServiceTypes(TypeRegistry& reg) {
  // Ads and the consent screen.
  registerAdTypes(reg);
  registerGdprTypes(reg);
  registerVideoAdAnswer(reg);
  // Screenshot sharing and link buttons.
  registerShareTypes(reg);
  registerLinkNotice(reg);
}
}  // namespace vesk
