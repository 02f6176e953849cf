#include "core/fade_manager.h"

#include <algorithm>

#include "core/game_observer.h"
#include "engine/scene_object.h"

namespace vesk {
namespace {
float lerp01(float a, float b, float r) { return a + (b - a) * std::clamp(r, 0.0f, 1.0f); }
// elapsed / interval; a zero-length half counts as already complete.
float progress(float elapsed, float interval) { return interval > 0 ? elapsed / interval : 1.0f; }
}  // namespace

void FadeManager::Awake() {
  if (Instance() != this) {
    world().Destroy(this);
    return;
  }
  world().DontDestroyOnLoad(gameObject());
  // 32 x 32, RGB without alpha: always drawn tinted black, so its pixels do not matter.
  blackTexture = Texture2D{32, 32, false, platform::kNoTexture};
}

void FadeManager::LoadLevel(const std::string& scene, float interval) { StartCoroutine(TransScene(scene, interval)); }

Sequence FadeManager::TransScene(std::string scene, float interval) {
  isFading = true;
  float time = 0;
  while (time <= interval) {
    fadeAlpha = lerp01(0, 1, progress(time, interval));
    time += world().deltaTime();
    co_await NextFrame{};
  }
  world().LoadScene(scene);
  time = 0;
  while (time <= interval) {
    fadeAlpha = lerp01(1, 0, progress(time, interval));
    time += world().deltaTime();
    co_await NextFrame{};
  }
  isFading = false;
}

void FadeManager::OnGUI(Gui& gui) {
  if (!isFading) return;
  gui.color = Color{0, 0, 0, fadeAlpha};
  gui.DrawTexture(RectF{0, 0, gui.screenWidth(), gui.screenHeight()}, blackTexture);
  if (GameObserver* o = gameObserver(world())) o->onOverlay(fadeAlpha);
}

void fadeTo(const std::string& scene, float interval) {
  if (FadeManager* f = FadeManager::Instance()) f->LoadLevel(scene, interval);
}

void registerFadeManager(TypeRegistry& reg) {
  reg.add<FadeManager>("FadeManager")
      .field("fadeAlpha", &FadeManager::fadeAlpha)
      .field("isFading", &FadeManager::isFading)
      .opStringFloat("LoadLevel", [](FadeManager& f, const std::string& s, float t) { f.LoadLevel(s, t); });
}

}  // namespace vesk
