#include "engine/world.h"

#include <algorithm>
#include <cmath>

#include "engine/gui.h"
#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/widgets.h"

namespace vesk {
namespace {

// Cuts the quads of items [first, end) to the mask: a quad is drawn only
// where it lies inside, its picture cut with it. The quads of the runtime's
// graphics are upright rectangles (top-left, top-right, bottom-right, bottom-left).
struct MaskRect {
  float x0, y0, x1, y1;
};
void clipToMask(platform::DrawList& list, size_t first, const MaskRect& m) {
  for (size_t i = first; i < list.size(); ++i) {
    auto& vs = list.items[i].vertices;
    for (size_t q = 0; q + 3 < vs.size(); q += 4) {
      platform::Vertex* v = &vs[q];
      float x0 = v[0].x, x1 = v[1].x, y0 = v[0].y, y1 = v[2].y;
      if (x1 <= x0 || y1 <= y0) continue;
      float cx0 = std::max(x0, m.x0), cx1 = std::min(x1, m.x1);
      float cy0 = std::max(y0, m.y0), cy1 = std::min(y1, m.y1);
      if (cx0 >= cx1 || cy0 >= cy1) {
        for (int k = 0; k < 4; ++k) v[k].x = v[0].x, v[k].y = v[0].y;  // nothing of it shows
        continue;
      }
      if (cx0 == x0 && cx1 == x1 && cy0 == y0 && cy1 == y1) continue;
      float u0 = v[0].u, u1 = v[1].u, t0 = v[0].v, t1 = v[2].v;
      auto lerp = [](float a, float b, float f) { return a + (b - a) * f; };
      float nu0 = lerp(u0, u1, (cx0 - x0) / (x1 - x0)), nu1 = lerp(u0, u1, (cx1 - x0) / (x1 - x0));
      float nt0 = lerp(t0, t1, (cy0 - y0) / (y1 - y0)), nt1 = lerp(t0, t1, (cy1 - y0) / (y1 - y0));
      v[0].x = cx0, v[0].y = cy0, v[0].u = nu0, v[0].v = nt0;
      v[1].x = cx1, v[1].y = cy0, v[1].u = nu1, v[1].v = nt0;
      v[2].x = cx1, v[2].y = cy1, v[2].u = nu1, v[2].v = nt1;
      v[3].x = cx0, v[3].y = cy1, v[3].u = nu0, v[3].v = nt1;
    }
  }
}
World* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

World::World(platform::Platform platform, SceneLibrary* scenes) : platform_(platform), scenes_(scenes) {
  g_current = this;
}

World::~World() {
  observer_ = nullptr;  // whoever watched is going away with us
  for (auto& r : sceneRoots_) destroyObjectTree(r.get());
  for (auto& r : persistentRoots_) destroyObjectTree(r.get());
  sequences_.clear();
  if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }

float World::screenWidth() const {
  return platform_.system ? static_cast<float>(platform_.system->screen().width) : 1080.0f;
}
float World::screenHeight() const {
  return platform_.system ? static_cast<float>(platform_.system->screen().height) : 1920.0f;
}

// ---------------------------------------------------------------- scenes

bool World::loadSceneNow(const std::string& name, std::string* error) {
  std::vector<std::shared_ptr<GameObject>> roots;
  std::vector<ContentError> errors;
  int id = nextSceneId_++;
  if (!scenes_ || !scenes_->instantiate(name, *this, id, roots, errors)) {
    std::string msg;
    // Appended piece by piece: GCC 12 misreads `"..." + name` chains in
    // Release builds as overlapping copies (-Wrestrict).
    if (!scenes_) msg.append("no scenes to load \"").append(name).append("\" from");
    for (auto& e : errors) {
      if (!msg.empty()) msg += '\n';
      msg += e.str();
    }
    lastLoadError_ = msg;
    if (error) *error = msg;
    Log::error("scene \"" + name + "\" could not be loaded: " + msg);
    return false;
  }
  lastLoadError_.clear();
  // The old scene goes, except what survives scene changes.
  std::vector<std::shared_ptr<GameObject>> old;
  old.swap(sceneRoots_);
  for (auto& r : old) {
    destroyObjectTree(r.get());
    graveyard_.push_back(r);
  }
  sceneName_ = name;
  sceneId_ = id;
  for (auto& r : roots) {
    r->scene_ = id;
    sceneRoots_.push_back(r);
  }
  std::function<void(GameObject*)> reg = [&](GameObject* o) {
    for (auto& c : o->components_) registerComponent(c.get());
    for (auto& ch : o->children_) reg(ch.get());
  };
  for (auto& r : roots) {
    reg(r.get());
    r->refreshHierarchy(true);
  }
  for (auto& r : roots)
    if (!r->destroyed()) awaken(r.get());
  if (observer_) observer_->onSceneLoaded(name);
  return true;
}

void World::LoadScene(const std::string& name) { pendingLoads_.push_back(name); }

void World::performSceneLoads() {
  std::vector<std::string> loads;
  loads.swap(pendingLoads_);
  for (auto& n : loads) loadSceneNow(n);
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(const std::string& name, GameObject* parent) {
  auto obj = std::make_shared<GameObject>(name);
  obj->world_ = this;
  if (parent) {
    obj->parent_ = parent;
    obj->scene_ = parent->scene_;
    parent->children_.push_back(obj);
  } else {
    obj->scene_ = sceneId_;
    sceneRoots_.push_back(obj);
  }
  obj->refreshHierarchy(!parent || parent->activeInHierarchy());
  return obj.get();
}

void World::attachRoot(std::shared_ptr<GameObject> root) {
  if (root->dontDestroyOnLoad_)
    persistentRoots_.push_back(std::move(root));
  else
    sceneRoots_.push_back(std::move(root));
}

void World::detachRoot(GameObject* root) {
  auto same = [&](const std::shared_ptr<GameObject>& p) { return p.get() == root; };
  std::erase_if(sceneRoots_, same);
  std::erase_if(persistentRoots_, same);
}

void World::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  while (obj->parent_) obj = obj->parent_;
  if (obj->dontDestroyOnLoad_) return;
  auto it = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [&](auto& p) { return p.get() == obj; });
  if (it == sceneRoots_.end()) return;
  obj->dontDestroyOnLoad_ = true;
  obj->scene_ = -1;
  persistentRoots_.push_back(*it);
  sceneRoots_.erase(it);
}

void World::destroyComponentNow(Component* c) {
  if (c->destroyed()) return;
  if (c->onEnableCalled_) {
    c->onEnableCalled_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  c->markDestroyed();
}

void World::destroyObjectTree(GameObject* obj) {
  if (obj->destroyed()) return;
  std::vector<std::shared_ptr<GameObject>> kids = obj->children_;
  for (auto& k : kids) destroyObjectTree(k.get());
  std::vector<std::shared_ptr<Component>> comps = obj->components_;
  for (auto& c : comps) {
    destroyComponentNow(c.get());
    componentGraveyard_.push_back(c);
  }
  obj->markDestroyed();
  obj->hierActive_ = false;
}

void World::Destroy(GameObject* obj) {
  if (!obj || obj->destroyed()) return;
  std::shared_ptr<GameObject> keep = obj->shared_from_this();
  graveyard_.push_back(keep);
  destroyObjectTree(obj);
  if (obj->parent_) {
    std::erase(obj->parent_->children_, keep);
  } else {
    detachRoot(obj);
  }
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed()) return;
  GameObject* o = c->gameObject();
  auto it = std::find_if(o->components_.begin(), o->components_.end(), [&](auto& p) { return p.get() == c; });
  if (it != o->components_.end()) componentGraveyard_.push_back(*it);
  destroyComponentNow(c);
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  for (auto& r : persistentRoots_)
    if (!r->destroyed()) out.push_back(r.get());
  for (auto& r : sceneRoots_)
    if (!r->destroyed()) out.push_back(r.get());
  return out;
}

void World::forEachObject(const std::function<void(GameObject*)>& fn) const {
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (o->destroyed()) return;
    fn(o);
    for (auto& ch : o->children_) walk(ch.get());
  };
  for (GameObject* r : roots()) walk(r);
}

