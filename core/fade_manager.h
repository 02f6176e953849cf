// Every change of scene: darken to black over T seconds, load the scene,
// brighten again over T seconds. The black overlay is drawn on top of
// everything in the immediate-mode drawing pass.
#pragma once
#include <map>
#include <string>

#include "core/persistent_singleton.h"
#include "engine/gui.h"
#include "engine/sequence.h"

namespace vesk {

class FadeManager : public PersistentSingleton<FadeManager> {
 public:
  void Awake() override;
  void OnGUI(Gui& gui) override;
  // Starts a transition; its first step runs within this call.
  void LoadLevel(const std::string& scene, float interval);

  float fadeAlpha = 0;
  bool isFading = false;

 private:
  Sequence TransScene(std::string scene, float interval);
  void setShade(long long transition, float alpha);
  void endShade(long long transition);
  void showDarkest();  // the overlay at the darkest running transition
  Texture2D blackTexture;
  long long transitions_ = 0;
  std::map<long long, float> shades_;  // each running transition's own opacity
};

// Fades to `scene` through the single fade service (nothing if there is none).
void fadeTo(const std::string& scene, float interval);

void registerFadeManager(TypeRegistry& reg);

}  // namespace vesk
