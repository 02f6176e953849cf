// The runtime's UI components: pictures, text labels, buttons, sliders,
// dropdowns, audio sources, and mesh effects on text.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "platform/graphics.h"

namespace vesk {

// A bound call from a control to a component's operation (set in the scene
// or added in code). `dynamic` passes the control's value as the argument.
struct Binding {
  Ref<Component> target;
  const OpInfo* op = nullptr;
  OpArg arg;
  bool dynamic = false;
  Ref<GameObject> object;  // for SetActive bindings
  int setActive = -1;      // -1: an operation call; 0 or 1: hide or show `object`
  std::string describe;  // "Canvas/Room MovesVesk.STAGE002" for messages
};

void callBinding(const Binding& b, const OpArg* dynamicValue);

// Something drawn in the scene pass and hit by taps.
class Graphic : public Component {
 public:
  Graphic() { graphic_ = this; }
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Adds this graphic's quads to the list (canvas units); `world` is its object's transform.
  virtual void emit(platform::DrawList& list, const Affine& world) = 0;
  void SetVerticesDirty() { dirty_ = true; }

 protected:
  bool dirty_ = true;
};

class Image : public Graphic {
 public:
  Sprite sprite;
  // Filled images show only part of the picture, left to right (or bottom to top).
  bool filled = false;
  bool fillVertical = false;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  void emit(platform::DrawList& list, const Affine& world) override;
};

enum class TextAlign { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter, UpperRight, MiddleRight };

// A text label. Its geometry is one quad per character of the text, in text
// order (characters that draw nothing, such as spaces and line breaks, get an
// empty quad, so character positions and quad numbers always agree); each
// enabled mesh effect on the object may change the vertices before drawing.
class Text : public Graphic {
 public:
  void setText(const std::string& t);
  const std::string& text() const { return text_; }
  void setFontSize(int size);
  int fontSize() const { return fontSize_; }
  TextAlign alignment = TextAlign::MiddleCenter;
  float lineSpacing = 1.0f;
  std::string face = "auto";  // auto, latin, ja, ko, zh-Hant

  void emit(platform::DrawList& list, const Affine& world) override;
  // The vertices as last built (after the mesh effects).
  const std::vector<platform::Vertex>& vertices();
  void rebuild();

  // Scene fields write these directly.
  std::string text_;
  int fontSize_ = 40;

 private:
  std::vector<platform::Vertex> verts_;
  std::vector<platform::TextureId> quadTextures_;
};

class MeshEffect : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void ModifyMesh(std::vector<platform::Vertex>& vertices) = 0;
  void markGraphicDirty();
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool interactable() const = 0;
  virtual void pointerDown(float /*x*/, float /*y*/) {}
  virtual void pointerDrag(float /*x*/, float /*y*/) {}
  // `inside`: the pointer came up over the same control it went down on.
  virtual void pointerUp(float /*x*/, float /*y*/, bool /*inside*/) {}
};

class Button : public Component, public PointerHandler {
 public:
  bool interactable_ = true;
  std::vector<Binding> onClick;
  std::vector<std::function<void()>> listeners;  // added in code
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};

  bool interactable() const override { return interactable_; }
  void pointerDown(float x, float y) override;
  void pointerUp(float x, float y, bool inside) override;
  void OnDisable() override;
  void click();  // what a tap does

 private:
  void setPressedLook(bool pressed);
  bool pressed_ = false;
  Color savedColor_;
};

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

class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume_ = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Stop();
  void Pause() { Stop(); }
  bool isPlaying();
  float volume() const { return volume_; }
  void setVolume(float v);
  void PlayOneShot(const AudioClip& c, float volumeScale = 1.0f);

  void Start() override {
    if (playOnAwake) Play();
  }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::VoiceId voice_ = 0;
};

void registerWidgetTypes(TypeRegistry& reg);

}  // namespace vesk

namespace vesk {

// Scene files spell a binding as {target: PATH, type: TYPE, op: OP, arg: VALUE},
// or {target: PATH, op: SetActive, arg: true|false} to show or hide an object.
template <>
struct FieldTraits<Binding> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, Binding& out, FieldContext& ctx, std::string* err);
};

template <>
struct FieldTraits<TextAlign> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, TextAlign& out, FieldContext& ctx, std::string* err);
};

template <>
struct FieldTraits<OptionData> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, OptionData& out, FieldContext& ctx, std::string* err);
};

}  // namespace vesk
