// The item bar's selection: a tap on slot k selects item k (its frame shows),
// a second tap drops the selection again; at most one slot is selected. The
// same component closes the close-up panel and drops the selection with it.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class ItemWakuVesk : public Component {
 public:
  std::array<Ref<GameObject>, 10> Waku;  // Waku1 ... Waku10, the selection frames of the slots
  Ref<GameObject> PanelItems;            // the close-up panel

  // ITEM01waku ... ITEM10waku: the tap on slot `slot` (1..10).
  void tapSlot(int slot);
  // The close button of every close-up.
  void ITEM_CLOSE();
  // A room scene always begins with nothing selected, also after a continue.
  void Start() override;

  // ITEM01wakuON ... ITEM10wakuON: slot `slot` becomes the only selection.
  void wakuON(int slot);
  // ITEM01wakuOFF ... ITEM10wakuOFF: slot `slot` is no longer selected.
  void wakuOFF(int slot);
};

// "ITEM01waku" for slot 1, "ITEM10waku" for slot 10.
std::string slotTapName(int slot);

void registerItemWakuVesk(TypeRegistry& reg);

}  // namespace vesk
