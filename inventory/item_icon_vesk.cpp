#include "inventory/item_icon_vesk.h"

#include <vector>

#include "core/flag_stores.h"
#include "core/flags.h"

namespace vesk {

namespace {

// The earlier-form picture of a slot and the flags that, all set, retire it:
// the same flags that switch the slot's close-up to its later picture.
struct Variant {
  const char* op;     // the per-frame operation
  const char* field;  // the picture's field
  std::vector<int> changed;
};

const std::array<Variant, 4>& variants() {
  using namespace flag;
  static const std::array<Variant, 4> table = {{
      {"ITEM1_1", "Icon1_1", {kItem1SecondForm}},
      {"ITEM4_1", "Icon4_1", {kItem4FirstPiece, kItem4SecondPiece}},
      {"ITEM8_1", "Icon8_1", {kItem8SecondForm}},
      {"ITEM9_1", "Icon9_1", {kItem6UsedOnItem9}},
  }};
  return table;
}

}  // namespace

void ItemIconVesk::followVariant(int v) {
  if (v < 0 || v >= static_cast<int>(variants().size())) return;
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  for (int f : variants()[v].changed)
    if (!fm->flags[f]) return;  // not changed yet: the picture stays as it is
  if (GameObject* picture = Icon[v].get()) picture->SetActive(false);
}

void ItemIconVesk::Update() {
  for (int v = 0; v < static_cast<int>(variants().size()); ++v) followVariant(v);
}

void registerItemIconVesk(TypeRegistry& reg) {
  auto b = reg.add<ItemIconVesk>("ItemIconVesk");
  for (size_t v = 0; v < variants().size(); ++v) {
    b.fieldElement(variants()[v].field, &ItemIconVesk::Icon, v);
    int i = static_cast<int>(v);
    b.op(variants()[v].op, [i](ItemIconVesk& c) { c.followVariant(i); });
  }
}

}  // namespace vesk
