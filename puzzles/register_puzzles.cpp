#include "engine/registry.h"
#include "puzzles/cutscenes.h"
#include "puzzles/dial_locks.h"

namespace vesk {
// Registers this folder's component types under their names.
void registerPuzzleTypes(TypeRegistry& reg) {
  registerDialRows(reg);
  registerCutscenes(reg);
}
}  // namespace vesk
