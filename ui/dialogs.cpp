#include "ui/dialogs.h"

#include "core/fade_manager.h"
#include "engine/world.h"

namespace vesk {

namespace {
constexpr float kQuitParked = 4500;
constexpr float kTitleParked = 6500;
constexpr float kToTitleFade = 2.0f;

void place(World& w, const Ref<GameObject>& dialog, float x) {
  if (GameObject* d = dialog.get()) w.tweens().moveLocal(d, Vec3{x, 0, 0}, 0);
}
}  // namespace

void Daiarogu::Update() {
  World& w = world();
  if (!w.backKeyDown()) return;
  if (!w.platform().system || w.platform().system->kind() != platform::PlatformKind::Android) return;
  place(w, End1, 0);
}

void Daiarogu::PushYes() {
  if (auto* sys = world().platform().system) sys->requestQuit();
}

void Daiarogu::PushNo() { place(world(), End1, kQuitParked); }

void TitleDaiarogu::TitleBotton() { place(world(), Title1, 0); }
void TitleDaiarogu::PushYesBot() { fadeTo("vesktitle", kToTitleFade); }
void TitleDaiarogu::PushNoBot() { place(world(), Title1, kTitleParked); }

void registerDialogs(TypeRegistry& reg) {
  reg.add<Daiarogu>("Daiarogu")
      .field("End1", &Daiarogu::End1)
      .op("PushYes", &Daiarogu::PushYes)
      .op("PushNo", &Daiarogu::PushNo);
  reg.add<TitleDaiarogu>("TitleDaiarogu")
      .field("Title1", &TitleDaiarogu::Title1)
      .op("TitleBotton", &TitleDaiarogu::TitleBotton)
      .op("PushYesBot", &TitleDaiarogu::PushYesBot)
      .op("PushNoBot", &TitleDaiarogu::PushNoBot);
}

}  // namespace vesk
