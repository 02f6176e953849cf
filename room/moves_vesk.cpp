#include "room/moves_vesk.h"

#include "core/fade_manager.h"
#include "core/saved_records.h"
#include "core/views.h"
#include "engine/world.h"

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

bool MovesVesk::stopWater() {
  AudioSource* water = MIZU1.get();
  if (!water) return false;
  water->Stop();
  return true;
}

bool MovesVesk::callLater(const std::string& op, float seconds) {
  Invoke(op, seconds);
  return true;
}

// A way out of the flat: the controller removes itself right after starting
// the fade, so no hotspot bound to it acts during the fade.
bool MovesVesk::leave(const std::string& scene, float seconds) {
  FadeManager* fade = FadeManager::Instance();
  if (!fade) return false;
  fade->LoadLevel(scene, seconds);
  world().Destroy(this);
  return true;
}

void MovesVesk::MizuPlay() {
  if (AudioSource* s = MIZU1.get()) s->Play();
}

void MovesVesk::MizuStop() {
  if (AudioSource* s = MIZU1.get()) s->Stop();
}

void MovesVesk::Save() { saveGameFlags(); }

void registerMovesVesk(TypeRegistry& reg) {
  auto b = reg.add<MovesVesk>("MovesVesk");
  b.field("PanelRooms", &MovesVesk::PanelRooms)
      .field("PanelItems", &MovesVesk::PanelItems)
      .field("MIZU1", &MovesVesk::MIZU1)
      .op("MizuPlay", &MovesVesk::MizuPlay)
      .op("MizuStop", &MovesVesk::MizuStop)
      .op("Save", &MovesVesk::Save);
  for (size_t i = 0; i < 10; ++i) b.fieldElement("Waku" + std::to_string(i + 1), &MovesVesk::Waku, i);
  for (int n = 1; n <= views::kViewCount; ++n) b.op(views::viewName(n), [n](MovesVesk& m) { m.showView(n); });
  for (int k = 0; k < views::closeupCount(); ++k)
    b.op(views::closeupName(k), [k](MovesVesk& m) { m.showCloseup(k); });
  // Pickups, uses, movements and endings: each looks its rule up once, here.
  if (const rules::TypeRules* t = rules::book().type("MovesVesk"))
    for (const rules::Rule& r : t->ops) b.op(r.name, [rule = &r](MovesVesk& m) { rules::run(m, *rule); });
}

}  // namespace vesk
