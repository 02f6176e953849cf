// The flat's dial locks and picture dials (content/flat/locks.yaml). A dial
// is a button whose picture shows its current digit; a tap advances it by one
// and wraps from the highest digit to 0. A lock's answer button checks the
// whole row (and the progress the box needs) and opens the box's view. A
// picture dial is a single dial without an answer; its picture can also show
// on the walls it is seen from (boxEcho).
//
// All share one behaviour (DialRow); what differs between them is their row
// of the data. Each is its own component type, so scenes and the runner
// address them by name (Veskbox1Answer.boxButton[0]).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/rules.h"
#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace vesk {

class GameObject;

class DialRow : public Component, public rules::Stage {
 public:
  Ref<GameObject> PanelRooms;              // locks only: moved to show the opened box
  std::vector<Ref<GameObject>> boxButton;  // the dial buttons in dial order, each with its Image
  std::vector<Sprite> boxPicture;          // entry d: the picture of digit d
  // Picture dials: images on other views that show the dial's picture too
  // (the weather station seen from across the hall turns with its dial).
  std::vector<Ref<GameObject>> boxEcho;

  const rules::DialRowRules& entry() const { return *entry_; }
  int digit(int dial) const;  // the dial's current digit (-1 for no such dial)

  // Dial k (1-based) is tapped: the turn sound, then the dial advances.
  void PushBotton(int k);
  // Locks: checks the row and opens the box, or plays the wrong sound and
  // shakes the dials.
  void AnswerButton();
  void Start() override;
  void Update() override;
  bool showView(int n) override;

  // A wrong answer shakes the row of dials from side to side for this long.
  static constexpr float kShakeSeconds = 0.45f, kShakeWidth = 18;
  bool shaking() const { return shakeLeft_ > 0; }

 protected:
  explicit DialRow(const rules::DialRowRules& entry);

 private:
  void ChangeButtonNumberL(int buttonNo);

  void shake();
  void placeDials(float dx);

  const rules::DialRowRules* entry_;
  std::vector<std::int32_t> buttonNumber;
  float shakeLeft_ = 0;
  std::vector<float> restX_;  // the dials' own places while they shake
};

// Room for this many rows; the content check reports a book with more.
constexpr int kMaxDialRows = 16;

// Row `I` of the data as a component type of its own.
template <int I>
class DialRowOf final : public DialRow {
 public:
  DialRowOf() : DialRow(rules::book().dialRows()[I]) {}
};

void registerDialRows(TypeRegistry& reg);

}  // namespace vesk
