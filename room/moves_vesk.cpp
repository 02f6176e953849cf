#include "room/moves_vesk.h"

#include "core/saved_records.h"
#include "room/view_table.h"

namespace vesk {

bool MovesVesk::showView(int n) {
  GameObject* p = PanelRooms.get();
  if (!p) return false;
  p->localPosition = views::viewPosition(n);
  return true;
}

bool MovesVesk::showCloseup(int k) {
  GameObject* p = PanelItems.get();
  if (!p) return false;
  p->localPosition = views::closeupPosition(k);
  return true;
}

bool MovesVesk::showCloseup(int item, int picture) {
  int k = views::closeupIndex(item, picture);
  return k >= 0 && showCloseup(k);
}

bool MovesVesk::hideFrame(int item) {
  if (item < 1 || item > 10) return false;
  GameObject* w = Waku[item - 1].get();
  if (!w) return false;
  w->SetActive(false);
  return true;
}

void MovesVesk::MizuPlay() {
  if (AudioSource* s = MIZU1.get()) s->Play();
}

void MovesVesk::MizuStop() {
  if (AudioSource* s = MIZU1.get()) s->Stop();
}

void MovesVesk::Save() { saveGameFlags(); }

void registerViewOps(MovesVeskBuilder& b) {
  for (int n = 1; n <= views::kViewCount; ++n) b.op(views::viewName(n), [n](MovesVesk& m) { m.showView(n); });
  for (int k = 0; k < views::kCloseupCount; ++k) b.op(views::closeupName(k), [k](MovesVesk& m) { m.showCloseup(k); });
}

void registerMovesVesk(TypeRegistry& reg) {
  auto b = reg.add<MovesVesk>("MovesVesk");
  b.field("PanelRooms", &MovesVesk::PanelRooms)
      .field("PanelItems", &MovesVesk::PanelItems)
      .field("MIZU1", &MovesVesk::MIZU1)
      .op("MizuPlay", &MovesVesk::MizuPlay)
      .op("MizuStop", &MovesVesk::MizuStop)
      .op("Save", &MovesVesk::Save);
  for (size_t i = 0; i < 10; ++i) b.fieldElement("Waku" + std::to_string(i + 1), &MovesVesk::Waku, i);
  registerViewOps(b);
  registerMovementOps(b);
  registerItemOps(b);
}

}  // namespace vesk
