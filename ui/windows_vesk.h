// The room's overlay windows: story, how-to-play, menu, social links, hint,
// return-to-title and the no-network window, Ilse's letter, the save button with its
// message, and the makers' pages. A sliding window is parked off screen where
// the scene puts it, shown at (0, 0, 0), and closed back to its parking place.
#pragma once
#include <string>

#include "core/parking.h"
#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class MovesWindowVesk : public Component {
 public:
  Ref<GameObject> storywindow;
  Ref<GameObject> seikou;  // "saved"
  // "could not save": its children Locked, ReadOnly, DiskFull and Unusable
  // say why, MemoryOnly that progress lasts only until the game closes.
  Ref<GameObject> NotSaved;
  Ref<GameObject> Howto;
  Ref<GameObject> Menuwindow;
  Ref<GameObject> NetworkWindow;
  Ref<GameObject> SNSwindow;
  Ref<GameObject> HINTwindow;
  Ref<GameObject> TITLEBACKWINDOW;
  // Ilse's letter from the music box, opened large by a tap on it.
  Ref<GameObject> Letterwindow;

  // Notes where the scene parked each window.
  void Awake() override;
  // First play: the story and how-to-play windows come on screen at once.
  void Start() override;
  void Update() override;

  // Writes every game flag, then the swish and the "saved" message once the
  // save has reached the disk; otherwise the "could not save" message with
  // the reason, and the next save tries again.
  void Save();

  // One of the window operations (OpenHowtoplay ... TitleBackClose) by its place in the table.
  void moveWindow(int row);
  // One of the link operations (OnBBSgoto ... HintYoutube) by its place in the table.
  void openPage(int row);

 private:
  Parking parking_;
};

// The window operations' and the link operations' names, in table order.
int windowOpCount();
const char* windowOpName(int row);
int pageOpCount();
const char* pageOpName(int row);
// The address key of links.yaml that a link operation opens.
const char* pageKey(int row);

void registerMovesWindowVesk(TypeRegistry& reg);

}  // namespace vesk
