/*
 * Keeps a chosen option and, while open, a list of scene objects that Show makes and Hide
 * destroys. The blocker and the rows panel hold a reference to the dropdown and pass pointer
 * events back to it. Once the list is open, drags, the wheel and the glide in Update move it
 * through scrollBy, which clamps scroll_ and has layoutRows place the rows. A press must come
 * through listDown first, as listDrag and listUp do nothing without it.
 */
#include "engine/widgets/dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/field_readers.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace vesk {

// Both map keys are optional, and a missing one leaves that part of out as it was.
bool FieldTraits<OptionData>::read(const ContentNode& n, OptionData& out, FieldContext& ctx, std::string* err) {
  if (n.isScalar()) {
    out.text = n.text();
    return true;
  }
  if (!n.isMap()) {
    *err = "an option is a text or {text: TEXT, image: PICTURE}";
    return false;
  }
  if (n["text"].isDefined() && !FieldTraits<std::string>::read(n["text"], out.text, ctx, err)) return false;
  if (n["image"].isDefined() && !FieldTraits<Sprite>::read(n["image"], out.image, ctx, err)) return false;
  return true;
}

namespace {
// These parts stay interactable whatever the dropdown's own flag says, and they test owner before
// using it.
class DropdownPart : public Component, public PointerHandler {
 public:
  Ref<Dropdown> owner;
  bool interactable() const override { return true; }
};
// The dimmed screen around the open list: a tap there closes it.
class DropdownBlocker : public DropdownPart {
 public:
  void pointerUp(float, float, bool inside) override {
    if (inside && owner) owner->Hide();
  }
};
// The rows panel: it stays while the rows inside it move, so a drag is never lost.
class DropdownList : public DropdownPart {
 public:
  void pointerDown(float, float y) override {
    if (owner) owner->listDown(y);
  }
  void pointerDrag(float, float y) override {
    if (owner) owner->listDrag(y);
  }
  void pointerUp(float, float y, bool inside) override {
    if (owner) owner->listUp(y, inside);
  }
  bool pointerWheel(float, float, float steps) override { return owner && owner->listWheel(steps); }
};
}  // namespace

// With no options the value is kept unclamped, so 3 set on an empty dropdown shows the fourth
// option once AddOptions has brought that many.
void Dropdown::setValueWithoutNotify(int v) {
  if (!options.empty()) v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  value_ = v;
  RefreshShownValue();
}

// The comparison comes after clamping: with 5 options and value 4, asking for 9 gives 4 again and
// notifies nobody. value_ is stored before the notification, so a listener that reads value() gets
// the new one.
void Dropdown::setValue(int v) {
  if (!options.empty()) v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  OpArg a;
  a.kind = ArgKind::Int;
  a.i = value_;
  notifyControl(onValueChanged, listeners, &a, value_);
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // A value outside the options blanks the caption instead of indexing past the vector.
  const OptionData* o = (value_ >= 0 && value_ < static_cast<int>(options.size())) ? &options[value_] : nullptr;
  if (Text* t = captionText.get()) t->setText(o ? o->text : "");
  if (Image* i = captionImage.get()) {
    i->sprite = o ? o->image : Sprite{};
    i->setEnabled(o && !o->image.empty());
  }
}

void Dropdown::pointerUp(float, float, bool inside) {
  if (inside && interactable_) Show();
}

void Dropdown::Show() {
  if (list_ || options.empty()) return;
  World& w = world();
  GameObject* root = w.createObject("Dropdown List");
  root->rect = RectLayout{{1080, 1920}, {0, 0}, {0, 0}, false};
  auto* block = root->AddComponent<Image>();
  block->color = Color{0, 0, 0, 0.35f};
  root->AddComponent<DropdownBlocker>()->owner = Ref<Dropdown>(this);
  list_ = Ref<GameObject>(root);
  int maxFirst = std::max(0, static_cast<int>(options.size()) - visibleRows);
  // Opens with the chosen row near the middle: with 20 options, 7 visible and value 10, the top
  // row is 10 - 3 = 7 and scroll_ is 770 at a row height of 110. Value 1 would give -2, which
  // clamps to 0.
  scroll_ = std::clamp(value_ - visibleRows / 2, 0, maxFirst) * rowHeight;
  velocity_ = 0;
  pressed_ = dragged_ = false;
  buildList();
}

float Dropdown::maxScroll() const {
  return std::max(0.0f, static_cast<float>(options.size()) * rowHeight - viewportHeight_);
}

int Dropdown::firstRow() const { return rowHeight > 0 ? static_cast<int>(std::floor(scroll_ / rowHeight)) : 0; }

