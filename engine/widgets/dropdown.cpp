#include "engine/widgets/dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/field_readers.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace vesk {

bool FieldTraits<OptionData>::read(const YAML::Node& n, OptionData& out, FieldContext& ctx, std::string* err) {
  if (n.IsScalar()) {
    out.text = n.Scalar();
    return true;
  }
  if (!n.IsMap()) {
    *err = "an option is a text or {text: TEXT, image: PICTURE}";
    return false;
  }
  if (n["text"].IsDefined() && !FieldTraits<std::string>::read(n["text"], out.text, ctx, err)) return false;
  if (n["image"].IsDefined() && !FieldTraits<Sprite>::read(n["image"], out.image, ctx, err)) return false;
  return true;
}

namespace {
class DropdownPart : public Component, public PointerHandler {
 public:
  Ref<Dropdown> owner;
  bool interactable() const override { return true; }
};
class DropdownBlocker : public DropdownPart {
 public:
  void pointerUp(float, float, bool inside) override {
    if (inside && owner) owner->Hide();
  }
};
class DropdownRow : public DropdownPart {
 public:
  int index = 0;
  float downY = 0, lastY = 0;
  bool dragged = false;
  void pointerDown(float, float y) override {
    downY = lastY = y;
    dragged = false;
  }
  void pointerDrag(float, float y) override {
    if (!owner) return;
    float step = owner->rowHeight;
    if (std::fabs(y - downY) > step * 0.3f) dragged = true;
    int rows = static_cast<int>((lastY - y) / step);
    if (rows != 0) {
      lastY -= rows * step;
      owner->scrollRows(rows);
    }
  }
  void pointerUp(float, float, bool inside) override {
    if (inside && !dragged && owner) owner->chooseRow(index);
  }
};
}  // namespace

void Dropdown::setValueWithoutNotify(int v) {
  if (!options.empty()) v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  value_ = v;
  RefreshShownValue();
}

void Dropdown::setValue(int v) {
  if (!options.empty()) v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  OpArg a;
  a.kind = ArgKind::Int;
  a.i = value_;
  std::vector<Binding> calls = onValueChanged;
  auto ls = listeners;
  for (auto& b : calls) callBinding(b, &a);
  for (auto& l : ls) l(value_);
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
  firstRow_ = std::clamp(value_ - visibleRows / 2, 0, maxFirst);
  buildRows();
}

void Dropdown::buildRows() {
  GameObject* root = list_.get();
  if (!root) return;
  if (GameObject* old = root->child("Rows")) world().Destroy(old);
  Vec2 c[4];
  gameObject()->corners(c);
  float width = c[1].x - c[0].x;
  int rows = std::min(visibleRows, static_cast<int>(options.size()));
  float height = rows * rowHeight;
  float top = c[3].y;
  if (top + height > 1920) top = std::max(0.0f, c[0].y - height);
  GameObject* panel = world().createObject("Rows", root);
  panel->rect = RectLayout{{width, height}, {0, 0}, {0, 0}, false};
  panel->localPosition = {c[0].x, top, 0};
  auto* bg = panel->AddComponent<Image>();
  bg->color = Color{0.98f, 0.96f, 0.94f, 1};
  int fontSize = itemText ? itemText->fontSize() : 44;
  Color textColor = itemText ? itemText->color : Color{0.23f, 0.19f, 0.19f, 1};
  for (int r = 0; r < rows; ++r) {
    int index = firstRow_ + r;
    if (index >= static_cast<int>(options.size())) break;
    GameObject* row = world().createObject("Item " + std::to_string(index), panel);
    row->rect = RectLayout{{width, rowHeight}, {0, 0}, {0, 0}, false};
    row->localPosition = {0, r * rowHeight, 0};
    auto* rbg = row->AddComponent<Image>();
    rbg->color = index == value_ ? Color{0.88f, 0.64f, 0.23f, 0.45f} : Color{1, 1, 1, (r % 2) ? 0.0f : 0.5f};
    auto* handler = row->AddComponent<DropdownRow>();
    handler->owner = Ref<Dropdown>(this);
    handler->index = index;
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
    label->rect = RectLayout{{width - textX - 20, rowHeight}, {0, 0.5f}, {0, 0.5f}, false};
    label->localPosition = {textX, 0, 0};
    auto* t = label->AddComponent<Text>();
    t->alignment = TextAlign::MiddleLeft;
    t->setFontSize(fontSize);
    t->color = textColor;
    t->raycastTarget = false;
    t->setText(options[index].text);
  }
  // A thin bar that shows where in the list the rows are.
  if (static_cast<int>(options.size()) > rows) {
    GameObject* bar = world().createObject("Scrollbar", panel);
    float frac = static_cast<float>(rows) / options.size();
    float pos = static_cast<float>(firstRow_) / options.size();
    bar->rect = RectLayout{{10, height * frac}, {1, 0}, {1, 0}, false};
    bar->localPosition = {-4, height * pos, 0};
    auto* bi = bar->AddComponent<Image>();
    bi->color = Color{0.18f, 0.23f, 0.35f, 0.6f};
    bi->raycastTarget = false;
  }
}

void Dropdown::scrollRows(int delta) {
  int maxFirst = std::max(0, static_cast<int>(options.size()) - visibleRows);
  int next = std::clamp(firstRow_ + delta, 0, maxFirst);
  if (next == firstRow_) return;
  firstRow_ = next;
  buildRows();
}

void Dropdown::chooseRow(int index) {
  Hide();
  setValue(index);
}

void Dropdown::Hide() {
  if (GameObject* l = list_.get()) world().Destroy(l);
  list_.reset();
}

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
  reg.add<DropdownRow>("DropdownRow");
}

}  // namespace vesk
