/*
 * Carries out the room controller's steps: it moves the room and item panels to the wanted
 * picture, hides selection frames, handles the water sound and leaves the scene. Steps that need a
 * scene object or the fade manager report false when it is missing. Showing a view also requests
 * the pictures of the views its hotspots may lead to, using a table built from the scene and the
 * rule book. Registration ties these methods, and the book's rules for this type, to the operation
 * names that hotspots call.
 */
#include "room/moves_vesk.h"

#include "core/fade_manager.h"
#include "core/saved_records.h"
#include "core/views.h"
#include "engine/widgets.h"
#include "engine/world.h"

#include <cmath>
#include <cstdio>

namespace vesk {

bool MovesVesk::showView(int n) {
  GameObject* p = PanelRooms.get();
  if (!p) return false;
  p->localPosition = views::viewPosition(n);
  prefetchAround(n);
  return true;
}

namespace {
// Collects the pictures of an object and all its descendants, without testing whether they are
// active. A picture used twice is listed twice.
void picturesUnder(const GameObject* o, std::vector<platform::TextureId>& out) {
  for (const auto& c : o->components())
    if (auto* img = dynamic_cast<const Image*>(c.get()); img && img->sprite.id != platform::kNoTexture)
      out.push_back(img->sprite.id);
  for (const auto& ch : o->children()) picturesUnder(ch.get(), out);
}

// Every room view the controller's operation of this name may show, whatever the flags.
std::vector<int> viewsShownBy(const std::string& op) {
  std::vector<int> out;
  int n = 0;
  char rest = 0;
  // The trailing %c catches leftover text: "STAGE12" fills one value and gives view 12, while
  // "STAGE12b" fills two and is not taken as a view name.
  if (std::sscanf(op.c_str(), "STAGE%d%c", &n, &rest) == 1) out.push_back(n);
  if (const rules::TypeRules* t = rules::book().type("MovesVesk"))
    if (const rules::Rule* r = t->op(op))
      for (const rules::Case& c : r->cases)
        for (const rules::Step& s : c.steps)
          if (s.what == rules::Do::View) out.push_back(s.n);
  return out;
}
}  // namespace

// Works the view number out from the panel's offset: at x = -2 * kSpacing the sum is 1 + 2, view
// 3. Rounding absorbs small float errors.
void MovesVesk::Start() {
  // The view the scene starts on: its neighbours are read while the player looks.
  if (GameObject* p = PanelRooms.get())
    prefetchAround(1 + static_cast<int>(std::lround(-p->localPosition.x / views::kSpacing)));
}

void MovesVesk::prefetchAround(int n) {
  GameObject* panel = PanelRooms.get();
  platform::Graphics* g = world().platform().graphics;
  // The range check also protects the table lookup at the end, which is indexed by view number,
  // with entry 0 unused.
  if (!panel || !g || !g->prefetchesInBackground() || n < 1 || n > views::kViewCount) return;
  // The scan happens once, so hotspots bound after it are not taken into account. The resize below
  // makes the table non-empty even if no picture was found, which keeps the scan from repeating.
  if (neighbourPictures_.empty()) {
    // The view objects (View001 ...) and the views their hotspots lead to.
    std::vector<std::vector<platform::TextureId>> own(views::kViewCount + 1);
    std::vector<std::vector<int>> next(views::kViewCount + 1);
    for (const auto& v : panel->children()) {
      int at = 0;
      // "View001" gives 1. Children with other names or with numbers out of range are left out.
      if (std::sscanf(v->name().c_str(), "View%d", &at) != 1 || at < 1 || at > views::kViewCount) continue;
      picturesUnder(v.get(), own[at]);
      // Walks the view's whole subtree, since buttons may sit at any depth. Two hotspots leading
      // to the same view list it twice.
      std::vector<const GameObject*> stack{v.get()};
      while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (auto* b = o->GetComponent<Button>())
          for (const Binding& bind : b->onClick)
            if (bind.op)
              for (int to : viewsShownBy(bind.op->name))
                if (to >= 1 && to <= views::kViewCount && to != at) next[at].push_back(to);
        for (const auto& ch : o->children()) stack.push_back(ch.get());
      }
    }
    // The view's own pictures first: if they are still on their way, they stay asked for.
    neighbourPictures_.resize(views::kViewCount + 1);
    // This needs a pass of its own, because a hotspot may lead to a view whose pictures are
    // collected later in the scan. If view 3 leads only to view 4, entry 3 holds the pictures of
    // 3, then those of 4.
    for (int at = 1; at <= views::kViewCount; ++at) {
      neighbourPictures_[at] = own[at];
      for (int to : next[at]) neighbourPictures_[at].insert(neighbourPictures_[at].end(), own[to].begin(), own[to].end());
    }
  }
  if (!neighbourPictures_[n].empty()) g->prefetch(neighbourPictures_[n]);
}

