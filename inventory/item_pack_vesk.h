// Packs the item bar: the slots of the items in the bar (held and not used
// up) sit left to right, row by row, in slot order, with no gaps, and the
// empty slots follow them, so the bar keeps its ten tiles and a player finds
// what he just picked up next to the rest. Slot k still holds only item k;
// only where its tile sits changes. The places are the ten places the scene
// lays the slots on, read row by row. When an item comes or goes, a slot
// that moves takes its new place at once (its tile and button: the empty
// tiles look alike, and a tap always reaches the slot whose place it is),
// while what it shows (its Tile: icon, glow and selection frame) slides
// there from where it was; the first frame (a continued game) slides
// nothing.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

// The place (0 = first, row by row) of each slot (index 0 = slot 1) when the
// slots whose entry in `inBar` is true come first, in slot order, and the
// others after them, in slot order.
std::array<int, 10> packedPlaces(const std::array<bool, 10>& inBar);

class ItemPackVesk : public Component {
 public:
  std::array<Ref<GameObject>, 10> Slot;  // Slot1 ... Slot10, the slots (tile and button)
  std::array<Ref<GameObject>, 10> Tile;  // Tile1 ... Tile10, what each slot shows, inside it
  float SlideTime = 0.2f;                // seconds a slot takes to its new place

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The place (0..9) slot `slot` (1..10) is at or heading for; -1 before the
  // first frame or for a bar that lacks a slot.
  int placeOf(int slot) const;
  bool sliding(int slot) const;
  // Where place `place` (0..9) lies in the bar.
  Vec3 placePosition(int place) const;

 private:
  struct Slide {
    Vec3 from{};  // the Tile's offset from its rest as the slide began
    float elapsed = 0;
    bool on = false;
  };
  void setOffset(size_t i, Vec3 offset);
  bool ready_ = false;   // all ten slots are there and their places known
  bool placed_ = false;  // the first frame put them in place
  std::array<Vec3, 10> places_{};
  std::array<Vec3, 10> tileRest_{};
  std::array<int, 10> target_{};
  std::array<Slide, 10> slides_{};
};

void registerItemPackVesk(TypeRegistry& reg);

}  // namespace vesk