void Dropdown::buildList() {
  GameObject* root = list_.get();
  if (!root) return;
  Vec2 c[4];
  gameObject()->corners(c);
  width_ = c[1].x - c[0].x;
  int rows = std::min(visibleRows, static_cast<int>(options.size()));
  viewportHeight_ = rows * rowHeight;
  float top = c[3].y;
  // Moves the list above the control when it would pass the canvas's bottom edge: for a control
  // from 1190 to 1300 and 770 units of rows, 2070 exceeds 1920, so top becomes 420.
  if (top + viewportHeight_ > 1920) top = std::max(0.0f, c[0].y - viewportHeight_);
  viewportTop_ = top;
  GameObject* panel = world().createObject("Rows", root);
  panel->rect = RectLayout{{width_, viewportHeight_}, {0, 0}, {0, 0}, false};
  panel->rect.mask = true;  // rows half scrolled out are cut at the edges
  panel->localPosition = {c[0].x, top, 0};
  auto* bg = panel->AddComponent<Image>();
  bg->color = Color{0.98f, 0.96f, 0.94f, 1};
  panel->AddComponent<DropdownList>()->owner = Ref<Dropdown>(this);
  viewport_ = Ref<GameObject>(panel);
  GameObject* content = world().createObject("Content", panel);
  content->rect = RectLayout{{width_, viewportHeight_}, {0, 0}, {0, 0}, false};
  content_ = Ref<GameObject>(content);
  // A thin bar that shows where in the list the rows are.
  if (static_cast<int>(options.size()) > rows) {
    GameObject* bar = world().createObject("Scrollbar", panel);
    float frac = static_cast<float>(rows) / options.size();
    bar->rect = RectLayout{{10, viewportHeight_ * frac}, {1, 0}, {1, 0}, false};
    auto* bi = bar->AddComponent<Image>();
    bi->color = Color{0.18f, 0.23f, 0.35f, 0.6f};
    bi->raycastTarget = false;
    bar_ = Ref<GameObject>(bar);
  }
  // No row has index -1, so layoutRows is sure to make the rows the first time.
  builtFirst_ = -1;
  layoutRows();
}

// Places the rows for the scroll offset: the row objects are made anew only
// when another row comes to the top; in between the rows only move.
void Dropdown::layoutRows() {
  GameObject* content = content_.get();
  if (!content) return;
  int first = firstRow();
  if (first != builtFirst_) {
    builtFirst_ = first;
    // Loops over a copy, so that a change to the content's child list during Destroy cannot upset
    // the loop.
    std::vector<std::shared_ptr<GameObject>> old = content->children();
    for (auto& o : old) world().Destroy(o.get());
    int fontSize = itemText ? itemText->fontSize() : 44;
    Color textColor = itemText ? itemText->color : Color{0.23f, 0.19f, 0.19f, 1};
    // One row more than fit, for the one half scrolled in at the bottom.
    for (int r = 0; r <= visibleRows; ++r) {
      int index = first + r;
      if (index >= static_cast<int>(options.size())) break;
      GameObject* row = world().createObject("Item " + std::to_string(index), content);
      row->rect = RectLayout{{width_, rowHeight}, {0, 0}, {0, 0}, false};
      row->localPosition = {0, r * rowHeight, 0};
      auto* rbg = row->AddComponent<Image>();
      rbg->color = index == value_ ? Color{0.88f, 0.64f, 0.23f, 0.45f} : Color{1, 1, 1, (index % 2) ? 0.0f : 0.5f};
      float textX = 24;
      if (!options[index].image.empty()) {
        GameObject* flag = world().createObject("Item Image", row);
        flag->rect = RectLayout{{rowHeight * 1.2f, rowHeight * 0.7f}, {0, 0.5f}, {0, 0.5f}, false};
        flag->localPosition = {20, 0, 0};
        auto* fi = flag->AddComponent<Image>();
        fi->sprite = options[index].image;
        fi->raycastTarget = false;
        textX = 40 + rowHeight * 1.2f;
      }
      GameObject* label = world().createObject("Item Label", row);
      label->rect = RectLayout{{width_ - textX - 20, rowHeight}, {0, 0.5f}, {0, 0.5f}, false};
      label->localPosition = {textX, 0, 0};
      auto* t = label->AddComponent<Text>();
      t->alignment = TextAlign::MiddleLeft;
      t->setFontSize(fontSize);
      t->color = textColor;
      t->raycastTarget = false;
      t->setText(options[index].text);
    }
  }
  // Takes up the part of a row already scrolled past: at scroll_ 250 the top row is 2, so the
  // content sits at 220 - 250 = -30.
  content->localPosition = {0, first * rowHeight - scroll_, 0};
  if (GameObject* bar = bar_.get()) {
    float total = static_cast<float>(options.size()) * rowHeight;
    // With 20 rows of 110 and 7 visible, the furthest scroll of 1430 puts the bar at 500.5, and
    // its height of 269.5 then ends exactly at the panel's 770.
    bar->localPosition = {-4, total > 0 ? viewportHeight_ * scroll_ / total : 0, 0};
  }
}

