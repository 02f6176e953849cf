/*
 * Registers a component type for every rule-book type that has a timeline. Each gets its own
 * class, CutsceneOf<I>, matched to the book's types by position.
 */
#include "puzzles/cutscenes.h"

#include <utility>

namespace vesk {

std::vector<const rules::TypeRules*> cutsceneTypes() {
  std::vector<const rules::TypeRules*> out;
  for (const rules::TypeRules& t : rules::book().types())
    if (!t.timeline.empty()) out.push_back(&t);
  return out;
}

namespace {

template <int I>
void registerOne(TypeRegistry& reg, const std::vector<const rules::TypeRules*>& types) {
  // With three timelines, slots 3 to 7 stop here, before types[I] could read past the end.
  if (I >= static_cast<int>(types.size())) return;
  auto b = reg.add<CutsceneOf<I>>(types[I]->type);
  registerRuleFields(b, types[I]->type, true);
}

template <int... I>
void registerAll(TypeRegistry& reg, std::integer_sequence<int, I...>) {
  auto types = cutsceneTypes();
  (registerOne<I>(reg, types), ...);
}

}  // namespace

void registerCutscenes(TypeRegistry& reg) { registerAll(reg, std::make_integer_sequence<int, kMaxCutscenes>{}); }

}  // namespace vesk
