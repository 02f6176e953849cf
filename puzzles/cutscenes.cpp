#include "puzzles/cutscenes.h"

#include "core/audio_manager.h"
#include "core/flag_stores.h"
#include "core/flags.h"
#include "engine/scene_object.h"
#include "room/view_table.h"

namespace vesk {

bool CutsceneBase::showView(int n) {
  GameObject* p = PanelRooms.get();
  if (!p) return false;
  p->localPosition = views::viewPosition(n);
  return true;
}

bool CutsceneBase::setShown(Ref<GameObject>& obj, bool shown) {
  GameObject* o = obj.get();
  if (!o) return false;
  o->SetActive(shown);
  return true;
}

// ---------------------------------------------------------------- 1: steam

void VeskAmime1::Anime1() {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  auto& f = fm->flags;
  // Item 3 in hand, filled at the tap and heated at its second spot.
  if (!(f[flag::selected(3)] && f[flag::kItem3InHand] && f[flag::kItem3Filled] && f[flag::kItem3LeftAtSecondSpot]))
    return;
  f[flag::kCutscene1Started] = true;
  f[flag::usedUp(3)] = true;
  f[flag::selected(3)] = false;
  if (!setShown(WAKU3, false)) return;
  if (!showView(24)) return;
  playSE(14);
  Invoke("mo1", 1);
  Invoke("mo2", 3);
  Invoke("mo3", 4);
}

void VeskAmime1::mo1() {
  if (!setShown(PANEL1, false)) return;
  setShown(YUGE, true);
}

void VeskAmime1::mo2() {
  if (!setShown(PANEL2, false)) return;
  playSE(1);
}

void VeskAmime1::mo3() { showView(25); }

// ---------------------------------------------------------------- 2: the capsule

void VeskAmime2::Anime1() {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  auto& f = fm->flags;
  if (!(f[flag::selected(8)] && f[flag::kItem8TakenFirstSpot] && !f[flag::kItem8UsedAtSpot])) return;
  f[flag::kItem8UsedAtSpot] = true;
  f[flag::usedUp(8)] = true;
  f[flag::selected(8)] = false;
  if (!setShown(Waku8, false)) return;
  if (!showView(26)) return;
  playSE(1);
  Invoke("mo1", 2);
  Invoke("mo2", 4);
  Invoke("mo3", 5);
}

void VeskAmime2::mo1() { setShown(PANEL1, false); }

void VeskAmime2::mo2() {
  if (!setShown(PANEL2, false)) return;
  setShown(YUGE2, false);
}

void VeskAmime2::mo3() { showView(27); }

// ---------------------------------------------------------------- 3: the boards

void VeskAmime3::Anime1() {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  if (fm->flags[flag::kCutscene3Started]) return;
  fm->flags[flag::kCutscene3Started] = true;
  if (!showView(98)) return;
  playSE(7);
  playSE(31);  // heard together with 7
  Invoke("mo1", 2);
  Invoke("mo2", 4);
  Invoke("mo3", 6);
  Invoke("mo4", 7.5f);
}

void VeskAmime3::mo1() { setShown(PANEL1, false); }
void VeskAmime3::mo2() { setShown(PANEL2, false); }
void VeskAmime3::mo3() { setShown(PANEL3, false); }
void VeskAmime3::mo4() { showView(95); }

// ---------------------------------------------------------------- registration

void registerCutscenes(TypeRegistry& reg) {
  reg.add<VeskAmime1>("VeskAmime1")
      .field("PanelRooms", &VeskAmime1::PanelRooms)
      .field("PANEL1", &VeskAmime1::PANEL1)
      .field("PANEL2", &VeskAmime1::PANEL2)
      .field("YUGE", &VeskAmime1::YUGE)
      .field("WAKU3", &VeskAmime1::WAKU3)
      .op("Anime1", &VeskAmime1::Anime1)
      .op("mo1", &VeskAmime1::mo1)
      .op("mo2", &VeskAmime1::mo2)
      .op("mo3", &VeskAmime1::mo3)
      .op("STAGE024", &VeskAmime1::STAGE024)
      .op("STAGE025", &VeskAmime1::STAGE025);
  reg.add<VeskAmime2>("VeskAmime2")
      .field("PanelRooms", &VeskAmime2::PanelRooms)
      .field("PANEL1", &VeskAmime2::PANEL1)
      .field("PANEL2", &VeskAmime2::PANEL2)
      .field("YUGE2", &VeskAmime2::YUGE2)
      .field("Waku8", &VeskAmime2::Waku8)
      .op("Anime1", &VeskAmime2::Anime1)
      .op("mo1", &VeskAmime2::mo1)
      .op("mo2", &VeskAmime2::mo2)
      .op("mo3", &VeskAmime2::mo3)
      .op("STAGE026", &VeskAmime2::STAGE026)
      .op("STAGE027", &VeskAmime2::STAGE027);
  reg.add<VeskAmime3>("VeskAmime3")
      .field("PanelRooms", &VeskAmime3::PanelRooms)
      .field("PANEL1", &VeskAmime3::PANEL1)
      .field("PANEL2", &VeskAmime3::PANEL2)
      .field("PANEL3", &VeskAmime3::PANEL3)
      .op("Anime1", &VeskAmime3::Anime1)
      .op("mo1", &VeskAmime3::mo1)
      .op("mo2", &VeskAmime3::mo2)
      .op("mo3", &VeskAmime3::mo3)
      .op("mo4", &VeskAmime3::mo4)
      .op("STAGE098", &VeskAmime3::STAGE098)
      .op("STAGE095", &VeskAmime3::STAGE095);
}

}  // namespace vesk
