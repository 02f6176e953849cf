// The title screen: new game, continue, the privacy policy, and the
// no-network window while the device is offline.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class MovesTitleVesk : public Component {
 public:
  Ref<GameObject> NetworkWindow;

  void Start() override;
  void Update() override;
  // New game: every flag cleared, into the room.
  void NewScene();
  // Continue: every flag cleared, then the last save restored, into the room.
  void LoadScene();
  void PrivacyPolicyPUSH();

 private:
  // Fades to the room and clears the flags; false when a service is missing.
  bool leaveForRoom();
  void Load();
};

// The continue button's look: with nothing saved yet it wears `NoSave` (a
// pale veil), so it does not look like a second new game. It still acts as
// ever: a continue with nothing saved starts with every flag clear.
class ContinueLookVesk : public Component {
 public:
  Ref<GameObject> NoSave;
  void Start() override;
};

void registerMovesTitleVesk(TypeRegistry& reg);

}  // namespace vesk
