// Scene files: a bad file is a message naming the file and the line, never a crash,
// and the scene that was running stays.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene_file.h"
#include "engine/widgets.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// One faulty scene and the error it must give. The row's name also becomes the test's name.
struct BadScene {
  const char* what;
  // A pointer, not a copy: text built at run time needs storage that outlasts the tests, as
  // kDeepNesting has.
  const char* text;
  // Counted from 1 within text.
  int line;
  // An empty piece is found in any string, so such a row checks only the file and the line.
  const char* message;  // a piece of the message
};

// A failing case prints as its name and text, not as the bytes of the struct.
void PrintTo(const BadScene& c, std::ostream* os) { *os << c.what << ": " << ::testing::PrintToString(c.text); }

class SceneFileErrors : public ::testing::TestWithParam<BadScene> {};

// Lists within lists, past what the YAML reader follows.
const std::string kDeepNesting = "objects:\n  - name: A\n    children: " + std::string(5000, '[') + "\n";

// A good scene runs first, so that the failed load has something to leave untouched: the current
// scene's name and its object must both survive.
TEST_P(SceneFileErrors, NameFileLineAndProblem) {
  const BadScene& c = GetParam();
  WorldFixture w;
  w.scene("good", "objects:\n  - name: Keep\n", false);
  w.start("good");
  w.scene("bad", c.text, false);
  std::string err;
  EXPECT_FALSE(w.world().loadSceneNow("bad", &err));
  EXPECT_NE(err.find("scenes/bad.yaml:" + std::to_string(c.line) + ":"), std::string::npos) << err;
  EXPECT_NE(err.find(c.message), std::string::npos) << err;
  EXPECT_EQ(w.world().currentScene(), "good");
  EXPECT_NE(w.find("Keep"), nullptr);
  w.frame();  // and the game goes on
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadScene{"syntax", "objects:\n  - name: A\n    components: [\n", 4, ""},
        BadScene{"unknown type", "objects:\n  - name: A\n    components:\n      - type: NoSuchThing\n", 4,
                 "unknown component type \"NoSuchThing\""},
        BadScene{"unknown field", "objects:\n  - name: A\n    components:\n      - type: Image\n        colour: red\n",
                 5, "has no field \"colour\""},
        BadScene{"bad value", "objects:\n  - name: A\n    components:\n      - type: Image\n        fillAmount: lots\n",
                 5, "expected a number"},
        BadScene{"dangling reference",
                 "objects:\n  - name: A\n    components:\n      - type: Slider\n        fillRect: Nowhere/Fill\n", 5,
                 "no object \"Nowhere/Fill\""},
        BadScene{"unknown operation",
                 "objects:\n  - name: A\n    components:\n      - type: Button\n        onClick:\n"
                 "          - {target: A, type: AudioSource, op: Explode}\n",
                 6, "has no AudioSource"},
        BadScene{"operation missing",
                 "objects:\n  - name: A\n    components:\n      - type: AudioSource\n      - type: Button\n"
                 "        onClick:\n          - {target: A, type: AudioSource, op: Explode}\n",
                 7, "AudioSource has no operation \"Explode\""},
        BadScene{"object without name", "objects:\n  - active: true\n", 2, "needs a \"name\""},
        BadScene{"include of itself", "include:\n  - bad.yaml\nobjects: []\n", 2, "includes itself"},
        BadScene{"include leaving the folder", "include:\n  - ../../etc/passwd\n", 2, "inside the scenes folder"},
        // The YAML reader keeps a key given twice and answers with the first: the second would be lost.
        BadScene{"include given twice", "include:\n  - good.yaml\nobjects: []\ninclude:\n  - good.yaml\n", 4,
                 "\"include\" is given twice"},
        BadScene{"object key given twice", "objects:\n  - name: A\n    children: []\n    children: []\n", 4,
                 "\"children\" is given twice"},
        BadScene{"component field given twice",
                 "objects:\n  - name: A\n    components:\n      - type: Image\n        fillAmount: 1\n"
                 "        fillAmount: 0\n",
                 6, "\"fillAmount\" is given twice"},
        BadScene{"empty", "", 1, "the file is empty; it should hold objects:"},
        BadScene{"comments only", "# the flat, some day\n", 1, "the file is empty"},
        BadScene{"a list", "- name: A\n", 1, "expected objects: and its list of objects"},
        BadScene{"nested too deeply", kDeepNesting.c_str(), 4, "nested too deeply"},
        // An alias inside its own anchor: an object that is its own child.
        BadScene{"object holding itself", "objects:\n  - &a\n    name: A\n    children: [*a]\n", 3,
                 "a value holds itself"},
        BadScene{"key that is a list", "objects:\n  - name: A\n    [x]: 1\n", 3, "a key must be a name"}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Gtest takes only letters, digits and underscores in a test name, so "unknown type" becomes
      // "unknown_type". Names must still differ after this change, since gtest rejects duplicates.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// The build's list of scenes: an empty or deeply nested file says what it is
// and what the file should hold, naming the file and the line.
TEST(SceneFile, ABuildFileThatListsNoScenesSaysWhatItShouldHold) {
  // Here text is a std::string, because the last row builds its content on the spot and the row
  // has to own it.
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "scenes/build.yaml:1: the file is empty; it should hold scenes: [first, second, ...]"},
      {"\n# later\n", "scenes/build.yaml:1: the file is empty"},
      {"[launch, vesktitle]\n", "scenes/build.yaml:1: expected scenes: [first, second, ...]"},
      {"scenes: " + std::string(5000, '[') + "\n", "scenes/build.yaml:2: lists and mappings nested too deeply"},
  };
  WorldFixture w;
  for (const Case& c : cases) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the library reads it. Opening it again for the next case replaces the earlier
    // content.
    std::ofstream(w.dir() + "/scenes/build.yaml") << c.text;
    // A new library for each case, so nothing read from the previous file can carry over.
    SceneLibrary library(w.dir());
    std::vector<ContentError> errors;
    EXPECT_FALSE(library.readBuild(nullptr, &errors));
    // Guards the errors[0] below; on failure it ends the whole test, leaving the remaining cases
    // unrun.
    ASSERT_EQ(errors.size(), 1u) << c.says;
    // With position 0, rfind matches only at the very start, so this is a prefix test: the message
    // must begin with the file and line, but may go on after the expected words.
    EXPECT_EQ(errors[0].str().rfind(c.says, 0), 0u) << errors[0].str();
  }
}

