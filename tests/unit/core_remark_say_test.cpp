// The rules' `say` step shows its line on the scene's remark line, the one
// switched on: after a scene change it is the new scene's, and a line whose
// object is switched off gives way to one that is on.
#include <gtest/gtest.h>

#include <string>

#include "core/remark_vesk.h"
#include "core/rules.h"
#include "engine/widgets.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// A remark line named NAME: its controller, its box and its label.
std::string line(const std::string& name, bool active = true) {
  return "  - name: " + name + "\n" + (active ? "" : "    active: false\n") +
         "    components: [{type: RemarkVesk, Box: " + name + "/Box, Line: " + name + "/Box/Label}]\n"
         "    children:\n"
         "      - name: Box\n"
         "        components: [{type: Image}]\n"
         "        children:\n"
         "          - name: Label\n"
         "            components: [{type: Text, text: \"\", fontSize: 30}]\n";
}

std::string labelOf(WorldFixture& w, const std::string& name) {
  GameObject* o = w.world().findPath(name + "/Box/Label");
  if (!o) return "(no label)";
  Text* t = o->GetComponent<Text>();
  return t ? t->text() : "(no text)";
}

bool say(const std::string& key) {
  rules::Stage stage;
  return stage.say(key);
}

TEST(RemarkLine, SayShowsOnTheLineThatIsOn) {
  const rules::Remark* r = rules::book().remark("got_bulb");
  ASSERT_NE(r, nullptr);
  const std::string text = r->text[0];
  ASSERT_FALSE(text.empty());

  WorldFixture w;
  w.scene("a", "objects:\n" + line("First"));
  w.scene("b", "objects:\n" + line("Off", false) + line("On"));
  w.start("a");
  EXPECT_TRUE(say("got_bulb"));
  EXPECT_EQ(labelOf(w, "First"), text);

  // A new scene: its own line answers, not the one that went with the old scene.
  w.start("b");
  EXPECT_TRUE(say("got_bulb"));
  EXPECT_EQ(labelOf(w, "On"), text);
  EXPECT_EQ(labelOf(w, "Off"), "");

  // The line that was on is switched off and the other one on: the other one answers.
  w.world().findPath("On")->SetActive(false);
  w.world().findPath("Off")->SetActive(true);
  w.frame();
  w.world().findPath("Off/Box/Label")->GetComponent<Text>()->setText("");
  EXPECT_TRUE(say("got_bulb"));
  EXPECT_EQ(labelOf(w, "Off"), text);

  // No line on at all: nothing is shown and the step says so.
  w.world().findPath("Off")->SetActive(false);
  EXPECT_FALSE(say("got_bulb"));
}

}  // namespace
}  // namespace vesk
