#include "inventory/item_cue_vesk.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/tween.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {

namespace {

Vec2 centreOf(const GameObject& obj) {
  Vec2 c[4];
  obj.corners(c);
  return {(c[0].x + c[1].x + c[2].x + c[3].x) / 4, (c[0].y + c[1].y + c[2].y + c[3].y) / 4};
}

}  // namespace

void ItemCueVesk::Start() {
  for (size_t i = 0; i < 10; ++i) {
    if (GameObject* icon = Item[i].get()) rest_[i] = {icon->localPosition, icon->rect.size, true};
    if (GameObject* g = Glow[i].get()) {
      if (auto* img = g->GetComponent<Image>()) glowFull_[i] = img->color.a;
      g->SetActive(false);
    }
  }
}

uint32_t ItemCueVesk::look(int slot) const {
  if (slot < 1 || slot > 10) return 0;
  GameObject* icon = Item[slot - 1].get();
  if (!icon || !icon->activeInHierarchy()) return 0;
  // One bit for the icon, one for each picture laid over it, in order.
  uint32_t bits = 1, bit = 2;
  std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
    for (const auto& ch : o.children()) {
      if (!bit) return;
      auto* img = ch->GetComponent<Image>();
      if (ch->activeInHierarchy() && (!img || img->enabled())) bits |= bit;
      bit <<= 1;
      walk(*ch);
    }
  };
  walk(*icon);
  return bits;
}

bool ItemCueVesk::closeUpOpen() const {
  GameObject* p = PanelItems.get();
  return p && p->localPosition.x != ClosedX;
}

bool ItemCueVesk::flying(int slot) const { return slot >= 1 && slot <= 10 && flyingSlot_ == slot; }
bool ItemCueVesk::glowing(int slot) const { return slot >= 1 && slot <= 10 && glowLeft_[slot - 1] > 0; }
bool ItemCueVesk::waiting(int slot) const {
  if (slot < 1 || slot > 10) return false;
  return waiting_[slot - 1] || std::find(queue_.begin(), queue_.end(), slot) != queue_.end();
}

void ItemCueVesk::setGlow(int slot, float alpha) {
  GameObject* g = Glow[slot - 1].get();
  if (!g) return;
  g->SetActive(alpha > 0);
  if (auto* img = g->GetComponent<Image>()) img->color.a = alpha;
}

void ItemCueVesk::place(int slot, float t) {
  GameObject* icon = Item[slot - 1].get();
  const Rest& r = rest_[slot - 1];
  if (!icon || !r.known) return;
  icon->localPosition = r.position;
  icon->rect.size = r.size;
  if (t >= 1 || !flyFromKnown_) return;
  // Measured from where the slot is now, so the icon ends in its slot also
  // while the slot itself slides to another place of the bar.
  float k = applyEase(Ease::InOutQuad, std::clamp(t, 0.0f, 1.0f));
  float grow = FlyScale + (1 - FlyScale) * k;
  Vec2 at = centreOf(*icon);
  Vec2 off{flyFrom_.x - at.x, flyFrom_.y - at.y};
  icon->localPosition = {r.position.x + off.x * (1 - k), r.position.y + off.y * (1 - k), r.position.z};
  icon->rect.size = {r.size.x * grow, r.size.y * grow};
}

void ItemCueVesk::land(int slot) {
  place(slot, 1);
  glowLeft_[slot - 1] = GlowTime;
}

