#include "inventory/scenery_state_vesk.h"

#include <algorithm>
#include <sstream>

#include "core/flag_stores.h"
#include "engine/log.h"

namespace vesk {

bool FlagCondition::holds(const bool* flags) const {
  for (int f : set)
    if (!flags[f]) return false;
  for (int f : clear)
    if (flags[f]) return false;
  return true;
}

bool parseFlagCondition(const std::string& text, FlagCondition& out, std::string* err) {
  out = FlagCondition{};
  std::istringstream words(text);
  std::string w;
  while (words >> w) {
    bool negated = w[0] == '!';
    std::string digits = negated ? w.substr(1) : w;
    bool ok = !digits.empty() && digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string::npos;
    int flag = ok ? std::stoi(digits) : -1;
    if (!ok || flag > 255) {
      *err = "\"" + w + "\" is not a flag number 0..255 (write 86, or !86 for flag 86 clear)";
      return false;
    }
    (negated ? out.clear : out.set).push_back(flag);
  }
  if (out.set.empty() && out.clear.empty()) {
    *err = "an empty condition (name at least one flag)";
    return false;
  }
  return true;
}

void SceneryStateVesk::apply() {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  size_t n = std::min(Objects.size(), ShownWhile.size());
  for (size_t i = 0; i < n; ++i) {
    if (GameObject* obj = Objects[i].get()) obj->SetActive(ShownWhile[i].holds(fm->flags.data()));
  }
}

void SceneryStateVesk::Start() {
  if (Objects.size() != ShownWhile.size()) {
    Log::error("SceneryStateVesk on " + gameObject()->name() + ": " + std::to_string(Objects.size()) +
               " objects but " + std::to_string(ShownWhile.size()) +
               " conditions; the ones without a partner stay as the scene lays them out");
  }
  apply();
}
void SceneryStateVesk::Update() { apply(); }

void registerSceneryStateVesk(TypeRegistry& reg) {
  reg.add<SceneryStateVesk>("SceneryStateVesk")
      .field("Objects", &SceneryStateVesk::Objects)
      .field("ShownWhile", &SceneryStateVesk::ShownWhile);
}

}  // namespace vesk
