/*
 * Takes the player from the title into veskroom1, as a new game or a continue, and hands the
 * offline window to the network watch every frame. Both ways go through leaveForRoom, which starts
 * the fade and clears the flags; a continue then loads the save on top. A second small component
 * veils the continue button while nothing is saved.
 */
#include "flow/title.h"

#include "core/audio_manager.h"
#include "core/language.h"
#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "core/links.h"
#include "core/saved_records.h"
#include "core/network_watch.h"

namespace vesk {

namespace {
constexpr float kToRoomFade = 2.0f;
constexpr int kStartSound = 2;
}  // namespace

void MovesTitleVesk::Start() {
  if (GameObject* win = NetworkWindow.get()) win->SetActive(false);
}

void MovesTitleVesk::Update() { followNetwork(NetworkWindow.get()); }

bool MovesTitleVesk::leaveForRoom() {
  FadeManager* fade = FadeManager::Instance();
  if (!fade) return false;
  fade->LoadLevel("veskroom1", kToRoomFade);
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return false;
  fm->ResetFlags();
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return false;
  audio->PlaySE(kStartSound);
  return true;
}

void MovesTitleVesk::NewScene() {
  if (!leaveForRoom()) return;
  // Gone for the rest of the fade: a second tap starts no second transition.
  world().Destroy(this);
}

void MovesTitleVesk::LoadScene() {
  if (!leaveForRoom()) return;
  // Only after leaveForRoom: loaded earlier, the restored flags would be cleared again.
  Load();
  world().Destroy(this);
}

void MovesTitleVesk::Load() { loadGameFlags(); }

void MovesTitleVesk::PrivacyPolicyPUSH() {
  World& w = world();
  if (!w.platform().system) return;
  // Every language that isJapanese turns down gets the English page.
  bool japanese = language::isJapanese(w.platform().system->language());
  links::openLink(japanese ? "privacy_policy_ja" : "privacy_policy_en");
}

void ContinueLookVesk::Start() {
  // Looked up once, when the component starts; a later save does not lift the veil by itself.
  if (GameObject* veil = NoSave.get()) veil->SetActive(!savedProgressExists());
}

void registerMovesTitleVesk(TypeRegistry& reg) {
  reg.add<ContinueLookVesk>("ContinueLookVesk").field("NoSave", &ContinueLookVesk::NoSave);
  reg.add<MovesTitleVesk>("MovesTitleVesk")
      .field("NetworkWindow", &MovesTitleVesk::NetworkWindow)
      .op("NewScene", &MovesTitleVesk::NewScene)
      .op("LoadScene", &MovesTitleVesk::LoadScene)
      .op("PrivacyPolicyPUSH", &MovesTitleVesk::PrivacyPolicyPUSH);
}

}  // namespace vesk