bool MovesVesk::showCloseup(int k) {
  GameObject* p = PanelItems.get();
  if (!p) return false;
  p->localPosition = views::closeupPosition(k);
  return true;
}

bool MovesVesk::showCloseup(int item, int picture) {
  int k = views::closeupIndex(item, picture);
  // A negative index is refused before the panel moves.
  return k >= 0 && showCloseup(k);
}

bool MovesVesk::hideFrame(int item) {
  // Item 10 uses Waku[9]; the check keeps the index inside the array.
  if (item < 1 || item > 10) return false;
  GameObject* w = Waku[item - 1].get();
  if (!w) return false;
  w->SetActive(false);
  return true;
}

bool MovesVesk::stopWater() {
  AudioSource* water = MIZU1.get();
  if (!water) return false;
  water->Stop();
  return true;
}

bool MovesVesk::callLater(const std::string& op, float seconds) {
  Invoke(op, seconds);
  return true;
}

// A way out of the flat: the controller removes itself right after starting
// the fade, so no hotspot bound to it acts during the fade.
bool MovesVesk::leave(const std::string& scene, float seconds) {
  FadeManager* fade = FadeManager::Instance();
  // Returning before Destroy keeps the controller working when no fade can start.
  if (!fade) return false;
  fade->LoadLevel(scene, seconds);
  world().Destroy(this);
  return true;
}

void MovesVesk::MizuPlay() {
  if (AudioSource* s = MIZU1.get()) s->Play();
}

void MovesVesk::MizuStop() {
  if (AudioSource* s = MIZU1.get()) s->Stop();
}

void MovesVesk::Save() { saveGameFlags(); }

// The rule operations hold pointers into the book's list, so that list must stay in place for as
// long as the operations can be called.
void registerMovesVesk(TypeRegistry& reg) {
  auto b = reg.add<MovesVesk>("MovesVesk");
  b.field("PanelRooms", &MovesVesk::PanelRooms)
      .field("PanelItems", &MovesVesk::PanelItems)
      .field("MIZU1", &MovesVesk::MIZU1)
      .op("MizuPlay", &MovesVesk::MizuPlay)
      .op("MizuStop", &MovesVesk::MizuStop)
      .op("Save", &MovesVesk::Save);
  // The names count from 1 and the array from 0, so "Waku1" is element 0.
  for (size_t i = 0; i < 10; ++i) b.fieldElement("Waku" + std::to_string(i + 1), &MovesVesk::Waku, i);
  for (int n = 1; n <= views::kViewCount; ++n) b.op(views::viewName(n), [n](MovesVesk& m) { m.showView(n); });
  for (int k = 0; k < views::closeupCount(); ++k)
    b.op(views::closeupName(k), [k](MovesVesk& m) { m.showCloseup(k); });
  // Pickups, uses, movements and endings: each looks its rule up once, here.
  if (const rules::TypeRules* t = rules::book().type("MovesVesk"))
    for (const rules::Rule& r : t->ops) b.op(r.name, [rule = &r](MovesVesk& m) { rules::run(m, *rule); });
}

}  // namespace vesk