// A name with no file behind it must produce a message giving the path that was looked for. A name
// that climbs out of the scenes folder fails as well, and after both failures the first scene is
// still the current one.
TEST(SceneFile, MissingSceneIsAMessage) {
  WorldFixture w;
  w.scene("good", "objects:\n  - name: Keep\n", false);
  w.start("good");
  std::string err;
  EXPECT_FALSE(w.world().loadSceneNow("nowhere", &err));
  EXPECT_NE(err.find("scenes/nowhere.yaml"), std::string::npos);
  EXPECT_FALSE(w.world().loadSceneNow("../good", &err));
  EXPECT_EQ(w.world().currentScene(), "good");
}

// Follows one scene from text to behaviour: the color string is parsed, the button's target path
// leads to an object that starts inactive, and position and size decide which taps reach the
// button. The binding names no component type, so SetActive acts on the object itself.
TEST(SceneFile, ReferencesBindingsAndLayout) {
  WorldFixture w;
  w.scene("s",
          "objects:\n"
          "  - name: Canvas\n"
          "    size: [1080, 1920]\n"
          "    anchor: [0, 0]\n"
          "    pivot: [0, 0]\n"
          "    children:\n"
          "      - name: Light\n"
          "        active: false\n"
          "      - name: Switch\n"
          "        position: [100, 200, 0]\n"
          "        size: [200, 100]\n"
          "        anchor: [0, 0]\n"
          "        pivot: [0, 0]\n"
          "        components:\n"
          "          - {type: Image, color: \"#FF000080\"}\n"
          "          - type: Button\n"
          "            onClick:\n"
          "              - {target: Canvas/Light, op: SetActive, arg: true}\n",
          false);
  w.start("s");
  GameObject* light = w.find("Light");
  ASSERT_NE(light, nullptr);
  EXPECT_FALSE(light->activeSelf());
  auto* img = w.find("Switch")->GetComponent<Image>();
  // The color string reads as red, green, blue, alpha in pairs of hex digits: FF is 255 / 255 =
  // 1.0 and 80 is 128 / 255, about 0.502.
  EXPECT_NEAR(img->color.r, 1.0, 1e-6);
  EXPECT_NEAR(img->color.a, 128 / 255.0, 1e-6);
  // With anchor and pivot at 0, the switch covers x from 100 to 300 and y from 200 to 300, so (50,
  // 50) misses it on both axes and the light must stay off.
  w.tap(50, 50);  // outside the switch
  EXPECT_FALSE(light->activeSelf());
  // Lies 50 units in from the switch's corner on both axes, so the click runs the binding with its
  // argument true and the light comes on.
  w.tap(150, 250);
  EXPECT_TRUE(light->activeSelf());
}

}  // namespace
}  // namespace vesk
