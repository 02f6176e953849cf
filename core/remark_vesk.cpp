#include "core/remark_vesk.h"

#include "core/flag_stores.h"
#include "core/language.h"
#include "engine/world.h"

namespace vesk {


void RemarkVesk::Start() {
  if (GameObject* b = Box.get()) {
    if (auto* img = b->GetComponent<Image>()) boxAlpha_ = img->color.a;
    b->SetActive(false);
  }
  if (Text* t = Line.get()) lineAlpha_ = t->color.a;
}

bool RemarkVesk::show(const std::string& key) {
  const rules::Remark* r = rules::book().remark(key);
  Text* label = Line.get();
  if (!r || !label) return false;
  auto* system = world().platform().system;
  label->setText(system ? r->in(language::textKey(language::shippedOf(system->language()))) : r->text[0]);
  if (GameObject* b = Box.get()) b->SetActive(true);
  shown_ = 0;
  setAlpha(1);  // a line replacing another is at once readable
  return true;
}

void RemarkVesk::Say(const std::string& key) { show(rules::anItemSelected() ? "nothing_happens" : key); }

void RemarkVesk::Tell(const std::string& key) { show(key); }

void RemarkVesk::setAlpha(float a) {
  if (GameObject* b = Box.get())
    if (auto* img = b->GetComponent<Image>()) img->color.a = boxAlpha_ * a;
  if (Text* t = Line.get()) t->color.a = lineAlpha_ * a;
}

void RemarkVesk::Update() {
  if (shown_ < 0) return;
  shown_ += world().deltaTime();
  float out = shown_ - kHold;
  if (out >= kFadeOut) {
    shown_ = -1;
    setAlpha(1);
    if (GameObject* b = Box.get()) b->SetActive(false);
    return;
  }
  setAlpha(out > 0 ? 1 - out / kFadeOut : 1);
}

void registerRemarkVesk(TypeRegistry& reg) {
  auto b = reg.add<RemarkVesk>("RemarkVesk");
  b.field("Box", &RemarkVesk::Box).field("Line", &RemarkVesk::Line).op("Say", &RemarkVesk::Say).op("Tell", &RemarkVesk::Tell);
  registerRuleFields(b, "RemarkVesk", false);
}

}  // namespace vesk
