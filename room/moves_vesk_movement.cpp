#include "room/moves_vesk.h"

namespace vesk {
// Movement between views: filled in with the flat's movement operations.
void registerMovementOps(MovesVeskBuilder&) {}
}  // namespace vesk
