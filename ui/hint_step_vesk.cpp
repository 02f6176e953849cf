#include "ui/hint_step_vesk.h"

#include <algorithm>

#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {

namespace {

Text* labelOf(GameObject* o) { return o ? o->GetComponent<Text>() : nullptr; }

}  // namespace

int HintStepVesk::shown() const {
  int n = 0;
  for (const auto& h : Hints)
    if (GameObject* o = h.get(); o && o->activeSelf()) ++n;
  return n;
}

void HintStepVesk::NextHint() {
  if (rest_ > 0) return;  // still resting from the last one: this tap is the second of a double tap
  for (auto& h : Hints) {
    GameObject* o = h.get();
    if (!o || o->activeSelf()) continue;
    o->SetActive(true);
    if (Text* t = labelOf(o)) t->color.a = 0;
    fading_ = 0;
    rest_ = Rest;
    break;
  }
  layout();
  look();
}

void HintStepVesk::OnEnable() {
  rest_ = std::max(rest_, OpenRest);
  layout();
  look();
}

void HintStepVesk::Update() {
  float dt = world().deltaTime();
  if (rest_ > 0) rest_ = std::max(0.0f, rest_ - dt);
  if (fading_ >= 0) {
    fading_ += dt;
    float a = FadeIn > 0 ? std::min(1.0f, fading_ / FadeIn) : 1.0f;
    // the newest hint is the last one shown
    for (auto it = Hints.rbegin(); it != Hints.rend(); ++it) {
      GameObject* o = it->get();
      if (!o || !o->activeSelf()) continue;
      if (Text* t = labelOf(o)) t->color.a = a;
      break;
    }
    if (a >= 1) fading_ = -1;
  }
  layout();
  look();
}

void HintStepVesk::layout() {
  float y = Top;
  for (auto& h : Hints) {
    GameObject* o = h.get();
    if (!o || !o->activeSelf()) continue;
    Text* t = labelOf(o);
    float height = t ? std::max(t->textHeight(), static_cast<float>(t->fontSize())) : o->rect.size.y;
    o->localPosition.y = y;
    o->rect.size.y = height;
    y += height + Gap;
  }
}

void HintStepVesk::look() {
  GameObject* next = Next.get();
  if (!next) return;
  int total = 0;
  for (auto& h : Hints)
    if (h.get()) ++total;
  int now = shown();
  next->SetActive(now < total);
  // faded while it rests, and it takes no tap then
  float a = rest_ > 0 ? 0.45f : 1.0f;
  if (auto* img = next->GetComponent<Image>()) img->color.a = a;
  if (auto* b = next->GetComponent<Button>()) b->interactable_ = rest_ <= 0;
  bool answerNext = now == total - 1;
  if (GameObject* l = NextLabel.get()) l->SetActive(!answerNext);
  if (GameObject* l = AnswerLabel.get()) l->SetActive(answerNext);
  for (GameObject* l : {NextLabel.get(), AnswerLabel.get()})
    if (Text* t = labelOf(l)) t->color.a = a;
}

void registerHintStepVesk(TypeRegistry& reg) {
  reg.add<HintStepVesk>("HintStepVesk")
      .field("Hints", &HintStepVesk::Hints)
      .field("Next", &HintStepVesk::Next)
      .field("NextLabel", &HintStepVesk::NextLabel)
      .field("AnswerLabel", &HintStepVesk::AnswerLabel)
      .field("Top", &HintStepVesk::Top)
      .field("Gap", &HintStepVesk::Gap)
      .field("Rest", &HintStepVesk::Rest)
      .field("OpenRest", &HintStepVesk::OpenRest)
      .field("FadeIn", &HintStepVesk::FadeIn)
      .op("NextHint", &HintStepVesk::NextHint);
}

}  // namespace vesk
