// The flat's dial locks and picture dials. A dial is a button whose picture
// shows its current digit; a tap advances it by one and wraps from the
// highest digit to 0. A lock's answer button checks the whole row (and the
// progress the box needs) and opens the box's view. A picture dial is a single
// dial without an answer.
//
// All ten share one behaviour (DialRow); what differs between them is one row
// of the table in dial_locks.cpp. Each is its own component type, so scenes
// and the runner address them by name (Veskbox1Answer.boxButton[0]).
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace vesk {

class GameObject;

// Sound effects of a dial row.
struct DialSounds {
  int turn = 3;   // a dial is tapped
  int right = 4;  // right answer: the box opens
  int wrong = 5;  // wrong digits, or the box is not ready yet
};

enum class DialRowId {
  Veskbox1Answer,
  Veskbox2Answer,
  Veskbox3Answer,
  Veskbox4Answer,
  Veskbox5Answer,
  Veskbox6Answer,
  Veskbox7Answer,
  Veskbox_suuji3,
  Veskbox_suuji5,
  Veskbox_suuji8,
};
constexpr int kDialRowCount = 10;

struct DialRowEntry {
  const char* name;          // the component type
  int dials;                 // buttons in the row (PushBotton1 ... PushBottonN)
  int values;                // each dial shows 0 .. values - 1
  std::vector<int> answer;   // first dial to last; empty for a picture dial
  std::vector<int> needs;    // game flags that must all be set for the box to open
  int openedView;            // the view a right answer shows; 0 for a picture dial
  DialSounds sounds{};
  bool isLock() const { return openedView > 0; }
};

const DialRowEntry& dialRowEntry(DialRowId id);

class DialRow : public Component {
 public:
  Ref<GameObject> PanelRooms;            // locks only: moved to show the opened box
  std::vector<Ref<GameObject>> boxButton;  // the dial buttons in dial order, each with its Image
  std::vector<Sprite> boxPicture;        // entry d: the picture of digit d

  const DialRowEntry& entry() const { return *entry_; }
  int digit(int dial) const;  // the dial's current digit (-1 for no such dial)

  // Dial k (1-based) is tapped: the turn sound, then the dial advances.
  void PushBotton(int k);
  // Locks: checks the row and opens the box or plays the wrong sound.
  void AnswerButton();
  void Start() override;

 protected:
  explicit DialRow(DialRowId id);

 private:
  void ChangeButtonNumberL(int buttonNo);
  void showOpenedView();

  const DialRowEntry* entry_;
  std::vector<std::int32_t> buttonNumber;
};

// One component type per row of the table.
template <DialRowId Id>
class DialRowOf final : public DialRow {
 public:
  DialRowOf() : DialRow(Id) {}
};

using Veskbox1Answer = DialRowOf<DialRowId::Veskbox1Answer>;
using Veskbox2Answer = DialRowOf<DialRowId::Veskbox2Answer>;
using Veskbox3Answer = DialRowOf<DialRowId::Veskbox3Answer>;
using Veskbox4Answer = DialRowOf<DialRowId::Veskbox4Answer>;
using Veskbox5Answer = DialRowOf<DialRowId::Veskbox5Answer>;
using Veskbox6Answer = DialRowOf<DialRowId::Veskbox6Answer>;
using Veskbox7Answer = DialRowOf<DialRowId::Veskbox7Answer>;
using Veskbox_suuji3 = DialRowOf<DialRowId::Veskbox_suuji3>;
using Veskbox_suuji5 = DialRowOf<DialRowId::Veskbox_suuji5>;
using Veskbox_suuji8 = DialRowOf<DialRowId::Veskbox_suuji8>;

void registerDialRows(TypeRegistry& reg);

}  // namespace vesk
