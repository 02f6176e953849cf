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

// A dropdown: the caption shows the chosen option; a tap opens a list of
// every option, which closes on a choice or a tap outside it. The list
// follows the finger (or the mouse) while it is dragged, keeps gliding after
// a quick flick and slows down to a stop, and scrolls with the mouse wheel;
// a tap that does not move chooses the row under it.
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

  // How far a press may move and still be a tap, and how the list glides.
  static constexpr float kTapSlop = 24;          // canvas units
  static constexpr float kFlingMinSpeed = 150;   // canvas units per second
  static constexpr float kFlingDecay = 3.5f;     // the speed falls by e every 1/kFlingDecay s
  static constexpr float kWheelRows = 1.5f;      // rows per step of the wheel

  int value() const { return value_; }
  void setValue(int v);  // notifies on change
  void setValueWithoutNotify(int v);
  void ClearOptions();
  void AddOptions(const std::vector<OptionData>& more);
  void RefreshShownValue();
  bool interactable() const override { return interactable_; }
  void pointerUp(float x, float y, bool inside) override;
  void Start() override { RefreshShownValue(); }
  void Update() override;
  void OnDisable() override { Hide(); }
  void Show();
  void Hide();
  bool expanded() const { return static_cast<bool>(list_); }
  void chooseRow(int index);

  // Scrolling the open list: by whole rows, or by canvas units; both stop at the ends.
  void scrollRows(int delta);
  void scrollBy(float units);
  float scrollOffset() const { return scroll_; }
  float maxScroll() const;
  int firstRow() const;           // the top row, wholly or partly shown
  float flingSpeed() const { return velocity_; }  // canvas units per second, positive down the list

  // The open list's own pointer handling (its rows panel sends them here).
  void listDown(float y);
  void listDrag(float y);
  void listUp(float y, bool inside);
  bool listWheel(float steps);

  int value_ = 0;  // scene field

 private:
  void buildList();
  void layoutRows();
  Ref<GameObject> list_, viewport_, content_, bar_;
  float scroll_ = 0, velocity_ = 0;
  bool pressed_ = false, dragged_ = false;
  float downY_ = 0, downScroll_ = 0, frameStartScroll_ = 0;
  float viewportTop_ = 0, viewportHeight_ = 0, width_ = 0;
  int builtFirst_ = -1;
};

template <>
struct FieldTraits<OptionData> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, OptionData& out, FieldContext& ctx, std::string* err);
};

// Dropdown and the parts of its open list.
void registerDropdownTypes(TypeRegistry& reg);

}  // namespace vesk
