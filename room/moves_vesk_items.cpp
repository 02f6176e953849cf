#include "room/moves_vesk.h"

namespace vesk {
// Pickups, uses and endings: filled in with the flat's item operations.
void registerItemOps(MovesVeskBuilder&) {}
}  // namespace vesk
