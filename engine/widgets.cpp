#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/utf8.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace vesk {
namespace {

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
Rgba8 rgba(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

bool offCanvas(const Vec2 c[4]) {
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  return maxX < 0 || minX > 1080 || maxY < 0 || minY > 1920;
}

platform::FontFace faceFor(const std::string& face, const std::u32string& text, World* world) {
  if (face == "latin") return platform::FontFace::Latin;
  if (face == "ja") return platform::FontFace::Japanese;
  if (face == "ko") return platform::FontFace::Korean;
  if (face == "zh-Hant") return platform::FontFace::TraditionalChinese;
  bool han = false;
  for (char32_t c : text) {
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
      return platform::FontFace::Korean;
    if (c >= 0x3040 && c <= 0x30FF) return platform::FontFace::Japanese;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xFF00 && c <= 0xFFEF)) han = true;
  }
  if (!han) return platform::FontFace::Latin;
  std::string lang = (world && world->platform().system) ? world->platform().system->language() : "";
  return lang.rfind("zh", 0) == 0 ? platform::FontFace::TraditionalChinese : platform::FontFace::Japanese;
}

}  // namespace

// ---------------------------------------------------------------- bindings

void callBinding(const Binding& b, const OpArg* dynamicValue) {
  if (b.setActive >= 0) {
    if (GameObject* o = b.object.get()) o->SetActive(b.setActive == 1);
    return;
  }
  Component* c = b.target.get();
  if (!c || !b.op) return;
  if (b.dynamic && dynamicValue) {
    OpArg a = *dynamicValue;
    if (b.op->arg == ArgKind::Int && a.kind == ArgKind::Float) a.i = static_cast<int>(a.f);
    if (b.op->arg == ArgKind::Float && a.kind == ArgKind::Int) a.f = static_cast<float>(a.i);
    a.kind = b.op->arg;
    b.op->call(*c, a);
  } else {
    b.op->call(*c, b.arg);
  }
}

bool FieldTraits<Binding>::read(const YAML::Node& n, Binding& out, FieldContext& ctx, std::string* err) {
  if (!n.IsMap() || !isScalar(n["target"]) || !isScalar(n["op"])) {
    *err = "a binding is {target: PATH, type: TYPE, op: OPERATION[, arg: VALUE]}";
    return false;
  }
  out = Binding{};
  const std::string path = n["target"].Scalar();
  const std::string op = n["op"].Scalar();
  GameObject* obj = ctx.findObject(path);
  if (!obj) {
    *err = "no object \"" + path + "\" in this scene";
    return false;
  }
  if (op == "SetActive" && !n["type"].IsDefined()) {
    bool on = true;
    if (!n["arg"].IsDefined() || !FieldTraits<bool>::read(n["arg"], on, ctx, err)) {
      *err = "SetActive needs arg: true or false";
      return false;
    }
    out.object = Ref<GameObject>(obj);
    out.setActive = on ? 1 : 0;
    out.describe = path + " SetActive";
    return true;
  }
  if (!isScalar(n["type"])) {
    *err = "a binding needs the \"type\" of the component to call";
    return false;
  }
  const std::string typeName = n["type"].Scalar();
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  if (!type) {
    *err = "unknown component type \"" + typeName + "\"";
    return false;
  }
  Component* c = obj->componentOfType(type);
  if (!c) {
    *err = "the object \"" + path + "\" has no " + typeName;
    return false;
  }
  const OpInfo* info = type->findOp(op);
  if (!info) {
    *err = typeName + " has no operation \"" + op + "\"";
    return false;
  }
  out.target = Ref<Component>(c);
  out.op = info;
  out.describe = path + " " + typeName + "." + op;
  YAML::Node arg = n["arg"];
  out.arg.kind = info->arg;
  switch (info->arg) {
    case ArgKind::None:
      if (arg.IsDefined()) {
        *err = typeName + "." + op + " takes no argument";
        return false;
      }
      break;
    case ArgKind::Int:
      if (!arg.IsDefined()) out.dynamic = true;
      else if (!FieldTraits<int>::read(arg, out.arg.i, ctx, err)) return false;
      break;
    case ArgKind::Float:
      if (!arg.IsDefined()) out.dynamic = true;
      else if (!FieldTraits<float>::read(arg, out.arg.f, ctx, err)) return false;
      break;
    case ArgKind::String:
      if (!arg.IsDefined()) out.dynamic = true;
      else if (!FieldTraits<std::string>::read(arg, out.arg.s, ctx, err)) return false;
      break;
    case ArgKind::StringFloat:
      if (!isSequence(arg) || arg.size() != 2 || !FieldTraits<std::string>::read(arg[0], out.arg.s, ctx, err) ||
          !FieldTraits<float>::read(arg[1], out.arg.f, ctx, err)) {
        *err = typeName + "." + op + " takes arg: [TEXT, NUMBER]";
        return false;
      }
      break;
  }
  return true;
}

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

