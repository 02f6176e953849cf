// Registration of the text effects, the localised labels and the indicators.
#pragma once
#include "engine/registry.h"

namespace vesk {
void registerTextTypes(TypeRegistry& reg);
}  // namespace vesk
