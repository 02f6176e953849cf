#include "ui/hint_step_vesk.h"

#include <algorithm>

#include "core/flag_stores.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {

namespace {

Text* labelOf(GameObject* o) { return o ? o->GetComponent<Text>() : nullptr; }

}  // namespace

int HintStepVesk::hintOf(size_t label) const {
  return CaseOf.size() == Hints.size() ? CaseOf[label] : static_cast<int>(label);
}

bool HintStepVesk::holds(size_t label) const {
  if (label >= When.size()) return true;
  veskFlagManager* fm = veskFlagManager::Instance();
  return fm && When[label].holds(*fm);
}

int HintStepVesk::hints() const {
  int n = 0;
  for (size_t i = 0; i < Hints.size(); ++i) n = std::max(n, hintOf(i) + 1);
  return n;
}

int HintStepVesk::shown() const {
  // the hints are shown in order: the last one with a label on screen says how far
  int n = 0;
  for (size_t i = 0; i < Hints.size(); ++i)
    if (GameObject* o = Hints[i].get(); o && o->activeSelf()) n = std::max(n, hintOf(i) + 1);
  return n;
}

// Shows the first `shownHints` hints, each by the first of its cases that
// holds now (its last case when none does), and hides every other label. A
// case that takes over from another keeps how faded the other was.
void HintStepVesk::choose(int shownHints) {
  std::vector<bool> on(Hints.size(), false);
  for (int h = 0; h < shownHints; ++h) {
    int pick = -1, last = -1;
    for (size_t i = 0; i < Hints.size(); ++i) {
      if (hintOf(i) != h || !Hints[i].get()) continue;
      last = static_cast<int>(i);
      if (pick < 0 && holds(i)) pick = last;
    }
    if (pick < 0) pick = last;
    if (pick >= 0) on[pick] = true;
  }
  for (size_t i = 0; i < Hints.size(); ++i) {
    GameObject* o = Hints[i].get();
    if (!o || o->activeSelf() == on[i]) continue;
    if (on[i]) {
      float alpha = 1;
      for (size_t j = 0; j < Hints.size(); ++j)
        if (GameObject* was = Hints[j].get(); j != i && hintOf(j) == hintOf(i) && was && was->activeSelf())
          if (Text* t = labelOf(was)) alpha = t->color.a;
      if (Text* t = labelOf(o)) t->color.a = alpha;
    }
    o->SetActive(on[i]);
  }
}

void HintStepVesk::NextHint() {
  if (rest_ > 0) return;  // still resting from the last one: this tap is the second of a double tap
  int now = shown();
  if (now < hints()) {
    choose(now + 1);
    for (size_t i = 0; i < Hints.size(); ++i)
      if (GameObject* o = Hints[i].get(); o && o->activeSelf() && hintOf(i) == now)
        if (Text* t = labelOf(o)) t->color.a = 0;
    fading_ = 0;
    rest_ = Rest;
  }
  layout();
  look();
}

void HintStepVesk::OnEnable() {
  rest_ = std::max(rest_, OpenRest);
  choose(shown());
  layout();
  look();
}

void HintStepVesk::Update() {
  float dt = world().deltaTime();
  if (rest_ > 0) rest_ = std::max(0.0f, rest_ - dt);
  choose(shown());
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
  int total = hints();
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
      .field("CaseOf", &HintStepVesk::CaseOf)
      .field("When", &HintStepVesk::When)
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
