// The hint window's list of topics: a topic is offered only once the player
// has found the thing it is about, so the list never tells how many puzzles
// there are or what they are. Each topic's button carries a condition, and
// every frame the offered topics are laid out in reading order in the list's
// grid, with no gaps.
//
// A topic also has a second condition, for "done" (its lock open, its item
// found or used). A done topic stays offered, but it moves below the open
// ones, its button and title are drawn faded and its check mark (the
// button's child "Done") shows, so a player sees at a glance what is left;
// the title ("Label") then keeps to the left of the mark.
//
// A condition is one or more alternatives separated by "|"; an alternative
// holds when each of its words does:
//   kettle_in_hand     a game flag set (by its name in content/flat/flags.yaml)
//   !kettle_in_hand    that flag clear
//   STAGE043           the player has looked at room view 43
//   always             always
// "STAGE043 | STAGE044 | uv_torch.held" is offered once either view has been
// on screen or the torch is in the bar.
//
// The component also keeps the record of looked-at views: each frame the view
// on the room panel is marked seen in the flag store (veskFlagManager's
// seenViews, saved and restored with the flags).
#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class veskFlagManager;

struct TopicCondition {
  struct Alternative {
    std::vector<int> set, clear, seen;
    bool always = false;
  };
  std::vector<Alternative> any;
  bool holds(const veskFlagManager& store) const;
};

// Parses a condition; false with *err naming the bad word.
bool parseTopicCondition(const std::string& text, TopicCondition& out, std::string* err);

template <>
struct FieldTraits<TopicCondition> : TextFieldTraits<TopicCondition, parseTopicCondition> {};

// The room view on the panel at `x` (its local x), or 0 when it rests on none.
int viewAtPanelX(float x);

class HintTopicsVesk : public Component {
 public:
  Ref<GameObject> PanelRooms;             // whose view is marked seen
  std::vector<Ref<GameObject>> Topics;    // the topic buttons, in the order they are offered
  std::vector<TopicCondition> ShownWhen;  // one per topic, same order
  std::vector<TopicCondition> SolvedWhen; // one per topic, same order; a topic without one is never done
  Ref<GameObject> List;                   // the grid of topic buttons
  std::vector<Ref<GameObject>> Steps;     // each topic's page of hints, same order
  int Columns = 2;
  float ColumnStep = 450;  // from one column's left edge to the next
  float RowStep = 126;

  void Start() override;
  void Update() override;

  // How many topics are offered now.
  int offered() const { return offered_; }
  // Whether topic i (in the order of Topics) is marked done now.
  bool done(size_t i) const { return i < done_.size() && done_[i]; }

  // Called as the window opens: it opens on the list of topics, whatever
  // page was left open, so the player sees what is left and picks the topic
  // of the moment. A topic opened again shows the hints it had shown.
  void reopen();

  // How faded a done topic's button and title are drawn (their alpha).
  static constexpr float kDoneButtonAlpha = 0.55f;
  static constexpr float kDoneTitleAlpha = 0.5f;

 private:
  void markSeen();
  void apply();
  void mark(GameObject* topic, bool done);
  int offered_ = 0;
  std::vector<bool> done_;
};

void registerHintTopicsVesk(TypeRegistry& reg);

}  // namespace vesk
