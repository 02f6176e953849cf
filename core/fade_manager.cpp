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

// Transitions may overlap (a tap on the title while it still brightens from
// the last one): each runs on and loads its own scene, and the overlay shows
// the darkest of them and stays until the last one ends, so the screen never
// jumps to light in the middle of a change of scene.
void FadeManager::setShade(long long transition, float alpha) {
  shades_[transition] = alpha;
  showDarkest();
}

void FadeManager::endShade(long long transition) {
  shades_.erase(transition);
  isFading = !shades_.empty();
  if (isFading) showDarkest();
}

void FadeManager::showDarkest() {
  fadeAlpha = 0;
  for (const auto& [id, a] : shades_) fadeAlpha = std::max(fadeAlpha, a);
}

Sequence FadeManager::TransScene(std::string scene, float interval) {
  const long long mine = ++transitions_;
  isFading = true;
  float time = 0;
  while (time <= interval) {
    setShade(mine, lerp01(0, 1, progress(time, interval)));
    time += world().deltaTime();
    co_await NextFrame{};
  }
  world().LoadScene(scene);
  time = 0;
  while (time <= interval) {
    setShade(mine, lerp01(1, 0, progress(time, interval)));
    time += world().deltaTime();
    co_await NextFrame{};
  }
  endShade(mine);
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
