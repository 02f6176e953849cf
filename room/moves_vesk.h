// The room scene's controller: it owns the room panel (the view on screen)
// and the item panel (the close-up over it), the item bar's selection
// frames and the water sound. Its operations are the hotspots' targets:
// the views and close-ups by name, and every pickup, use, movement and
// ending of content/flat/rules.yaml.
#pragma once
#include <array>
#include <vector>

#include "core/rules.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"

namespace vesk {

class MovesVesk : public Component, public rules::Stage {
 public:
  Ref<GameObject> PanelRooms;
  Ref<GameObject> PanelItems;
  std::array<Ref<GameObject>, 10> Waku;  // Waku1 ... Waku10, the selection frames
  Ref<AudioSource> MIZU1;

  // Views and close-ups (each also registered under its own name). Each
  // reports false when its panel is missing, so a longer operation stops there.
  bool showView(int n) override;
  bool showCloseup(int k) override;
  bool showCloseup(int item, int picture);
  // Hides selection frame `item` (1..10); false when that frame is missing.
  bool hideFrame(int item) override;
  bool stopWater() override;
  bool callLater(const std::string& op, float seconds) override;
  bool leave(const std::string& scene, float seconds) override;

  void MizuPlay();
  void MizuStop();
  void Save();
  void Start() override;

 private:
  // The pictures of every view a hotspot of view n may lead to are read and
  // decoded in the background while the player looks at view n, so turning
  // never waits for a picture.
  void prefetchAround(int n);
  std::vector<std::vector<platform::TextureId>> neighbourPictures_;  // by view, built on first use
};

void registerMovesVesk(TypeRegistry& reg);

}  // namespace vesk
