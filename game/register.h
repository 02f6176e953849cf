// Registers every component type of the runtime and the game under its name.
#pragma once

namespace vesk {
void registerAllTypes();
}
