#include "flow/launch.h"

#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "core/flags.h"
#include "core/saved_records.h"

namespace vesk {

namespace {
constexpr float kLaunchWait = 2.0f;
}  // namespace

void splashMove::Start() {
  // Where the launch goes depends on the consent store: without it there is nowhere to go.
  if (!GdManager::Instance()) return;
  loadConsentFlags();
  Invoke("Go1", kLaunchWait);
}

void splashMove::Go1() {
  GdManager* gd = GdManager::Instance();
  if (!gd) return;
  // The launch switches without a visible fade (interval 0: two frames).
  fadeTo(gd->flags[consent::kAnswered] ? "vesktitle" : "gdpr", 0);
}

void registerSplashMove(TypeRegistry& reg) { reg.add<splashMove>("splashMove").op("Go1", &splashMove::Go1); }

}  // namespace vesk