GameObject* World::Find(const std::string& name) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject* o) {
    if (!found && o->name() == name && o->activeInHierarchy()) found = o;
  });
  return found;
}

GameObject* World::findAny(const std::string& name) const {
  GameObject* found = nullptr;
  forEachObject([&](GameObject* o) {
    if (!found && o->name() == name) found = o;
  });
  return found;
}

GameObject* World::findPath(const std::string& path) const {
  size_t start = 0;
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (GameObject* r : roots()) {
    if (r->name() != first) continue;
    GameObject* cur = r;
    start = slash;
    while (cur && start != std::string::npos) {
      size_t next = path.find('/', start + 1);
      cur = cur->child(path.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
      start = next;
    }
    if (cur) return cur;
  }
  return nullptr;
}

namespace {
// The first component of `type` in hierarchy order under `o`. An object not
// active in the hierarchy has no active descendant, so with activeOnly its
// subtree is passed over whole; the walk ends at the first match.
Component* firstComponentUnder(const GameObject* o, const TypeInfo* type, bool activeOnly) {
  if (o->destroyed() || (activeOnly && !o->activeInHierarchy())) return nullptr;
  for (auto& c : o->components()) {
    if (c->destroyed() || !c->type() || (c->type() != type && !c->type()->isA(type))) continue;
    if (activeOnly && !c->enabled()) continue;
    return c.get();
  }
  for (auto& ch : o->children())
    if (Component* found = firstComponentUnder(ch.get(), type, activeOnly)) return found;
  return nullptr;
}
}  // namespace

Component* World::findComponent(const TypeInfo* type, bool activeOnly) const {
  if (!type) return nullptr;
  for (auto* roots : {&persistentRoots_, &sceneRoots_})
    for (auto& r : *roots)
      if (Component* found = firstComponentUnder(r.get(), type, activeOnly)) return found;
  return nullptr;
}

int World::countComponents(const TypeInfo* type) const {
  int n = 0;
  forEachObject([&](GameObject* o) {
    for (auto& c : o->components_)
      if (!c->destroyed() && c->type() && c->type()->isA(type)) ++n;
  });
  return n;
}

void World::registerComponent(Component* c) {
  live_.emplace_back(c);
  stepListsStale_ = true;
  notStarted_.emplace_back(c);
  startsMayBeDue_ = true;
}

void World::awaken(GameObject* root) {
  if (!root->activeInHierarchy()) return;
  root->activationChanged(true);
}

// ---------------------------------------------------------------- delayed calls and sequences

void World::invoke(Component* owner, const OpInfo* op, float seconds) {
  delayed_.push_back(Delayed{Ref<Component>(owner), op, time_ + std::max(0.0f, seconds), delayedOrder_++});
}

void World::cancelInvokes(Component* owner) {
  std::erase_if(delayed_, [&](const Delayed& d) { return d.owner.get() == owner || !d.owner; });
}

bool World::isInvoking(const Component* owner, const std::string& op) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const Delayed& d) { return d.owner.get() == owner && d.op->name == op; });
}

