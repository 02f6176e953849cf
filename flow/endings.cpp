#include "flow/endings.h"

#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "core/flags.h"
#include "core/links.h"
#include "core/network_watch.h"

namespace vesk {

namespace {
constexpr float kToTitleFade = 3.0f;
}  // namespace

void MoveEndVesk::Start() {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  AudioSource* music = EndBGM.get();
  if (!music) return;
  // The player's music choice is read once; the ending does not follow later changes.
  if (fm->flags[flag::kMusicOff])
    music->Stop();
  else
    music->Play();
}

void MoveEndVesk::Update() { followNetwork(NetworkWindow.get()); }

void MoveEndVesk::OnFollow() { links::openLink("short_message"); }
void MoveEndVesk::OnReview() { links::openLink("store_page"); }
void MoveEndVesk::GamesApp() { links::openLink("developer_page"); }

// Stays in the scene: a second tap during the fade starts a second transition.
void MoveEndVesk::OnTitle() { fadeTo("vesktitle", kToTitleFade); }

void registerMoveEndVesk(TypeRegistry& reg) {
  reg.add<MoveEndVesk>("MoveEndVesk")
      .field("NetworkWindow", &MoveEndVesk::NetworkWindow)
      .field("EndBGM", &MoveEndVesk::EndBGM)
      .op("OnFollow", &MoveEndVesk::OnFollow)
      .op("OnReview", &MoveEndVesk::OnReview)
      .op("GamesApp", &MoveEndVesk::GamesApp)
      .op("OnTitle", &MoveEndVesk::OnTitle);
}

}  // namespace vesk
