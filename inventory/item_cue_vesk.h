// Shows the player where a new item went. Slot k always holds item k, so a
// first pickup can land anywhere in the bar: whenever a slot's icon comes on,
// or changes its look while it stays (the kettle filled, the torch working,
// the second battery), the icon flies from the middle of the view into its
// slot and the slot glows for a moment. While a close-up is open (an item
// picked up shows itself there first) the cue waits, and plays as the
// close-up closes; a new item is not drawn in its slot until then, an item
// in a new form stays drawn there. A room scene that begins with items in the bar (a
// continued game) cues nothing. The cue only draws: it never takes a tap and
// changes no flag.
#pragma once
#include <array>
#include <cstdint>
#include <deque>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class ItemCueVesk : public Component {
 public:
  std::array<Ref<GameObject>, 10> Item;  // Item1 ... Item10, the slot icons (with their form overlays)
  std::array<Ref<GameObject>, 10> Glow;  // Glow1 ... Glow10, each slot's glow, hidden while idle
  Ref<GameObject> PanelItems;            // the close-up panel; x = ClosedX is closed
  Ref<GameObject> FlyFrom;               // the icon leaves from the middle of this (the view area)
  float ClosedX = -2500;
  float FlyTime = 0.45f;    // seconds from the view into the slot
  float GlowTime = 1.5f;    // seconds the slot glows once the icon is in
  float FlyScale = 2.0f;    // the icon's size as it leaves, against its size in the slot
  float GlowAlpha = 0.85f;  // the glow's strongest opacity

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // What the slot (1..10) does now: for tests and the screenshots.
  bool flying(int slot) const;
  bool glowing(int slot) const;
  bool waiting(int slot) const;
  // How each slot's icon looks now: 0 when it is not shown; otherwise
  // which of its pictures are drawn. A change of a shown one is a new form.
  uint32_t look(int slot) const;

 private:
  bool closeUpOpen() const;
  void land(int slot);
  void place(int slot, float t);
  void setGlow(int slot, float alpha);

  struct Rest {
    Vec3 position{};
    Vec2 size{};
    bool known = false;
  };
  std::array<Rest, 10> rest_{};
  std::array<uint32_t, 10> looks_{};
  std::array<float, 10> glowLeft_{};
  std::array<float, 10> glowFull_{};
  std::array<bool, 10> waiting_{};
  std::array<bool, 10> arriving_{};  // the cue to come brings a new item (not a new form)
  std::deque<int> queue_;  // slots whose flight comes next, in the order their items came
  int flyingSlot_ = 0;
  float flown_ = 0;
  Vec2 flyFrom_{};  // the canvas point the icon leaves from
  bool flyFromKnown_ = false;
  bool seen_ = false;  // the first frame's looks are the bar as the scene began
};

void registerItemCueVesk(TypeRegistry& reg);

}  // namespace vesk