void World::runDelayed() {
  const unsigned long long limit = delayedOrder_;
  for (;;) {
    auto best = delayed_.end();
    for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
      if (it->order >= limit || it->due > time_ + kTimeEpsilon) continue;
      if (best == delayed_.end() || it->due < best->due || (it->due == best->due && it->order < best->order)) best = it;
    }
    if (best == delayed_.end()) break;
    Delayed d = *best;
    delayed_.erase(best);
    if (Component* c = d.owner.get()) {
      OpArg none;
      d.op->call(*c, none);
    }
  }
  std::erase_if(delayed_, [](const Delayed& d) { return !d.owner; });
}

void World::startSequence(Component* owner, Sequence seq) {
  if (seq.done()) return;
  seq.setResumableFrom(frame_ + 1);
  sequences_.push_back(Running{Ref<Component>(owner), std::move(seq)});
}

void World::stopSequences(Component* owner) {
  for (auto& r : sequences_)
    if (r.owner.get() == owner) r.cancelled = true;
}

void World::runSequences(SequenceWait which) {
  for (size_t i = 0; i < sequences_.size(); ++i) {
    Running& r = sequences_[i];
    if (r.cancelled || r.seq.done()) continue;
    Component* owner = r.owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      r.cancelled = true;
      continue;
    }
    if (r.seq.waitingFor() != which) continue;
    if (which == SequenceWait::NextFrame && r.seq.resumableFrom() > frame_) continue;
    r.seq.resume();
    Running& after = sequences_[i];  // the vector may have grown
    if (!after.seq.done()) after.seq.setResumableFrom(frame_ + 1);
  }
  std::erase_if(sequences_, [](const Running& r) { return r.cancelled || r.seq.done(); });
}

