// The three cut-scenes of the flat. Each starts from a hotspot bound to its
// Anime1: when the game state allows it, the cut-scene writes its flags at
// once, turns the room panel to its first view and plays its sounds; its later
// steps mo1, mo2 ... are delayed calls by name, all counted from the tap. They
// die with the component, so leaving the room cancels what has not run yet.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace vesk {

class GameObject;

// What the three have in common: the room panel and the small steps.
// An empty reference ends the step it is needed in (what ran stays done).
class CutsceneBase : public Component {
 public:
  Ref<GameObject> PanelRooms;

 protected:
  bool showView(int n);
  static bool setShown(Ref<GameObject>& obj, bool shown);
};

// The kettle's hot water poured into the basin: steam fogs the mirror.
class VeskAmime1 : public CutsceneBase {
 public:
  Ref<GameObject> PANEL1;  // hidden at 1 s
  Ref<GameObject> PANEL2;  // hidden at 3 s
  Ref<GameObject> YUGE;    // shown at 1 s
  Ref<GameObject> WAKU3;   // selection frame of slot 3, hidden at the start

  void Anime1();
  void mo1();
  void mo2();
  void mo3();
  void STAGE024() { showView(24); }
  void STAGE025() { showView(25); }
};

// The capsule dropped into the hot water unfolds.
class VeskAmime2 : public CutsceneBase {
 public:
  Ref<GameObject> PANEL1;  // hidden at 2 s
  Ref<GameObject> PANEL2;  // hidden at 4 s
  Ref<GameObject> YUGE2;   // hidden at 4 s
  Ref<GameObject> Waku8;   // selection frame of slot 8, hidden at the start

  void Anime1();
  void mo1();
  void mo2();
  void mo3();
  void STAGE026() { showView(26); }
  void STAGE027() { showView(27); }
};

// The boards across the roof ladder fall away one by one.
class VeskAmime3 : public CutsceneBase {
 public:
  Ref<GameObject> PANEL1;  // hidden at 2 s
  Ref<GameObject> PANEL2;  // hidden at 4 s
  Ref<GameObject> PANEL3;  // hidden at 6 s

  void Anime1();
  void mo1();
  void mo2();
  void mo3();
  void mo4();
  void STAGE098() { showView(98); }
  void STAGE095() { showView(95); }
};

void registerCutscenes(TypeRegistry& reg);

}  // namespace vesk
