/*
 * Turns a text of flag words into two lists, flags that must be set and flags that must be clear,
 * and switches each object on or off by its condition on Start and on every Update. Objects and
 * conditions pair up by index. The text is parsed apart from the frame work, which reads just the
 * finished lists.
 */
#include "inventory/scenery_state_vesk.h"

#include <algorithm>
#include <sstream>

#include "core/flag_stores.h"
#include "core/rules.h"
#include "engine/log.h"

namespace vesk {

// With both lists empty this is true. The parser refuses such a text, but a default-made condition
// holds.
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
    std::string word = negated ? w.substr(1) : w;
    // A flag by its name (content/flat/flags.yaml), or by its number.
    int flag = rules::book().flag(word);
    if (flag < 0) {
      // Three digits at most keep std::stoi within range; 255 passes and 256 is refused below. A
      // lone ! leaves an empty word, which is no number.
      bool number = !word.empty() && word.size() <= 3 && word.find_first_not_of("0123456789") == std::string::npos;
      flag = number ? std::stoi(word) : -1;
      if (number && flag > 255) flag = -1;
    }
    if (flag < 0) {
      *err = "\"" + w + "\" is not a flag (write kettle_on_hob, or !kettle_on_hob for the flag clear)";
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