void ItemCueVesk::Update() {
  // New looks: a slot that came on, or changed its form while on.
  for (int slot = 1; slot <= 10; ++slot) {
    uint32_t now = look(slot);
    uint32_t before = looks_[slot - 1];
    looks_[slot - 1] = now;
    if (!seen_ || now == 0 || now == before) {
      if (now == 0) {
        waiting_[slot - 1] = false;
        glowLeft_[slot - 1] = 0;
        setGlow(slot, 0);
      }
      continue;
    }
    // A new item is not in the bar until its flight brings it; an item that
    // only took a new form never left it, so it stays drawn meanwhile.
    if (!waiting(slot)) arriving_[slot - 1] = before == 0;
    waiting_[slot - 1] = true;
  }
  seen_ = true;

  // The cues wait for the close-up to close (a new item's icon not drawn in
  // its slot meanwhile: it arrives there with its flight); then they join
  // the queue.
  for (int slot = 1; slot <= 10; ++slot) {
    GameObject* icon = Item[slot - 1].get();
    const Rest& r = rest_[slot - 1];
    if (!icon || !r.known || flyingSlot_ == slot) continue;
    bool hidden = arriving_[slot - 1] && waiting(slot);
    icon->rect.size = hidden ? Vec2{0, 0} : r.size;
  }
  if (!closeUpOpen())
    for (int slot = 1; slot <= 10; ++slot)
      if (waiting_[slot - 1]) {
        waiting_[slot - 1] = false;
        if (flyingSlot_ != slot && std::find(queue_.begin(), queue_.end(), slot) == queue_.end())
          queue_.push_back(slot);
      }

  float dt = world().deltaTime();
  if (flyingSlot_) {
    flown_ += dt;
    if (flown_ >= FlyTime || looks_[flyingSlot_ - 1] == 0) {
      land(flyingSlot_);
      if (looks_[flyingSlot_ - 1] == 0) glowLeft_[flyingSlot_ - 1] = 0;
      flyingSlot_ = 0;
    } else {
      place(flyingSlot_, flown_ / FlyTime);
    }
  }
  while (!flyingSlot_ && !queue_.empty()) {
    int slot = queue_.front();
    queue_.pop_front();
    GameObject* icon = Item[slot - 1].get();
    GameObject* from = FlyFrom.get();
    if (!icon || !rest_[slot - 1].known || looks_[slot - 1] == 0) continue;
    flyingSlot_ = slot;
    flown_ = 0;
    flyFromKnown_ = from != nullptr;
    if (from) flyFrom_ = centreOf(*from);
    place(slot, 0);
  }

  for (int slot = 1; slot <= 10; ++slot) {
    float& left = glowLeft_[slot - 1];
    if (left <= 0) continue;
    left -= dt;
    if (left <= 0 || GlowTime <= 0) {
      left = 0;
      setGlow(slot, 0);
      continue;
    }
    // Brightest as the icon lands, then a second, softer beat, then out.
    float t = 1 - left / GlowTime;  // 0 .. 1
    float beat = 0.6f + 0.4f * std::cos(t * 4 * 3.14159265f);
    float full = glowFull_[slot - 1] > 0 ? glowFull_[slot - 1] : 1;
    setGlow(slot, std::max(0.01f, GlowAlpha * full * beat * (1 - t)));
  }
}

void ItemCueVesk::OnDisable() {
  // Nothing is left halfway: the icons back in their slots, the glows off.
  for (int slot = 1; slot <= 10; ++slot) {
    if (flyingSlot_ == slot || waiting(slot)) place(slot, 1);
    waiting_[slot - 1] = false;
    glowLeft_[slot - 1] = 0;
    setGlow(slot, 0);
  }
  flyingSlot_ = 0;
  queue_.clear();
}

void registerItemCueVesk(TypeRegistry& reg) {
  auto b = reg.add<ItemCueVesk>("ItemCueVesk");
  for (size_t i = 0; i < 10; ++i) {
    b.fieldElement("Item" + std::to_string(i + 1), &ItemCueVesk::Item, i);
    b.fieldElement("Glow" + std::to_string(i + 1), &ItemCueVesk::Glow, i);
  }
  b.field("PanelItems", &ItemCueVesk::PanelItems)
      .field("FlyFrom", &ItemCueVesk::FlyFrom)
      .field("ClosedX", &ItemCueVesk::ClosedX)
      .field("FlyTime", &ItemCueVesk::FlyTime)
      .field("GlowTime", &ItemCueVesk::GlowTime)
      .field("FlyScale", &ItemCueVesk::FlyScale)
      .field("GlowAlpha", &ItemCueVesk::GlowAlpha);
}

}  // namespace vesk