// ---------------------------------------------------------------- Image

void Image::emit(platform::DrawList& list, const Affine& t) {
  if (color.a <= 0) return;
  GameObject* o = gameObject();
  Vec2 s = o->sizeInLayout();
  float x0 = -o->rect.pivot.x * s.x, y0 = -o->rect.pivot.y * s.y;
  float x1 = x0 + s.x, y1 = y0 + s.y;
  float u1 = 1, v0 = 0;
  if (filled) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillVertical) {
      y0 = y1 - s.y * f;
      v0 = 1 - f;
    } else {
      x1 = x0 + s.x * f;
      u1 = f;
    }
  }
  Vec2 c[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x1, y1}), t.apply({x0, y1})};
  if (offCanvas(c)) return;
  platform::DrawItem& item = list.add();
  item.texture = sprite.empty() ? platform::kNoTexture : sprite.id;
  Rgba8 col = rgba(color);
  item.vertices = {{c[0].x, c[0].y, col, 0, v0}, {c[1].x, c[1].y, col, u1, v0}, {c[2].x, c[2].y, col, u1, 1},
                   {c[3].x, c[3].y, col, 0, 1}};
}

// ---------------------------------------------------------------- Text

void Text::setText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  dirty_ = true;
}

void Text::setFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  dirty_ = true;
}

void Text::rebuild() {
  dirty_ = false;
  verts_.clear();
  quadTextures_.clear();
  World* w = gameObject() ? &gameObject()->world() : World::current();
  platform::Graphics* g = w ? w->platform().graphics : nullptr;
  std::u32string cps = decodeUtf8(text_);
  platform::FontFace face = faceFor(this->face, cps, w);
  int px = std::max(1, fontSize_);
  platform::FontMetrics fm;
  if (g) fm = g->fontMetrics(face, px);
  if (!fm.ok) fm = platform::FontMetrics{px * 0.8f, px * 0.2f, px * 1.2f, true};
  float lineH = fm.lineHeight * lineSpacing;

  GameObject* o = gameObject();
  Vec2 size = o ? o->sizeInLayout() : Vec2{1000, 200};
  Vec2 pivot = o ? o->rect.pivot : Vec2{0.5f, 0.5f};
  float left = -pivot.x * size.x, top = -pivot.y * size.y;

  struct Glyph {
    platform::GlyphInfo info;
    char32_t cp;
  };
  std::vector<Glyph> glyphs;
  glyphs.reserve(cps.size());
  for (char32_t cp : cps) {
    platform::GlyphInfo gi;
    if (cp != '\n' && g) gi = g->glyph(face, px, cp);
    if (!gi.ok) gi.advance = (cp == '\n') ? 0 : px * 0.5f;
    glyphs.push_back({gi, cp});
  }
  // Break into lines: at line breaks, and before a word that would not fit.
  std::vector<std::pair<size_t, size_t>> lines;  // [begin, end)
  std::vector<float> widths;
  size_t begin = 0;
  float width = 0;
  size_t lastSpace = std::string::npos;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i].cp == '\n') {
      lines.push_back({begin, i + 1});
      widths.push_back(width);
      begin = i + 1;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    float adv = glyphs[i].info.advance;
    bool cjk = glyphs[i].cp >= 0x2E80;
    if (width + adv > size.x && i > begin) {
      size_t cut = (lastSpace != std::string::npos && !cjk) ? lastSpace + 1 : i;
      float w2 = 0;
      for (size_t k = begin; k < cut; ++k) w2 += glyphs[k].info.advance;
      lines.push_back({begin, cut});
      widths.push_back(w2);
      begin = cut;
      width = 0;
      for (size_t k = begin; k < i; ++k) width += glyphs[k].info.advance;
      lastSpace = std::string::npos;
    }
    if (glyphs[i].cp == ' ') lastSpace = i;
    width += adv;
  }
  lines.push_back({begin, glyphs.size()});
  widths.push_back(width);

  float blockH = lineH * lines.size();
  float y = top;
  switch (alignment) {
    case TextAlign::MiddleLeft:
    case TextAlign::MiddleCenter:
    case TextAlign::MiddleRight:
      y = top + (size.y - blockH) / 2;
      break;
    case TextAlign::LowerCenter:
      y = top + size.y - blockH;
      break;
    default:
      break;
  }
  Rgba8 col = rgba(color);
  verts_.reserve(glyphs.size() * 4);
  for (size_t li = 0; li < lines.size(); ++li) {
    float x = left;
    float lw = widths[li];
    switch (alignment) {
      case TextAlign::UpperCenter:
      case TextAlign::MiddleCenter:
      case TextAlign::LowerCenter:
        x = left + (size.x - lw) / 2;
        break;
      case TextAlign::UpperRight:
      case TextAlign::MiddleRight:
        x = left + size.x - lw;
        break;
      default:
        break;
    }
    float baseline = y + li * lineH + fm.ascent + (lineH - fm.lineHeight) / 2;
    for (size_t i = lines[li].first; i < lines[li].second; ++i) {
      const auto& gl = glyphs[i];
      float gx0 = x + gl.info.minX, gy0 = baseline - gl.info.maxY;
      float gx1 = gx0 + gl.info.width, gy1 = gy0 + gl.info.height;
      if (!gl.info.ok || gl.info.width <= 0) gx1 = gx0, gy1 = gy0;
      verts_.push_back({gx0, gy0, col, 0, 0});
      verts_.push_back({gx1, gy0, col, 1, 0});
      verts_.push_back({gx1, gy1, col, 1, 1});
      verts_.push_back({gx0, gy1, col, 0, 1});
      quadTextures_.push_back(gl.info.ok ? gl.info.texture : platform::kNoTexture);
      x += gl.info.advance;
    }
  }
  // The mesh effects on this object, in order.
  if (o) {
    size_t before = verts_.size();
    for (auto& c : o->components()) {
      if (auto* fx = dynamic_cast<MeshEffect*>(c.get()); fx && fx->isActiveAndEnabled()) fx->ModifyMesh(verts_);
    }
    (void)before;
  }
}

