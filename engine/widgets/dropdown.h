// A dropdown list of options.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/binding.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace vesk {

struct OptionData {
  std::string text;
  Sprite image;
};

// A dropdown: the caption shows the chosen option; a tap opens a scrolling
// list of every option, which closes on a choice or a tap outside it.
class Dropdown : public Component, public PointerHandler {
 public:
  std::vector<OptionData> options;
  Ref<Text> captionText;
  Ref<Image> captionImage;
  Ref<Text> itemText;  // optional: a label whose font size and colour the list rows copy
  int visibleRows = 7;
  float rowHeight = 110;
  std::vector<Binding> onValueChanged;
  std::vector<std::function<void(int)>> listeners;
  bool interactable_ = true;

  int value() const { return value_; }
  void setValue(int v);  // notifies on change
  void setValueWithoutNotify(int v);
  void ClearOptions();
  void AddOptions(const std::vector<OptionData>& more);
  void RefreshShownValue();
  bool interactable() const override { return interactable_; }
  void pointerUp(float x, float y, bool inside) override;
  void Start() override { RefreshShownValue(); }
  void OnDisable() override { Hide(); }
  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }
  void chooseRow(int index);
  void scrollRows(int delta);
  int firstRow() const { return firstRow_; }

  int value_ = 0;  // scene field

 private:
  void buildRows();
  Ref<GameObject> list_;
  int firstRow_ = 0;
};

template <>
struct FieldTraits<OptionData> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, OptionData& out, FieldContext& ctx, std::string* err);
};

// Dropdown and the parts of its open list.
void registerDropdownTypes(TypeRegistry& reg);

}  // namespace vesk
