// The runtime's UI components: pictures, text labels, buttons, sliders,
// dropdowns, audio sources, and mesh effects on text. Each lives in its own
// file under engine/widgets/; this header gathers them for callers that use several.
#pragma once
#include "engine/registry.h"
#include "engine/widgets/audio_source.h"
#include "engine/widgets/binding.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"

namespace vesk {

// Every widget type, for scenes.
void registerWidgetTypes(TypeRegistry& reg);

}  // namespace vesk
