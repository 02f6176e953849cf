/*
 * Keeps the items' selected flags and the slots' frames in step. A tap goes through tapSlot, which
 * checks that the item is in the bar, plays the sound and hands over to wakuON or wakuOFF. Closing
 * the panel and starting a scene both clear the flags and hide the frames of the whole bar.
 */
#include "inventory/item_waku_vesk.h"

#include <cstdio>

#include "core/audio_manager.h"
#include "core/flag_stores.h"
#include "core/flags.h"
#include "core/views.h"

namespace vesk {

namespace {
constexpr int kSlots = 10;
constexpr int kSlotSound = 8;  // the soft swish of a slot or panel

bool validSlot(int slot) { return slot >= 1 && slot <= kSlots; }
}  // namespace

// The number is padded to two digits, so slot 3 gives ITEM03waku; for slots 1..10 the ten
// characters and the end mark fit the buffer.
std::string slotTapName(int slot) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "ITEM%02dwaku", slot);
  return buf;
}

void ItemWakuVesk::tapSlot(int slot) {
  if (!validSlot(slot)) return;
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  // Only an item that is in the bar (held, not used up) can be (de)selected;
  // a stale selection flag of a used-up item is left alone.
  if (!fm->flags[flag::held(slot)] || fm->flags[flag::usedUp(slot)]) return;
  bool wasSelected = fm->flags[flag::selected(slot)];
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->PlaySE(kSlotSound);
  if (wasSelected)
    wakuOFF(slot);
  else
    wakuON(slot);
}

void ItemWakuVesk::wakuON(int slot) {
  if (!validSlot(slot)) return;
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  // One pass sets the new flag and clears the other nine, which keeps the selection single. The
  // flags are complete before the first frame is touched.
  for (int i = 1; i <= kSlots; ++i) fm->flags[flag::selected(i)] = (i == slot);
  for (int i = 1; i <= kSlots; ++i) {
    GameObject* frame = Waku[i - 1].get();
    if (!frame) return;
    frame->SetActive(i == slot);
  }
}

// Touches this slot alone; a selection on another slot stays.
void ItemWakuVesk::wakuOFF(int slot) {
  if (!validSlot(slot)) return;
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  fm->flags[flag::selected(slot)] = false;
  if (GameObject* frame = Waku[slot - 1].get()) frame->SetActive(false);
}

void ItemWakuVesk::ITEM_CLOSE() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->PlaySE(kSlotSound);
  GameObject* panel = PanelItems.get();
  if (!panel) return;
  // The panel is closed by moving it to its closed position; it is not deactivated.
  panel->localPosition = views::itemPanelClosed();
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  for (int i = 1; i <= kSlots; ++i) fm->flags[flag::selected(i)] = false;
  for (int i = 1; i <= kSlots; ++i) {
    GameObject* frame = Waku[i - 1].get();
    if (!frame) return;
    frame->SetActive(false);
  }
}

void ItemWakuVesk::Start() {
  for (int i = 1; i <= kSlots; ++i) {
    GameObject* frame = Waku[i - 1].get();
    if (!frame) return;
    frame->SetActive(false);
  }
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  for (int i = 1; i <= kSlots; ++i) fm->flags[flag::selected(i)] = false;
}

void registerItemWakuVesk(TypeRegistry& reg) {
  auto b = reg.add<ItemWakuVesk>("ItemWakuVesk");
  for (size_t i = 0; i < kSlots; ++i) b.fieldElement("Waku" + std::to_string(i + 1), &ItemWakuVesk::Waku, i);
  b.field("PanelItems", &ItemWakuVesk::PanelItems).op("ITEM_CLOSE", &ItemWakuVesk::ITEM_CLOSE);
  // The lambda copies slot, so each operation keeps its own number after the loop has moved on.
  for (int slot = 1; slot <= kSlots; ++slot) b.op(slotTapName(slot), [slot](ItemWakuVesk& w) { w.tapSlot(slot); });
}

}  // namespace vesk