// ---------------------------------------------------------------- the frame

void World::runStarts() {
  // Only when something may have become ready: a new component, or one switched on.
  if (notStarted_.empty() || !startsMayBeDue_) return;
  startsMayBeDue_ = false;
  // Start() may add components: they wait in the list for a later frame.
  std::vector<Ref<Component>> waiting;
  waiting.swap(notStarted_);
  for (auto& r : waiting) {
    Component* c = r.get();
    if (!c || c->started_) continue;
    if (!c->awoken_ || !c->isActiveAndEnabled()) {
      notStarted_.push_back(r);  // starts once it is first enabled
      continue;
    }
    c->started_ = true;
    c->Start();
  }
}

void World::refreshStepLists() {
  if (!stepListsStale_) return;
  stepListsStale_ = false;
  updaters_.clear();
  painters_.clear();
  for (const Ref<Component>& r : live_) {
    Component* c = r.get();
    if (!c) continue;
    if (!c->noUpdate_) updaters_.push_back(r);
    if (!c->noGui_) painters_.push_back(r);
  }
}

void World::runUpdates() {
  refreshStepLists();
  const size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updaters_[i].get();
    if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
    c->Update();
    if (c->noUpdate_) stepListsStale_ = true;
  }
}

void World::broadcastPause(bool paused) {
  const size_t n = live_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = live_[i].get();
    if (c && c->awoken_ && c->gameObject()->activeInHierarchy()) c->OnApplicationPause(paused);
  }
}

namespace {
constexpr GameObject::Bounds kCanvas{0, 0, 1080, 1920};
// A view marked `clip` whose rectangle is off the canvas: neither drawn nor hit.
bool clippedAway(const GameObject* obj, const Affine& world) {
  if (!obj->rect.clip) return false;
  GameObject::Bounds b = obj->canvasBounds(world);
  return b.x1 < kCanvas.x0 || b.x0 > kCanvas.x1 || b.y1 < kCanvas.y0 || b.y0 > kCanvas.y1;
}
}  // namespace

void World::collectGraphics(GameObject* obj, const Affine& parentWorld, std::vector<Drawn>& out, Mask mask) const {
  if (obj->destroyed() || !obj->activeSelf()) return;
  Affine world = obj->parent() ? parentWorld.then(obj->localTransform()) : obj->localTransform();
  if (clippedAway(obj, world)) return;
  if (obj->rect.mask) {
    GameObject::Bounds b = obj->canvasBounds(world);
    Mask m{true, b.x0, b.y0, b.x1, b.y1};
    if (mask.on) {
      m.x0 = std::max(m.x0, mask.x0), m.y0 = std::max(m.y0, mask.y0);
      m.x1 = std::min(m.x1, mask.x1), m.y1 = std::min(m.y1, mask.y1);
    }
    mask = m;
  }
  for (auto& c : obj->components_) {
    if (c->destroyed() || !c->enabled()) continue;
    if (Graphic* g = c->asGraphic()) out.push_back({g, obj, world, mask});
  }
  for (auto& ch : obj->children_) collectGraphics(ch.get(), world, out, mask);
}

// A window sliding away takes no taps: while a move carries an object to a
// resting place off the canvas, the player's taps go to what it uncovers, not
// to the window on its way out (closing a window slides it for most of a
// second, and a tap on the view in that time would otherwise be lost).
bool World::leavingTheCanvas(const GameObject* obj, const Affine& parentWorld, const Affine& world) const {
  Vec3 to;
  if (!tweens_.restingPlace(obj, &to)) return false;
  float dx = to.x - obj->localPosition.x, dy = to.y - obj->localPosition.y;
  Affine there = world;
  if (obj->parent()) {
    there.tx += parentWorld.a * dx + parentWorld.c * dy;
    there.ty += parentWorld.b * dx + parentWorld.d * dy;
  } else {
    there.tx += dx;
    there.ty += dy;
  }
  Vec2 c[4];
  obj->corners(there, c);
  float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return maxX <= 0 || minX >= 1080 || maxY <= 0 || minY >= 1920;
}

