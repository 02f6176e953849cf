// The flat's cut-scenes (content/flat/cutscenes.yaml): every component type
// of the data with a timeline. Each starts from a hotspot bound to its
// Anime1: when the game state allows it, the cut-scene writes its flags at
// once, turns the room panel to its first view and plays its sounds; its
// later steps mo1, mo2 ... are delayed calls by name, all counted from the
// tap. They die with the component, so leaving the room cancels what has
// not run yet. An empty reference ends the step it is needed in.
#pragma once
#include "core/rule_component.h"

namespace vesk {

// Room for this many cut-scenes; the content check reports a book with more.
constexpr int kMaxCutscenes = 8;

// The component types of the flat's cut-scenes, in the data's order.
std::vector<const rules::TypeRules*> cutsceneTypes();

template <int I>
class CutsceneOf final : public RuleComponent {
 public:
  CutsceneOf() : RuleComponent(cutsceneTypes()[I]->type) {}
};

void registerCutscenes(TypeRegistry& reg);

}  // namespace vesk