const std::vector<platform::Vertex>& Text::vertices() {
  if (dirty_) rebuild();
  return verts_;
}

void Text::emit(platform::DrawList& list, const Affine& t) {
  GameObject* o = gameObject();
  Vec2 c[4];
  o->corners(t, c);
  if (offCanvas(c)) return;
  if (dirty_) rebuild();
  if (verts_.empty()) return;
  // Effects may drop quads but keep the order, so quad i of the result
  // belongs to the i-th character whose quad survived. Effects here only
  // drop trailing quads, so the texture list lines up from the start.
  size_t quads = verts_.size() / 4;
  for (size_t q = 0; q < quads && q < quadTextures_.size(); ++q) {
    platform::TextureId tex = quadTextures_[q];
    const platform::Vertex* v = &verts_[q * 4];
    if (tex == platform::kNoTexture || v[0].x == v[2].x || v[0].color.a == 0) continue;
    platform::DrawItem& item = list.add();
    item.texture = tex;
    item.vertices.resize(4);
    for (int k = 0; k < 4; ++k) {
      Vec2 p = t.apply({v[k].x, v[k].y});
      item.vertices[k] = {p.x, p.y, v[k].color, v[k].u, v[k].v};
    }
  }
}

// ---------------------------------------------------------------- mesh effects

void MeshEffect::markGraphicDirty() {
  if (!gameObject()) return;
  if (auto* t = gameObject()->GetComponent<Graphic>()) t->SetVerticesDirty();
}
void MeshEffect::OnEnable() { markGraphicDirty(); }
void MeshEffect::OnDisable() { markGraphicDirty(); }

// ---------------------------------------------------------------- Button

void Button::setPressedLook(bool pressed) {
  if (pressed == pressed_) return;
  auto* img = gameObject()->GetComponent<Image>();
  if (img) {
    if (pressed) {
      savedColor_ = img->color;
      img->color = Color{savedColor_.r * pressedTint.r, savedColor_.g * pressedTint.g, savedColor_.b * pressedTint.b,
                         savedColor_.a};
    } else {
      img->color = savedColor_;
    }
  }
  pressed_ = pressed;
}

void Button::pointerDown(float, float) { setPressedLook(true); }

void Button::pointerUp(float, float, bool inside) {
  setPressedLook(false);
  if (inside && interactable_) click();
}

void Button::OnDisable() { setPressedLook(false); }

void Button::click() {
  // Copies: a call may change or destroy this button.
  std::vector<Binding> calls = onClick;
  std::vector<std::function<void()>> ls = listeners;
  for (auto& b : calls) callBinding(b, nullptr);
  for (auto& l : ls) l();
}

// ---------------------------------------------------------------- Slider

void Slider::setValueWithoutNotify(float v) {
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  value_ = v;
  layout();
}

