/*
 * Ties a scene's music source to the saved music-off flag, a volume slider and a sliding window.
 * Start copies the source's volume to the slider, then plays or stops the music by the flag. The
 * play and stop operations change both the source and the flag, and MusicSwitchLook reads only the
 * flag, so the two classes never call each other. Volume goes straight to the source and touches
 * no flag.
 */
#include "ui/bgm_manager_vesk.h"

#include "core/audio_manager.h"
#include "core/flag_stores.h"
#include "core/flags.h"
#include "engine/world.h"

namespace vesk {

namespace {
constexpr int kWindowSound = 8;
constexpr float kSlide = 0.8f;
}  // namespace

void BgmManagerVesk::Start() {
  AudioSource* music = AudioSource_BGM.get();
  if (!music) return;
  Slider* slider = slider3.get();
  if (!slider) return;
  // The slider shows the volume the scene gave the music (the volume is never saved).
  slider->setValue(music->volume());
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  if (fm->flags[flag::kMusicOff])
    music->Stop();
  else
    music->Play();
}

// The flag changes only after a music source has been found, so a scene without one leaves the
// player's saved choice alone.
void BgmManagerVesk::BgmPlay() {
  AudioSource* music = AudioSource_BGM.get();
  if (!music) return;
  music->Play();
  setFlag(flag::kMusicOff, false);
}

void BgmManagerVesk::BgmStop() {
  AudioSource* music = AudioSource_BGM.get();
  if (!music) return;
  music->Stop();
  setFlag(flag::kMusicOff, true);
}

void BgmManagerVesk::SetVolume(float vol) {
  if (AudioSource* music = AudioSource_BGM.get()) music->setVolume(vol);
}

void BgmManagerVesk::click_slider() {
  AudioSource* music = AudioSource_BGM.get();
  if (!music) return;
  Slider* slider = slider3.get();
  if (!slider) return;
  music->setVolume(slider->value());
}

// The window slides to the local origin. Without an audio manager it neither sounds nor moves.
void BgmManagerVesk::OpenBgmWindow() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->PlaySE(kWindowSound);
  if (GameObject* win = BgmWindow.get()) world().tweens().moveLocal(win, Vec3{0, 0, 0}, kSlide);
}

void BgmManagerVesk::CloseBgmWindow() {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->PlaySE(kWindowSound);
  // The target is the place that Awake noted, so nothing may move the window before Awake has run.
  if (GameObject* win = BgmWindow.get()) world().tweens().moveLocal(win, parking_.place(win), kSlide);
}

void MusicSwitchLook::Update() {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  // One flag drives both pictures in opposite senses, so they cannot both be switched on here:
  // with the flag set, OnChosen is hidden and OffChosen shown.
  bool off = fm->flags[flag::kMusicOff];
  if (GameObject* on = OnChosen.get()) on->SetActive(!off);
  if (GameObject* o = OffChosen.get()) o->SetActive(off);
}

void registerBgmManagerVesk(TypeRegistry& reg) {
  reg.add<MusicSwitchLook>("MusicSwitchLook")
      .field("OnChosen", &MusicSwitchLook::OnChosen)
      .field("OffChosen", &MusicSwitchLook::OffChosen);
  reg.add<BgmManagerVesk>("BgmManagerVesk")
      .field("BgmWindow", &BgmManagerVesk::BgmWindow)
      .field("AudioSource_BGM", &BgmManagerVesk::AudioSource_BGM)
      .field("slider3", &BgmManagerVesk::slider3)
      .op("BgmPlay", &BgmManagerVesk::BgmPlay)
      .op("BgmStop", &BgmManagerVesk::BgmStop)
      .op("SetVolume", &BgmManagerVesk::SetVolume)
      .op("click_slider", &BgmManagerVesk::click_slider)
      .op("OpenBgmWindow", &BgmManagerVesk::OpenBgmWindow)
      .op("CloseBgmWindow", &BgmManagerVesk::CloseBgmWindow);
}

}  // namespace vesk
