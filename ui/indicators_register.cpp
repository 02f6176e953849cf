/*
 * Registers the indicator components under their type names, with the fields that can be reached
 * by name.
 */
#include "engine/widgets.h"
#include "engine/world.h"
#include "ui/indicators.h"

namespace vesk {

void registerIndicatorTypes(TypeRegistry& reg) {
  // Start overwrites nextTime with the current time, so of the two timing fields only interval
  // keeps a value set earlier.
  reg.add<NowNetwork>("NowNetwork")
      .field("den1", &NowNetwork::den1)
      .field("nextTime", &NowNetwork::nextTime)
      .field("interval", &NowNetwork::interval);
  reg.add<Tenmetsu>("Tenmetsu")
      .field("BAT1", &Tenmetsu::BAT1)
      .field("nextTime", &Tenmetsu::nextTime)
      .field("interval", &Tenmetsu::interval);
  // Start resets both fields, to 0 and 80, whatever they held before.
  reg.add<load_icon>("load_icon")
      .field("rotateAngle", &load_icon::rotateAngle)
      .field("rotateSpeed", &load_icon::rotateSpeed);
  // Start replaces loadingImg by a lookup, but leaves `time` alone, so a starting value counts
  // toward Del_time.
  reg.add<nowload>("nowload")
      .field("loadingImg", &nowload::loadingImg)
      .field("Del_time", &nowload::Del_time)
      .field("time", &nowload::time);
  // No Start resets this type, so the bar begins from the registered currentPercent.
  reg.add<ProgressBar>("ProgressBar")
      .field("loadingBar", &ProgressBar::loadingBar)
      .field("textPercent", &ProgressBar::textPercent)
      .field("isOn", &ProgressBar::isOn)
      .field("restart", &ProgressBar::restart)
      .field("currentPercent", &ProgressBar::currentPercent)
      .field("speed", &ProgressBar::speed)
      .field("enableSpecified", &ProgressBar::enableSpecified)
      .field("enableLoop", &ProgressBar::enableLoop)
      .field("specifiedValue", &ProgressBar::specifiedValue);
  reg.add<FillImageScript>("FillImageScript").field("image", &FillImageScript::image);
  reg.add<UIElementInFront>("UIElementInFront");
  reg.add<DropdownLabelHelper>("DropdownLabelHelper")
      .field("mainText", &DropdownLabelHelper::mainText)
      .field("highlightedText", &DropdownLabelHelper::highlightedText);
}

}  // namespace vesk