void Slider::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  if (value_ == before) return;
  OpArg a;
  a.kind = ArgKind::Float;
  a.f = value_;
  std::vector<Binding> calls = onValueChanged;
  auto ls = listeners;
  for (auto& b : calls) callBinding(b, &a);
  for (auto& l : ls) l(value_);
}

void Slider::dragTo(float x, float y) {
  if (!interactable_) return;
  GameObject* o = gameObject();
  Affine inv;
  if (!o->worldTransform().invert(&inv)) return;
  Vec2 p = inv.apply({x, y});
  Vec2 s = o->sizeInLayout();
  float x0 = -o->rect.pivot.x * s.x;
  float t = s.x > 0 ? std::clamp((p.x - x0) / s.x, 0.0f, 1.0f) : 0;
  setValue(minValue + t * (maxValue - minValue));
}

void Slider::layout() {
  GameObject* o = gameObject();
  if (!o) return;
  float range = maxValue - minValue;
  float t = range != 0 ? std::clamp((value_ - minValue) / range, 0.0f, 1.0f) : 0;
  Vec2 s = o->sizeInLayout();
  if (GameObject* f = fillRect.get()) {
    f->rect.stretch = false;
    f->rect.anchor = {0, 0.5f};
    f->rect.pivot = {0, 0.5f};
    f->rect.size = {s.x * t, f->rect.size.y};
    f->localPosition = {0, 0, 0};
  }
  if (GameObject* h = handleRect.get()) {
    h->rect.anchor = {0, 0.5f};
    h->localPosition = {s.x * t, 0, 0};
  }
}

// ---------------------------------------------------------------- Dropdown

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

// ---------------------------------------------------------------- AudioSource

void AudioSource::Play() {
  World& w = world();
  auto* audio = w.platform().audio;
  if (audio && voice_) audio->stop(voice_);
  voice_ = 0;
  if (audio && clip.id) voice_ = audio->play(clip.id, mute ? 0 : volume_, loop);
  if (w.observer()) w.observer()->onAudio(gameObject(), true, volume_);
}

void AudioSource::Stop() {
  World& w = world();
  bool was = voice_ != 0;
  if (auto* audio = w.platform().audio; audio && voice_) audio->stop(voice_);
  voice_ = 0;
  if (was && w.observer()) w.observer()->onAudio(gameObject(), false, volume_);
}

bool AudioSource::isPlaying() {
  if (!voice_) return false;
  auto* audio = world().platform().audio;
  return audio && audio->playing(voice_);
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (auto* audio = world().platform().audio; audio && voice_) audio->setVolume(voice_, mute ? 0 : volume_);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  auto* audio = world().platform().audio;
  if (!audio || !c.id || mute) return;
  audio->playOneShot(c.id, volume_ * volumeScale);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// ---------------------------------------------------------------- registration

bool FieldTraits<TextAlign>::read(const YAML::Node& n, TextAlign& out, FieldContext& ctx, std::string* err) {
  static const std::pair<const char*, TextAlign> names[] = {
      {"upper-left", TextAlign::UpperLeft},     {"upper-center", TextAlign::UpperCenter},
      {"middle-left", TextAlign::MiddleLeft},   {"middle-center", TextAlign::MiddleCenter},
      {"lower-center", TextAlign::LowerCenter}, {"upper-right", TextAlign::UpperRight},
      {"middle-right", TextAlign::MiddleRight}};
  std::string s;
  if (!FieldTraits<std::string>::read(n, s, ctx, err)) return false;
  for (auto& [name, a] : names) {
    if (s == name) {
      out = a;
      return true;
    }
  }
  *err = "unknown alignment \"" + s + "\" (upper-left, upper-center, upper-right, middle-left, middle-center, middle-right, lower-center)";
  return false;
}

void registerWidgetTypes(TypeRegistry& reg) {
  reg.add<Graphic>("Graphic").field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  reg.add<Image>("Image")
      .base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("filled", &Image::filled)
      .field("fillVertical", &Image::fillVertical)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect);
  reg.add<Text>("Text")
      .base<Graphic>()
      .field("text", &Text::text_)
      .field("fontSize", &Text::fontSize_)
      .field("alignment", &Text::alignment)
      .field("lineSpacing", &Text::lineSpacing)
      .field("face", &Text::face);
  reg.add<MeshEffect>("MeshEffect");
  reg.add<Button>("Button")
      .field("interactable", &Button::interactable_)
      .field("onClick", &Button::onClick)
      .field("pressedTint", &Button::pressedTint);
  reg.add<Slider>("Slider")
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable_)
      .field("value", &Slider::value_)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChanged);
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
  reg.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume_)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop);
  reg.add<DropdownBlocker>("DropdownBlocker");
  reg.add<DropdownRow>("DropdownRow");
}

}  // namespace vesk
