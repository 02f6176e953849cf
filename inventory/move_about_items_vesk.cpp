#include "inventory/move_about_items_vesk.h"

#include <vector>

#include "core/flag_stores.h"
#include "core/flags.h"
#include "room/view_table.h"

namespace vesk {

namespace {

// One way to open a slot's close-up: the flags that must be set and those
// that must be clear, and the picture (item, picture number) it shows.
struct OpenRow {
  int slot;
  std::vector<int> set;
  std::vector<int> clear;
  int item;
  int picture;
};

// Tried from the top; the first row whose flags all hold shows its close-up.
// Item 4 shows one battery for either single piece, both once both are in.
const std::vector<OpenRow>& openRows() {
  using namespace flag;
  static const std::vector<OpenRow> rows = {
      {1, {selected(1), kItem1TakenFirstSpot}, {kItem1SecondForm}, 1, 1},
      {1, {selected(1), kItem1TakenFirstSpot, kItem1SecondForm}, {}, 1, 2},
      {2, {selected(2), kItem2Taken}, {}, 2, 1},
      {3, {selected(3), kItem3InHand}, {}, 3, 1},
      {4, {selected(4), kItem4FirstPiece}, {kItem4SecondPiece}, 4, 1},
      {4, {selected(4), kItem4SecondPiece}, {kItem4FirstPiece}, 4, 1},
      {4, {selected(4), kItem4FirstPiece, kItem4SecondPiece}, {}, 4, 2},
      {5, {selected(5), kItem5Taken}, {}, 5, 1},
      {6, {selected(6), kItem6Taken}, {}, 6, 1},
      {7, {selected(7), kItem7Taken}, {}, 7, 1},
      {8, {selected(8), kItem8TakenFirstSpot}, {kItem8SecondForm}, 8, 1},
      {8, {selected(8), kItem8TakenFirstSpot, kItem8SecondForm}, {}, 8, 2},
      {9, {selected(9), kItem9Taken}, {kItem6UsedOnItem9}, 9, 1},
      {9, {selected(9), kItem9Taken, kItem6UsedOnItem9}, {}, 9, 3},
      {10, {selected(10), kItem10Taken}, {}, 10, 1},
  };
  return rows;
}

bool holds(const veskFlagManager& fm, const OpenRow& row) {
  for (int f : row.set)
    if (!fm.flags[f]) return false;
  for (int f : row.clear)
    if (fm.flags[f]) return false;
  return true;
}

}  // namespace

void MoveAboutItemsVesk::openItem(int slot) {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  for (const OpenRow& row : openRows()) {
    if (row.slot != slot || !holds(*fm, row)) continue;
    showCloseup(views::closeupIndex(row.item, row.picture));
    return;
  }
}

void MoveAboutItemsVesk::showCloseup(int k) {
  if (k < 0 || k >= views::kCloseupCount) return;
  if (GameObject* panel = PanelItems.get()) panel->localPosition = views::closeupPosition(k);
}

void registerMoveAboutItemsVesk(TypeRegistry& reg) {
  auto b = reg.add<MoveAboutItemsVesk>("MoveAboutItemsVesk");
  b.field("PanelItems", &MoveAboutItemsVesk::PanelItems);
  for (int slot = 1; slot <= 10; ++slot)
    b.op("OpenItem" + std::to_string(slot), [slot](MoveAboutItemsVesk& m) { m.openItem(slot); });
  for (int k = 0; k < views::kCloseupCount; ++k)
    b.op(views::closeupName(k), [k](MoveAboutItemsVesk& m) { m.showCloseup(k); });
}

}  // namespace vesk
