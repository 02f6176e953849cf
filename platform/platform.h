// Everything the runtime may ask of the device, one narrow interface per kind.
#pragma once
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/system.h"

namespace vesk::platform {

// Switches of the device that tests turn (the substitute ad networks failing).
struct DeviceSwitches {
  bool adsFailing = false;
};

struct Platform {
  Graphics* graphics = nullptr;
  Audio* audio = nullptr;
  System* system = nullptr;
  SettingsStore* store = nullptr;
  Input* input = nullptr;
  LogSink* log = nullptr;
  DeviceSwitches* switches = nullptr;
};

}  // namespace vesk::platform