// The drawing order walked backwards (last child first, then the object's own
// graphics), so the first raycast target under the point is the topmost one.
GameObject* World::hitTest(GameObject* obj, const Affine& parentWorld, float x, float y) const {
  if (obj->destroyed() || !obj->activeSelf()) return nullptr;
  Affine world = obj->parent() ? parentWorld.then(obj->localTransform()) : obj->localTransform();
  // Nothing of a clipped subtree lies outside its rectangle (so a view off the
  // canvas is passed over at once); a masked subtree takes taps only inside the mask's rectangle.
  if (obj->rect.clip && !obj->canvasBounds(world).contains(x, y)) return nullptr;
  if (tweens_.count() > 0 && leavingTheCanvas(obj, parentWorld, world)) return nullptr;
  if (obj->rect.mask && !obj->containsCanvasPoint(world, x, y)) return nullptr;
  for (auto ch = obj->children_.rbegin(); ch != obj->children_.rend(); ++ch)
    if (GameObject* hit = hitTest(ch->get(), world, x, y)) return hit;
  for (auto c = obj->components_.rbegin(); c != obj->components_.rend(); ++c) {
    if ((*c)->destroyed() || !(*c)->enabled()) continue;
    Graphic* g = (*c)->asGraphic();
    if (g && g->raycastTarget && obj->containsCanvasPoint(world, x, y)) return obj;
  }
  return nullptr;
}

GameObject* World::raycast(float x, float y) const {
  // Roots drawn over the drawing pass are on top of everything, so they take taps first.
  for (bool over : {true, false})
    for (auto* roots : {&sceneRoots_, &persistentRoots_})
      for (auto r = roots->rbegin(); r != roots->rend(); ++r)
        if ((*r)->overDrawingPass == over)
          if (GameObject* hit = hitTest(r->get(), Affine{}, x, y)) return hit;
  return nullptr;
}

PointerHandler* World::handlerFor(GameObject* hit) const {
  for (GameObject* o = hit; o; o = o->parent()) {
    for (auto& c : o->components_) {
      if (c->destroyed() || !c->enabled()) continue;
      if (auto* h = dynamic_cast<PointerHandler*>(c.get())) return h;
    }
  }
  return nullptr;
}

namespace {
Vec2 canvasOrigin(const GameObject* o) {
  Vec2 c[4];
  o->corners(c);
  return c[0];
}
}  // namespace

// A release taps the control it pressed when it comes up over it, as ever; and
// also when the finger held still (within the slop) and the control is still
// the topmost under the finger's place on it, wherever the control is now. So
// a control that slides while it is held (a window coming in) takes its tap,
// a finger that trembles over a hotspot's edge does not lose it, and a control
// that went away (another view came on screen) or was covered (a window slid
// over it) does not take it.
bool World::releaseTaps(const Press& p, float x, float y) const {
  Component* c = p.handler.get();
  if (!c || !c->isActiveAndEnabled()) return false;
  auto* h = dynamic_cast<PointerHandler*>(c);
  if (!h || !h->interactable()) return false;
  if (handlerFor(raycast(x, y)) == h) return true;
  if (p.strayed || std::hypot(x - p.x, y - p.y) > kTapSlop) return false;
  Vec2 now = canvasOrigin(c->gameObject());
  float px = p.x + (now.x - p.controlAt.x), py = p.y + (now.y - p.controlAt.y);
  if (!kCanvas.contains(px, py)) return false;  // carried off the screen
  return handlerFor(raycast(px, py)) == h;
}

void World::tap(float x, float y) {
  handleInput({{platform::InputEvent::Type::PointerDown, x, y, 99}, {platform::InputEvent::Type::PointerUp, x, y, 99}});
}

