// Everything the runtime may ask of the device, one narrow interface per kind.
#pragma once
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "platform/system.h"

namespace vesk::platform {

struct Platform {
  Graphics* graphics = nullptr;
  Audio* audio = nullptr;
  System* system = nullptr;
  SettingsStore* store = nullptr;
  Input* input = nullptr;
  LogSink* log = nullptr;
};

}  // namespace vesk::platform
