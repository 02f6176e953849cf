/*
 * Each frame turns the held and used-up flags into a packed order of the ten slots, moves a slot
 * whose place changed at once, and lets its tile catch up through an offset that shrinks to zero.
 * Start has to find all ten slots first, or Update does nothing. Disabling ends the running slides
 * with their tiles at rest.
 */
#include "inventory/item_pack_vesk.h"

#include <algorithm>

#include "core/flag_stores.h"
#include "core/flags.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace vesk {

// Two passes hand out consecutive numbers, so the result holds each of 0..9 exactly once. With
// only slots 3 and 7 in the bar, slot 3 gets 0, slot 7 gets 1, slot 1 gets 2 and slot 10 gets 9.
std::array<int, 10> packedPlaces(const std::array<bool, 10>& inBar) {
  std::array<int, 10> place{};
  int next = 0;
  for (bool first : {true, false})
    for (int i = 0; i < 10; ++i)
      if (inBar[i] == first) place[i] = next++;
  return place;
}

void ItemPackVesk::Start() {
  ready_ = false;
  for (size_t i = 0; i < 10; ++i) {
    GameObject* s = Slot[i].get();
    if (!s) return;
    places_[i] = s->localPosition;
    if (GameObject* t = Tile[i].get()) tileRest_[i] = t->localPosition;
  }
  // Row by row from the top, left to right within a row.
  std::sort(places_.begin(), places_.end(), [](const Vec3& a, const Vec3& b) {
    // The compare is exact: slots of one row need the very same y, or x no longer decides their
    // order.
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
  });
  // -1 equals no place, so the first Update places every slot.
  target_.fill(-1);
  ready_ = true;
}

int ItemPackVesk::placeOf(int slot) const {
  if (slot < 1 || slot > 10 || !ready_ || !placed_) return -1;
  return target_[slot - 1];
}

bool ItemPackVesk::sliding(int slot) const { return slot >= 1 && slot <= 10 && slides_[slot - 1].on; }

Vec3 ItemPackVesk::placePosition(int place) const {
  if (place < 0 || place > 9) return {};
  return places_[place];
}

void ItemPackVesk::setOffset(size_t i, Vec3 offset) {
  GameObject* t = Tile[i].get();
  if (!t) return;
  const Vec3& r = tileRest_[i];
  t->localPosition = {r.x + offset.x, r.y + offset.y, r.z + offset.z};
}

void ItemPackVesk::Update() {
  if (!ready_) return;
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  std::array<bool, 10> inBar{};
  for (int k = 1; k <= 10; ++k) inBar[k - 1] = fm->flags[flag::held(k)] && !fm->flags[flag::usedUp(k)];
  std::array<int, 10> want = packedPlaces(inBar);
  float dt = world().deltaTime();
  for (size_t i = 0; i < 10; ++i) {
    GameObject* s = Slot[i].get();
    if (!s) continue;
    Slide& sl = slides_[i];
    if (want[i] != target_[i]) {
      target_[i] = want[i];
      Vec3 was = s->localPosition;
      const Vec3& to = places_[want[i]];
      s->localPosition = to;
      if (!placed_ || SlideTime <= 0 || !Tile[i].get()) {
        sl.on = false;
        setOffset(i, {});
        continue;
      }
      // What the slot shows stays where it is on the screen (also halfway
      // through another slide), and slides from there into the new place.
      Vec3 off{};
      if (GameObject* t = Tile[i].get()) off = {t->localPosition.x - tileRest_[i].x, t->localPosition.y - tileRest_[i].y,
                                                t->localPosition.z - tileRest_[i].z};
      // The offset cancels the slot's jump. A slot going from x 300 to 200 with its tile at rest
      // starts at offset 100; if 40 of an earlier slide was left, it starts at 140.
      sl = {{was.x + off.x - to.x, was.y + off.y - to.y, was.z + off.z - to.z}, 0, true};
      setOffset(i, sl.from);
      continue;
    }
    if (!sl.on) continue;
    sl.elapsed += dt;
    if (sl.elapsed >= SlideTime) {
      sl.on = false;
      setOffset(i, {});
      continue;
    }
    // k falls from 1 to 0, fastest at the start: halfway through the time a quarter of the offset
    // is left.
    float k = 1 - applyEase(Ease::OutQuad, sl.elapsed / SlideTime);
    setOffset(i, {sl.from.x * k, sl.from.y * k, sl.from.z * k});
  }
  // Set after the loop, so no slot slides in the first pass.
  placed_ = true;
}

void ItemPackVesk::OnDisable() {
  // Nothing is left halfway: everything on its place.
  for (size_t i = 0; i < 10; ++i) {
    if (!slides_[i].on) continue;
    slides_[i].on = false;
    setOffset(i, {});
  }
}

void registerItemPackVesk(TypeRegistry& reg) {
  auto b = reg.add<ItemPackVesk>("ItemPackVesk");
  for (size_t i = 0; i < 10; ++i) {
    b.fieldElement("Slot" + std::to_string(i + 1), &ItemPackVesk::Slot, i);
    b.fieldElement("Tile" + std::to_string(i + 1), &ItemPackVesk::Tile, i);
  }
  b.field("SlideTime", &ItemPackVesk::SlideTime);
}

}  // namespace vesk
