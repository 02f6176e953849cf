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
//
// A hint may come in several cases, each a label of its own with a
// condition in the hint list's words (ui/hint_topics_vesk.h): of a shown
// hint, the first case whose condition holds now is the one on screen, so
// an answer can say what is still missing while its lock would refuse and
// give the code once it would open. The case is chosen anew every frame the
// topic is open and whenever it opens, so a topic left open while the player
// finds the missing thing reads right when it is opened again.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "ui/hint_topics_vesk.h"

namespace vesk {

class HintStepVesk : public Component {
 public:
  // The hint labels, nudge first, the answer last, the cases of one hint next
  // to each other; the first hint is shown when the topic is first opened.
  std::vector<Ref<GameObject>> Hints;
  // Which hint (0 for the first) each label is a case of, one per label; when
  // empty or of another length, each label is a hint of its own.
  std::vector<int> CaseOf;
  // When each label's case holds, one per label; a label without one always does.
  std::vector<TopicCondition> When;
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
  // How many hints the topic has (a hint with several cases counts once).
  int hints() const;
  // The button takes a tap now.
  bool ready() const { return rest_ <= 0; }

 private:
  int hintOf(size_t label) const;
  bool holds(size_t label) const;
  void choose(int shownHints);
  void layout();
  void look();
  float rest_ = 0;
  float fading_ = -1;  // seconds into the newest hint's fade; negative when none fades
};

void registerHintStepVesk(TypeRegistry& reg);

}  // namespace vesk
