// A hint's answer never sends the player to a refusal: in the room as built,
// for each lock whose box opens only after earlier progress, the answer of
// its topic gives the code exactly in the states where the lock opens on it,
// and in every other state (each of its flags set or clear) shows a case
// without the code. The lock itself is dialled to its answer in each state,
// so the table checks the hint against what the lock does, not against a copy
// of its conditions.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "core/rules.h"
#include "core/views.h"
#include "engine/widgets.h"
#include "real_room.h"
#include "support/world_fixture.h"
#include "ui/hint_step_vesk.h"
#include "ui/text_localizer.h"

namespace vesk {
namespace {

using testing::WorldFixture;

struct AnswerCase {
  const char* topic;
  const char* lock;
  std::array<const char*, 4> code;  // how the answer writes the code: en, ja, ko, zh-Hant
};

const AnswerCase kAnswers[] = {
    {"steam", "Veskbox1Answer", {"3 6 7", "3 6 7", "3 6 7", "3 6 7"}},
    {"cashbox", "Veskbox4Answer", {"6 5 4 3", "6 5 4 3", "6 5 4 3", "6 5 4 3"}},
    // the nine switches, row by row: the top row says enough
    {"switches", "Veskbox5Answer", {"off on on", "消 点 点", "끔 켬 켬", "關 開 開"}},
    {"safe", "Veskbox6Answer", {"1 4 6 3 7", "1 4 6 3 7", "1 4 6 3 7", "1 4 6 3 7"}},
};

// The room as a player who closed the first-play windows meets it, with the
// lock's flags of `mask` set.
struct Room {
  WorldFixture w;
  Room() {
    testing::startRoomAsMet(w);
    w.frame();
  }
  GameObject* step(const std::string& topic) {
    return w.world().findPath("Canvas/HintWindow/Panel/Step_" + topic);
  }
  // Opens the topic's page and asks for every hint, resting between taps.
  void readAll(const std::string& topic) {
    GameObject* s = step(topic);
    w.frame([&] { s->SetActive(true); });
    auto* hs = s->GetComponent<HintStepVesk>();
    for (int k = 0; k < 2; ++k) {
      w.frames(60);
      w.frame([&] { hs->NextHint(); });
    }
    w.frames(30);
  }
  // The answer's label on screen (Hint3 or one of its cases); null unless exactly one.
  GameObject* answer(const std::string& topic) {
    GameObject* found = nullptr;
    int n = 0;
    for (auto& h : step(topic)->GetComponent<HintStepVesk>()->Hints) {
      GameObject* o = h.get();
      if (o && o->activeSelf() && o->name().rfind("Hint3", 0) == 0) {
        found = o;
        ++n;
      }
    }
    return n == 1 ? found : nullptr;
  }
  // Dials the lock to its answer and presses its button: whether the box opened.
  bool opens(const rules::DialRowRules& lock) {
    for (size_t k = 0; k < lock.answer.size(); ++k)
      for (int i = 0; i < lock.answer[k]; ++i) w.call(lock.type, "PushBotton" + std::to_string(k + 1));
    w.call(lock.type, "AnswerButton");
    w.frame();
    GameObject* rooms = w.world().findPath("Canvas/ViewArea/PanelRooms");
    return rooms && rooms->localPosition.x == views::viewPosition(lock.opens).x;
  }
};

std::array<std::string, 4> textsOf(GameObject* label) {
  auto* loc = label->GetComponent<TextLocalizer>();
  return {label->GetComponent<Text>()->text(), loc ? loc->JapaneseText : "", loc ? loc->koreanText : "",
          loc ? loc->ChineseText : ""};
}

class HintAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(HintAnswer, GivesTheCodeOnlyWhereTheLockOpensOnIt) {
  const AnswerCase& c = GetParam();
  const rules::DialRowRules* lock = rules::book().dialRow(c.lock);
  ASSERT_NE(lock, nullptr);
  ASSERT_FALSE(lock->needs.empty()) << "a lock that needs nothing opens on its code at any time";
  const size_t states = size_t{1} << lock->needs.size();
  std::vector<std::string> withoutCode;  // the English of each case shown without the code
  for (size_t mask = 0; mask < states; ++mask) {
    SCOPED_TRACE("state " + std::to_string(mask) + " of the lock's flags");
    Room r;
    for (size_t k = 0; k < lock->needs.size(); ++k) veskFlagManager::Instance()->flags[lock->needs[k]] = (mask >> k) & 1;
    r.readAll(c.topic);
    GameObject* shown = r.answer(c.topic);
    ASSERT_NE(shown, nullptr) << "one case of the answer on screen";
    const std::array<std::string, 4> texts = textsOf(shown);
    const bool opens = r.opens(*lock);
    EXPECT_EQ(opens, mask == states - 1) << "the lock opens once all its flags are set";
    for (size_t l = 0; l < texts.size(); ++l) {
      SCOPED_TRACE(rules::Remark::kLanguages[l]);
      EXPECT_FALSE(texts[l].empty());
      EXPECT_EQ(texts[l].find(c.code[l]) != std::string::npos, opens) << texts[l];
    }
    if (!opens) withoutCode.push_back(texts[0]);
  }
  // Each missing thing gets its own words: no two states without the code read alike.
  for (size_t i = 0; i < withoutCode.size(); ++i)
    for (size_t j = i + 1; j < withoutCode.size(); ++j) EXPECT_NE(withoutCode[i], withoutCode[j]);
}

INSTANTIATE_TEST_SUITE_P(Room, HintAnswer, ::testing::ValuesIn(kAnswers),
                         [](const auto& i) { return std::string(i.param.topic); });

// Every lock that needs earlier progress has a row above, so a new one cannot
// slip in with an answer that gives its code too early.
TEST(HintAnswers, EveryLockWithConditionsIsChecked) {
  for (const rules::DialRowRules& row : rules::book().dialRows()) {
    if (!row.isLock() || row.needs.empty()) continue;
    bool covered = false;
    for (const AnswerCase& c : kAnswers) covered = covered || row.type == c.lock;
    EXPECT_TRUE(covered) << row.type;
  }
}

}  // namespace
}  // namespace vesk