void World::handleInput(const std::vector<platform::InputEvent>& events) {
  using T = platform::InputEvent::Type;
  for (const auto& e : events) {
    switch (e.type) {
      case T::PointerDown: {
        std::erase_if(presses_, [&](const Press& p) { return p.pointer == e.pointer; });
        PointerHandler* h = handlerFor(raycast(e.x, e.y));
        if (!h || !h->interactable()) break;
        Component* comp = dynamic_cast<Component*>(h);
        presses_.push_back(Press{e.pointer, Ref<Component>(comp), e.x, e.y, canvasOrigin(comp->gameObject())});
        h->pointerDown(e.x, e.y);
        break;
      }
      case T::PointerMove:
        for (auto& p : presses_)
          if (p.pointer == e.pointer) {
            if (std::hypot(e.x - p.x, e.y - p.y) > kTapSlop) p.strayed = true;
            if (Component* c = p.handler.get()) dynamic_cast<PointerHandler*>(c)->pointerDrag(e.x, e.y);
          }
        break;
      case T::PointerUp: {
        auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == e.pointer; });
        if (it == presses_.end()) break;
        Press press = *it;
        presses_.erase(it);
        Component* c = press.handler.get();
        if (!c) break;
        auto* h = dynamic_cast<PointerHandler*>(c);
        h->pointerUp(e.x, e.y, releaseTaps(press, e.x, e.y));
        break;
      }
      case T::Wheel: {
        // The nearest control under the mouse that scrolls takes the wheel.
        for (GameObject* o = raycast(e.x, e.y); o; o = o->parent()) {
          bool taken = false;
          for (auto& c : o->components_) {
            if (c->destroyed() || !c->enabled()) continue;
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && h->interactable() && h->pointerWheel(e.x, e.y, e.wheel)) {
              taken = true;
              break;
            }
          }
          if (taken) break;
        }
        break;
      }
      case T::Back:
        backDown_ = true;
        break;
      case T::Pause:
        broadcastPause(true);
        break;
      case T::Resume:
        broadcastPause(false);
        break;
      case T::Quit:
        break;
    }
  }
}

void World::draw() {
  drawList_.begin();
  auto emitRoots = [this](bool over) {
    drawn_.clear();
    for (auto* roots : {&persistentRoots_, &sceneRoots_})
      for (auto& r : *roots)
        if (r->overDrawingPass == over) collectGraphics(r.get(), Affine{}, drawn_);
    for (auto& d : drawn_) {
      size_t first = drawList_.size();
      d.graphic->emit(drawList_, d.world);
      if (d.mask.on) clipToMask(drawList_, first, MaskRect{d.mask.x0, d.mask.y0, d.mask.x1, d.mask.y1});
    }
  };
  emitRoots(false);
  Gui gui(drawList_, screenWidth(), screenHeight());
  refreshStepLists();
  const size_t n = painters_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = painters_[i].get();
    if (c && c->started_ && c->isActiveAndEnabled()) {
      c->OnGUI(gui);
      if (c->noGui_) stepListsStale_ = true;
    }
  }
  emitRoots(true);
  drawList_.end();
  if (platform_.graphics) platform_.graphics->present(drawList_);
}

void World::purge() {
  // Components first: their objects are still kept alive by the graveyard.
  for (auto& c : componentGraveyard_) {
    GameObject* o = c->gameObject();
    if (o && !o->destroyed()) std::erase(o->components_, c);
  }
  bool anyGone = !componentGraveyard_.empty() || !graveyard_.empty();
  componentGraveyard_.clear();
  graveyard_.clear();
  if (anyGone) {
    std::erase_if(live_, [](const Ref<Component>& r) { return !r; });
    stepListsStale_ = true;
  }
}

void World::runFrame(const std::vector<platform::InputEvent>& events, const InputHook& hook) {
  World* previous = g_current;
  g_current = this;
  backDown_ = false;
  runStarts();
  handleInput(events);
  if (hook) hook();
  runUpdates();
  runDelayed();
  runSequences(SequenceWait::NextFrame);
  tweens_.update(dt_);
  draw();
  runSequences(SequenceWait::EndOfFrame);
  performSceneLoads();
  purge();
  time_ += dt_;
  ++frame_;
  g_current = previous ? previous : this;
}

}  // namespace vesk
