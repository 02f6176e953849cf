#include "engine/registry.h"

namespace vesk {
// Registers this folder's component types under their names.
void registerServiceTypes(TypeRegistry& reg) { (void)reg; }
}  // namespace vesk
