// One topic of the hint window: its hints, from a nudge to the answer, shown
// one at a time. The hints stand one under the other, each as tall as its
// text, with a small gap between them; the topic's buttons stay at the foot
// of the window.
//
// "Next hint" shows one more hint per tap. After each, the button rests for a
// moment (drawn faded) before it takes another tap, so a double tap cannot run
// on to the answer; when the next hint is the answer the button says so
// ("Show the answer"), and once all are shown it goes. The new hint fades in.
// It also rests a moment when the topic opens, since the tap that opened it
// (on the list's lowest row) may come twice, and the button lies under it.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class HintStepVesk : public Component {
 public:
  std::vector<Ref<GameObject>> Hints;  // the hint labels, nudge first, the answer last; the first is shown
  Ref<GameObject> Next;                // the "Next hint" button
  Ref<GameObject> NextLabel;           // its label while a nudge is next
  Ref<GameObject> AnswerLabel;         // its label while the answer is next
  float Top = 110;                     // where the first hint starts (in the topic's rectangle)
  float Gap = 34;                      // between two hints
  float Rest = 0.8f;                   // seconds the button rests after a hint
  float OpenRest = 0.5f;               // and after the topic opens (its button may lie under the tapped topic)
  float FadeIn = 0.3f;                 // seconds a new hint takes to appear

  void NextHint();
  void OnEnable() override;
  void Update() override;

  // How many hints are shown now.
  int shown() const;
  // The button takes a tap now.
  bool ready() const { return rest_ <= 0; }

 private:
  void layout();
  void look();
  float rest_ = 0;
  float fading_ = -1;  // seconds into the newest hint's fade; negative when none fades
};

void registerHintStepVesk(TypeRegistry& reg);

}  // namespace vesk
