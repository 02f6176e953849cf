// The runtime's heart: the loaded scenes and their objects, the frame loop,
// time, delayed calls, timed sequences, tweens and the drawing pass.
//
// One frame runs: scene-start steps of new components, input (taps, keys,
// and the runner's calls), per-frame steps, delayed calls that are due,
// timed sequences, tweens, the drawing pass, the end of the frame (captures),
// then the scene loads requested during the frame.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "engine/tween.h"
#include "platform/platform.h"

namespace vesk {

class SceneLibrary;
class Graphic;
class PointerHandler;

// What the runtime reports to whoever watches it (the scripted runner's trace).
// The game's own reports (sounds, the fade, ads, sharing) are interfaces of
// the game's layers that the same watcher may also implement.
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  virtual void onSceneLoaded(const std::string& /*name*/) {}
  virtual void onAudio(GameObject* /*source*/, bool /*play*/, float /*volume*/) {}
};

class World {
 public:
  World(platform::Platform platform, SceneLibrary* scenes);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame is running (there is one per process in the game).
  static World* current();

  platform::Platform& platform() { return platform_; }
  SceneLibrary* scenes() { return scenes_; }
  void setObserver(WorldObserver* o) { observer_ = o; }
  WorldObserver* observer() { return observer_; }

  // --- time
  float deltaTime() const { return dt_; }
  void setDeltaTime(float dt) { dt_ = dt; }
  double time() const { return time_; }
  long long frameCount() const { return frame_; }

  // --- scenes
  // Loads `name` now as the current scene (the first scene, or tests). False on a content error.
  bool loadSceneNow(const std::string& name, std::string* error = nullptr);
  // Asks for `name` to replace the current scene at the end of this frame.
  void LoadScene(const std::string& name);
  const std::string& currentScene() const { return sceneName_; }
  int currentSceneId() const { return sceneId_; }
  // The message of the last scene that failed to load, or empty.
  const std::string& lastLoadError() const { return lastLoadError_; }

