// A component whose behaviour is its type's rules in content/flat: each of
// its operations runs one rule, its timeline entries are operations too, and
// the scene objects its rules show and hide are fields named by the data.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class RuleComponent : public Component, public rules::Stage {
 public:
  static constexpr size_t kMaxObjects = 8;
  std::array<Ref<GameObject>, kMaxObjects> objects;  // in the order the data lists them
  Ref<GameObject> PanelRooms;                        // for types whose rules show views

  bool showView(int n) override;
  bool setShown(int object, bool shown) override;
  bool callLater(const std::string& op, float seconds) override;
  const std::vector<rules::Rule>* timeline() const override;

  // Runs every operation of `group`, in the data's order.
  void runGroup(std::string_view group);
  const rules::TypeRules* rules() const { return rules_; }

 protected:
  explicit RuleComponent(std::string_view type);

 private:
  const rules::TypeRules* rules_;
  std::vector<const rules::Rule*> groupOps_;
  std::string group_;
};

// Registers the objects and operations the data gives `type`. With
// `withViews`, also the PanelRooms field its view steps move.
template <class T>
void registerRuleFields(TypeBuilder<T>& b, std::string_view type, bool withViews) {
  const rules::TypeRules* t = rules::book().type(type);
  if (!t) return;
  for (size_t i = 0; i < t->objects.size() && i < RuleComponent::kMaxObjects; ++i)
    b.fieldElement(t->objects[i], &RuleComponent::objects, i);
  if (withViews) b.field("PanelRooms", &RuleComponent::PanelRooms);
  for (const rules::Rule& r : t->ops) b.op(r.name, [rule = &r](T& c) { rules::run(c, *rule); });
  for (const rules::Rule& r : t->timeline) b.op(r.name, [rule = &r](T& c) { rules::run(c, *rule); });
}

}  // namespace vesk
