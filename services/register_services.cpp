#include "engine/registry.h"

namespace vesk {
// Ads and the consent screen.
void registerAdTypes(TypeRegistry& reg);
void registerGdprTypes(TypeRegistry& reg);

// Registers this folder's component types under their names.
void registerServiceTypes(TypeRegistry& reg) {
  // Ads and the consent screen.
  registerAdTypes(reg);
  registerGdprTypes(reg);
}
}  // namespace vesk
