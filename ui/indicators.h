// Small indicators and UI helpers: the blinking network and battery marks,
// the spinning loading icon, the loading image that goes away, the progress
// bar, the filling image, sending an object behind its siblings, and the
// dropdown label mirror.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace vesk {

class GameObject;
class Image;
class Text;

// One blinking mark: the image of the active object `objectName` switches on
// and off every `interval` seconds (at most once a frame), while `onlyOffline`
// is false or the device is offline.
struct BlinkRule {
  const char* objectName;
  bool onlyOffline;
};
// Switches the mark's image if it is due; returns whether it switched.
bool blinkStep(const BlinkRule& rule, float& nextTime, float interval);

// The network mark "on1", blinking while the device has no network.
class NowNetwork : public Component {
 public:
  static const BlinkRule kRule;
  Ref<GameObject> den1;  // kept for the scene; the mark is found by name
  float nextTime = 0;
  float interval = 1.0f;
  void Start() override;
  void Update() override;
};

// The battery mark "BATT", blinking all the time.
class Tenmetsu : public Component {
 public:
  static const BlinkRule kRule;
  Ref<GameObject> BAT1;  // kept for the scene; the mark is found by name
  float nextTime = 0;
  float interval = 1.0f;
  void Start() override;
  void Update() override;
};

// Turns its object about the screen's axis at `rotateSpeed` degrees a second.
class load_icon : public Component {
 public:
  float rotateAngle = 0;
  int rotateSpeed = 0;
  void Start() override;
  void Update() override;
};

// Hides the object "NowLoading" once `Del_time` seconds have passed.
class nowload : public Component {
 public:
  Ref<GameObject> loadingImg;
  float Del_time = 0;
  float time = 0;
  void Start() override;
  void Update() override;
};

class ProgressBar : public Component {
 public:
  Ref<GameObject> loadingBar;   // carries the fill image
  Ref<GameObject> textPercent;  // carries the percentage label
  bool isOn = false;
  bool restart = false;
  float currentPercent = 0;
  int speed = 0;  // percent per second
  bool enableSpecified = false;
  bool enableLoop = false;
  float specifiedValue = 0;
  void Update() override;
};

// "37%" for 37.9: the integer part, truncated toward zero, then "%".
std::string percentLabel(float percent);

// Fills its image by a fixed step every frame and snaps it full near the end.
class FillImageScript : public Component {
 public:
  static constexpr float kStepPerFrame = 0.003f;
  static constexpr float kSnapFull = 0.95f;
  Ref<Image> image;
  void Update() override;
};

// Moves its object first among its siblings, so it is drawn behind them.
class UIElementInFront : public Component {
 public:
  void Start() override;
};

// Keeps the dropdown's highlighted label showing the main label's text.
class DropdownLabelHelper : public Component {
 public:
  Ref<Text> mainText;
  Ref<Text> highlightedText;
  void Update() override;
};

void registerIndicatorTypes(TypeRegistry& reg);

}  // namespace vesk
