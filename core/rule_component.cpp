/*
 * Carries out the rules' steps on a component's own scene objects, with the rules looked up once
 * by type name and left null when the book has none. showView and setShown return false when the
 * object they need is absent, which ends the operation.
 */
#include "core/rule_component.h"

#include "core/views.h"
#include "engine/scene_object.h"

namespace vesk {

RuleComponent::RuleComponent(std::string_view type) : rules_(rules::book().type(type)) {}

bool RuleComponent::showView(int n) {
  GameObject* p = PanelRooms.get();
  if (!p) return false;
  p->localPosition = views::viewPosition(n);
  return true;
}

bool RuleComponent::setShown(int object, bool shown) {
  if (object < 0 || object >= static_cast<int>(kMaxObjects)) return false;
  GameObject* o = objects[object].get();
  if (!o) return false;
  o->SetActive(shown);
  return true;
}

bool RuleComponent::callLater(const std::string& op, float seconds) {
  Invoke(op, seconds);
  return true;
}

const std::vector<rules::Rule>* RuleComponent::timeline() const {
  return rules_ && !rules_->timeline.empty() ? &rules_->timeline : nullptr;
}

void RuleComponent::runGroup(std::string_view group) {
  if (!rules_) return;
  // The group's rules are gathered again only when another group is asked for.
  if (group_ != group) {
    group_ = group;
    groupOps_.clear();
    for (const rules::Rule& r : rules_->ops)
      if (r.group == group) groupOps_.push_back(&r);
  }
  for (const rules::Rule* r : groupOps_) rules::run(*this, *r);
}

}  // namespace vesk