  // --- objects
  GameObject* createObject(const std::string& name, GameObject* parent = nullptr);
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);
  // Root objects: those that survive scene changes first, then the current scene's.
  std::vector<GameObject*> roots() const;
  // First object with this name that is active in the hierarchy.
  GameObject* Find(const std::string& name) const;
  // First object with this name, active or not.
  GameObject* findAny(const std::string& name) const;
  // "A/B/C" from a root.
  GameObject* findPath(const std::string& path) const;
  // First component of the type (or a type derived from it).
  Component* findComponent(const TypeInfo* type, bool activeOnly) const;
  template <class T>
  T* FindObjectOfType() const {
    return static_cast<T*>(findComponent(TypeRegistry::global().typeOf<T>(), true));
  }
  int countComponents(const TypeInfo* type) const;
  // Visits every live object in hierarchy order (parents before children).
  void forEachObject(const std::function<void(GameObject*)>& fn) const;

  // --- frame
  using InputHook = std::function<void()>;
  // Runs one whole frame; `hook` runs inside its input phase.
  void runFrame(const std::vector<platform::InputEvent>& events, const InputHook& hook = {});
  bool backKeyDown() const { return backDown_; }
  // Sends a tap through the real route: the topmost raycast target under the point.
  void tap(float x, float y);
  GameObject* raycast(float x, float y) const;
  const platform::DrawList& drawList() const { return drawList_; }
  float screenWidth() const;
  float screenHeight() const;

  // --- delayed calls, sequences, tweens (components use their own wrappers)
  void invoke(Component* owner, const OpInfo* op, float seconds);
  void cancelInvokes(Component* owner);
  bool isInvoking(const Component* owner, const std::string& op) const;
  void startSequence(Component* owner, Sequence seq);
  void stopSequences(Component* owner);
  Tweens& tweens() { return tweens_; }

  // Called by components that become live (scene loading and AddComponent).
  void registerComponent(Component* c);
  void awaken(GameObject* root);

 private:
  friend class GameObject;
  friend class SceneLibrary;
  void attachRoot(std::shared_ptr<GameObject> root);
  void detachRoot(GameObject* root);
  struct Delayed {
    Ref<Component> owner;
    const OpInfo* op;
    double due;
    unsigned long long order;
  };
  struct Running {
    Ref<Component> owner;
    Sequence seq;
    bool cancelled = false;
  };

  void runStarts();
  void handleInput(const std::vector<platform::InputEvent>& events);
  void runUpdates();
  void runDelayed();
  void runSequences(SequenceWait which);
  void draw();
  void performSceneLoads();
  void purge();
  void destroyObjectTree(GameObject* obj);
  void destroyComponentNow(Component* c);
  struct Mask {
    bool on = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // canvas units
    bool contains(float x, float y) const { return !on || (x >= x0 && x < x1 && y >= y0 && y < y1); }
  };
  struct Drawn {
    Graphic* graphic;
    GameObject* object;
    Affine world;
    Mask mask;
  };
  void collectGraphics(GameObject* obj, const Affine& parentWorld, std::vector<Drawn>& out, Mask mask) const;
  void collectGraphics(GameObject* obj, const Affine& parentWorld, std::vector<Drawn>& out) const {
    collectGraphics(obj, parentWorld, out, Mask());
  }
  GameObject* hitTest(GameObject* obj, const Affine& parentWorld, float x, float y) const;
  bool leavingTheCanvas(const GameObject* obj, const Affine& parentWorld, const Affine& world) const;
  mutable std::vector<Drawn> drawn_;  // reused every frame
  PointerHandler* handlerFor(GameObject* hit) const;
  void broadcastPause(bool paused);

  platform::Platform platform_;
  SceneLibrary* scenes_;
  WorldObserver* observer_ = nullptr;

  float dt_ = 1.0f / 60;
  double time_ = 0;
  long long frame_ = 0;

  std::vector<std::shared_ptr<GameObject>> persistentRoots_;
  std::vector<std::shared_ptr<GameObject>> sceneRoots_;
  std::vector<std::shared_ptr<GameObject>> graveyard_;
  std::vector<std::shared_ptr<Component>> componentGraveyard_;
  std::vector<Ref<Component>> live_;        // every live component in creation order
  // The live components that have an Update, and those that have an OnGUI, in
  // the same order; made again from live_ when it changes.
  std::vector<Ref<Component>> updaters_, painters_;
  bool stepListsStale_ = true;
  void refreshStepLists();
  std::vector<Ref<Component>> notStarted_;  // awaiting their scene-start step
  bool startsMayBeDue_ = false;

 public:
  // Something was switched on: a waiting scene-start step may now be due.
  void noteActivation() { startsMayBeDue_ = true; }

 private:
  std::string sceneName_;
  int sceneId_ = 0;
  int nextSceneId_ = 1;
  std::vector<std::string> pendingLoads_;
  std::string lastLoadError_;

  std::vector<Delayed> delayed_;
  unsigned long long delayedOrder_ = 0;
  std::vector<Running> sequences_;
  Tweens tweens_;

  platform::DrawList drawList_;
  bool backDown_ = false;
  // The control a pointer went down on, per pointer, until it comes up: where
  // the finger went down, where the control was then, and whether the finger
  // has since strayed further than a tap's slop.
  struct Press {
    int pointer;
    Ref<Component> handler;
    float x = 0, y = 0;
    Vec2 controlAt{};
    bool strayed = false;
  };
  std::vector<Press> presses_;
  bool releaseTaps(const Press& p, float x, float y) const;

 public:
  // How far (canvas units) a finger may wander between going down and coming
  // up and still tap what it went down on: 8 dp on the reference phone.
  static constexpr float kTapSlop = 21;

 private:
};

}  // namespace vesk
