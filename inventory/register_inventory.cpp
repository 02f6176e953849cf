#include "engine/registry.h"

namespace vesk {
// Registers this folder's component types under their names.
void registerInventoryTypes(TypeRegistry& reg) { (void)reg; }
}  // namespace vesk
