// The flat's furniture in every state it can be in: a picture of the taken,
// opened or moved thing is laid over a view or close-up and shown exactly
// while its flags say so. The rules are scene data (one condition per
// object), written every frame in both directions, so a continued game shows
// the right state from its first frame.
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

// "magnifier_taken !balcony_door_unlocked": the first flag set, the second clear
// (flags by name, or by number). Every listed flag must match.
struct FlagCondition {
  std::vector<int> set;
  std::vector<int> clear;
  bool holds(const bool* flags) const;
};

// Parses a condition; false with *err naming the bad word.
bool parseFlagCondition(const std::string& text, FlagCondition& out, std::string* err);

template <>
struct FieldTraits<FlagCondition> : TextFieldTraits<FlagCondition, parseFlagCondition> {};

class SceneryStateVesk : public Component {
 public:
  std::vector<Ref<GameObject>> Objects;
  std::vector<FlagCondition> ShownWhile;  // one per object, same order

  void Start() override;
  void Update() override;

 private:
  void apply();
};

void registerSceneryStateVesk(TypeRegistry& reg);

}  // namespace vesk
