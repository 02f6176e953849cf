// A slider with a fill and a handle, dragged along its width.
#pragma once
#include <functional>
#include <vector>

#include "engine/widgets/binding.h"
#include "engine/widgets/graphic.h"

namespace vesk {

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  bool interactable_ = true;
  Ref<GameObject> fillRect;    // stretched from the left to the value
  Ref<GameObject> handleRect;  // placed at the value
  std::vector<Binding> onValueChanged;
  std::vector<std::function<void(float)>> listeners;

  float value() const { return value_; }
  void setValue(float v);  // notifies on change
  void setValueWithoutNotify(float v);
  bool interactable() const override { return interactable_; }
  void pointerDown(float x, float y) override { dragTo(x, y); }
  void pointerDrag(float x, float y) override { dragTo(x, y); }
  void Start() override { layout(); }

  float value_ = 0;  // scene field

 private:
  void dragTo(float x, float y);
  void layout();
};

void registerSliderType(TypeRegistry& reg);

}  // namespace vesk
