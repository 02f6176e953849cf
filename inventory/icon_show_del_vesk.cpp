/*
 * Switches the ten bar icons from the item flags on every frame, so a flag change needs no call of
 * its own to reach the bar.
 */
#include "inventory/icon_show_del_vesk.h"

#include "core/flag_stores.h"
#include "core/flags.h"

namespace vesk {

void IconShowDelVesk::iconSD(int slot) {
  if (slot < 1 || slot > 10) return;
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  bool inBar = fm->flags[flag::held(slot)] && !fm->flags[flag::usedUp(slot)];
  if (GameObject* icon = Item[slot - 1].get()) icon->SetActive(inBar);
}

void IconShowDelVesk::Update() {
  for (int slot = 1; slot <= 10; ++slot) iconSD(slot);
}

void registerIconShowDelVesk(TypeRegistry& reg) {
  auto b = reg.add<IconShowDelVesk>("IconShowDelVesk");
  // Names count from 1 and the array from 0: Item10 is element 9.
  for (size_t i = 0; i < 10; ++i) b.fieldElement("Item" + std::to_string(i + 1), &IconShowDelVesk::Item, i);
}

}  // namespace vesk
