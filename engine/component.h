// A behaviour attached to a scene object. The runtime calls its moments in a
// fixed order; its public operations are registered by name (registry.h).
#pragma once
#include <string>

#include "engine/ref.h"
#include "engine/sequence.h"

namespace vesk {

class GameObject;
class World;
struct TypeInfo;
class Gui;
class Graphic;

class Component : public Destroyable {
 public:
  virtual ~Component() = default;

  GameObject* gameObject() const { return object_; }
  const TypeInfo* type() const { return type_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Calls this component's own operation `op` (registered by name, no
  // argument) after `seconds` of game time. It dies with the component.
  void Invoke(const std::string& op, float seconds);
  void CancelInvoke();
  bool IsInvoking(const std::string& op) const;

  // Starts a timed sequence owned by this component: its first step runs now,
  // each later step once per frame. It dies with the component.
  void StartCoroutine(Sequence seq);
  void StopAllCoroutines();

  // Moments, called by the runtime.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A component without its own Update or OnGUI says so the first time (these
  // bodies run only when a type has none), and the frame stops asking it.
  virtual void Update() { noUpdate_ = true; }
  virtual void OnGUI(Gui&) { noGui_ = true; }
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDestroy() {}

  // Set by pictures and labels: what the drawing pass draws.
  Graphic* asGraphic() const { return graphic_; }

 protected:
  Graphic* graphic_ = nullptr;
  bool noUpdate_ = false, noGui_ = false;

 private:
  friend class GameObject;
  friend class World;
  friend class SceneLibrary;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
};

}  // namespace vesk
