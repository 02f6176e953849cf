#include "inventory/image_del_vesk.h"

#include <vector>

#include "core/flag_stores.h"
#include "core/flags.h"

namespace vesk {

namespace {

struct Rule {
  int flag;
  bool show;               // the objects appear (true) or go (false) while the flag is set
  std::vector<int> kesi;   // 1-based Kesi numbers, switched in this order
};

const std::array<Rule, 4>& rules() {
  static const std::array<Rule, 4> table = {{
      {flag::kCutscene1Started, false, {1}},           // Del1Vesk: the mirror fogs
      {flag::kItem3LeftAtSecondSpot, true, {2, 3, 4}},  // Del2Vesk: the hob and hood light up
      {flag::kItem5UsedAtSpot, false, {5, 6}},          // Del3Vesk: the dust is wiped off the painting
      {flag::kCutscene3Started, false, {7, 8}},         // Del4Vesk: the boards are gone
  }};
  return table;
}

}  // namespace

void ImageDelVesk::applyRule(int rule) {
  if (rule < 1 || rule > static_cast<int>(rules().size())) return;
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  const Rule& r = rules()[rule - 1];
  if (!fm->flags[r.flag]) return;  // until then the scene's own layout stands
  for (int k : r.kesi) {
    GameObject* obj = Kesi[k - 1].get();
    if (!obj) return;
    obj->SetActive(r.show);
  }
}

void ImageDelVesk::Update() {
  for (int rule = 1; rule <= static_cast<int>(rules().size()); ++rule) applyRule(rule);
}

void registerImageDelVesk(TypeRegistry& reg) {
  auto b = reg.add<ImageDelVesk>("ImageDelVesk");
  for (size_t i = 0; i < 8; ++i) b.fieldElement("Kesi" + std::to_string(i + 1), &ImageDelVesk::Kesi, i);
  for (int rule = 1; rule <= static_cast<int>(rules().size()); ++rule)
    b.op("Del" + std::to_string(rule) + "Vesk", [rule](ImageDelVesk& c) { c.applyRule(rule); });
}

}  // namespace vesk