void Dropdown::scrollBy(float units) {
  float next = std::clamp(scroll_ + units, 0.0f, maxScroll());
  if (next == scroll_) return;
  scroll_ = next;
  layoutRows();
}

void Dropdown::scrollRows(int delta) { scrollBy(delta * rowHeight); }

void Dropdown::listDown(float y) {
  pressed_ = true;
  // A touch stops a gliding list; that touch only stops it, it chooses nothing.
  dragged_ = std::fabs(velocity_) >= kFlingMinSpeed;
  velocity_ = 0;
  downY_ = y;
  // Update measures speed from frameStartScroll_, so it has to start at this press and not at an
  // older one.
  downScroll_ = frameStartScroll_ = scroll_;
}

void Dropdown::listDrag(float y) {
  if (!pressed_) return;
  if (std::fabs(y - downY_) > kTapSlop) dragged_ = true;
  if (!dragged_) return;
  // The row under the finger stays under it.
  float target = std::clamp(downScroll_ + (downY_ - y), 0.0f, maxScroll());
  // The target counts from the press, not from the last event, so movement beyond an end does not
  // add up. Pressed at y 500 with scroll_ 220, a finger at 440 asks for 280.
  scrollBy(target - scroll_);
}

void Dropdown::listUp(float y, bool inside) {
  if (!pressed_) return;
  pressed_ = false;
  // Update carries on with whatever speed is left here. A touch that stopped a glide also ends
  // here, as listDown set dragged_.
  if (dragged_) {
    if (std::fabs(velocity_) < kFlingMinSpeed) velocity_ = 0;
    return;
  }
  velocity_ = 0;
  if (!inside) return;
  // Turns the canvas y into a place in the list: y 600, a top of 420 and scroll_ 250 give 430,
  // which is row 3 at a height of 110.
  int index = static_cast<int>(std::floor((y - viewportTop_ + scroll_) / rowHeight));
  if (index >= 0 && index < static_cast<int>(options.size())) chooseRow(index);
}

bool Dropdown::listWheel(float steps) {
  velocity_ = 0;
  // Steps are positive towards the top while scroll_ grows downwards, hence the minus: one step
  // takes off 1.5 * 110 = 165 units.
  scrollBy(-steps * kWheelRows * rowHeight);
  return true;
}

void Dropdown::Update() {
  if (!list_) return;
  float dt = world().deltaTime();
  if (dt <= 0) return;
  if (pressed_) {
    // The finger's speed over the last frames, for the glide when it lets go.
    float now = (scroll_ - frameStartScroll_) / dt;
    // Smoothing evens out jerky frames: from rest, a steady 1000 units a second reads as 600, then
    // 840, then 936.
    velocity_ = 0.6f * now + 0.4f * velocity_;
    frameStartScroll_ = scroll_;
    return;
  }
  if (velocity_ == 0) return;
  float before = scroll_;
  scrollBy(velocity_ * dt);
  // The exponential ties the fall in speed to time and not to the number of frames: after one
  // second about 3% is left.
  velocity_ *= std::exp(-kFlingDecay * dt);
  if (scroll_ == before || std::fabs(velocity_) < 20) velocity_ = 0;  // at an end, or slow enough to stop
}

void Dropdown::chooseRow(int index) {
  // Closes first, so listeners called by setValue already find expanded() false.
  Hide();
  setValue(index);
}

void Dropdown::Hide() {
  if (GameObject* l = list_.get()) world().Destroy(l);
  list_.reset();
  viewport_.reset();
  content_.reset();
  bar_.reset();
  pressed_ = false;
  velocity_ = 0;
}

// The value field is bound to value_ itself, which bypasses clamping and notifying; Start then
// brings the caption in line.
void registerDropdownTypes(TypeRegistry& reg) {
  reg.add<Dropdown>("Dropdown")
      .field("options", &Dropdown::options)
      .field("captionText", &Dropdown::captionText)
      .field("captionImage", &Dropdown::captionImage)
      .field("itemText", &Dropdown::itemText)
      .field("visibleRows", &Dropdown::visibleRows)
      .field("rowHeight", &Dropdown::rowHeight)
      .field("value", &Dropdown::value_)
      .field("interactable", &Dropdown::interactable_)
      .field("onValueChanged", &Dropdown::onValueChanged);
  reg.add<DropdownBlocker>("DropdownBlocker");
  reg.add<DropdownList>("DropdownList");
}

}  // namespace vesk
