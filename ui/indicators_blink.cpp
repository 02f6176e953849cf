/*
 * Blinks the two marks by toggling their images. Each component keeps its own due time, set to the
 * current time in Start, and hands it to blinkStep, which moves it on only after a real switch.
 */
#include "core/flag_stores.h"
#include "core/flags.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "ui/indicators.h"

namespace vesk {

const BlinkRule NowNetwork::kRule{"on1", true};
const BlinkRule Tenmetsu::kRule{"BATT", false};

bool blinkStep(const BlinkRule& rule, float& nextTime, float interval) {
  World* w = World::current();
  if (!w) return false;
  if (!(w->time() > nextTime)) return false;
  if (rule.onlyOffline && !flagIs(flag::kNoNetwork)) return false;
  // A mark that is missing, hidden or without a picture is looked for again next frame.
  GameObject* mark = w->Find(rule.objectName);
  if (!mark) return false;
  auto* img = mark->GetComponent<Image>();
  if (!img) return false;
  img->setEnabled(!img->enabled());
  // Adds to the due time, not the current time: due at 10 with interval 1, a mark first switched
  // at 13.5 catches up over successive frames.
  nextTime += interval;
  return true;
}

void NowNetwork::Start() { nextTime = static_cast<float>(world().time()); }
void NowNetwork::Update() { blinkStep(kRule, nextTime, interval); }

void Tenmetsu::Start() { nextTime = static_cast<float>(world().time()); }
void Tenmetsu::Update() { blinkStep(kRule, nextTime, interval); }

}  // namespace vesk
