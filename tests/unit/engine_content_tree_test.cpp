// The scene loader's kept form of a scene file: the same values, keys, order
// and lines as the YAML reader's tree, and every scalar read the way the
// reader reads it, so a scene built from it is the scene the file describes.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/content_tree.h"

namespace vesk {
namespace {

ContentTree treeOf(const std::string& text) {
  ContentTree t;
  std::string problem;
  int line = 0;
  EXPECT_TRUE(t.assign(YAML::Load(text), &problem, &line)) << problem << " at " << line;
  return t;
}

TEST(ContentTree, KeepsValuesKeysOrderAndLines) {
  ContentTree t = treeOf(
      "objects:\n"
      "  - name: Canvas\n"
      "    size: [1080, 1920]\n"
      "    empty:\n"
      "    tilde: ~\n"
      "    quoted: \"null\"\n"
      "    children:\n"
      "      - {name: Room, active: false}\n"
      "order: {z: 1, a: 2, m: 3}\n");
  ContentNode root = t.root();
  ASSERT_TRUE(root.isMap());
  EXPECT_EQ(root.size(), 2u);
  EXPECT_EQ(root.key(0).text(), "objects");
  EXPECT_EQ(root.key(1).text(), "order");

  ContentNode canvas = root["objects"][0];
  ASSERT_TRUE(canvas.isMap());
  EXPECT_EQ(canvas.line(), 2);
  EXPECT_EQ(canvas["name"].text(), "Canvas");
  EXPECT_EQ(canvas["size"].line(), 3);
  ASSERT_TRUE(canvas["size"].isSequence());
  EXPECT_EQ(canvas["size"].size(), 2u);
  EXPECT_EQ(canvas["size"][1].text(), "1920");
  EXPECT_TRUE(canvas["empty"].isDefined());
  EXPECT_TRUE(canvas["empty"].isNull());
  EXPECT_TRUE(canvas["tilde"].isNull());
  EXPECT_TRUE(canvas["quoted"].isScalar());
  EXPECT_EQ(canvas["quoted"].text(), "null");
  EXPECT_EQ(canvas["children"][0]["name"].text(), "Room");
  EXPECT_EQ(canvas["children"][0].line(), 8);

  // What the file does not have is undefined, at any depth, never a crash.
  for (ContentNode missing : {canvas["colour"], canvas["size"][2], canvas["name"][0], canvas["name"]["x"],
                              root["objects"][5]["name"], ContentNode()}) {
    EXPECT_FALSE(missing.isDefined());
    EXPECT_TRUE(missing.isNull());
    EXPECT_FALSE(missing.isScalar() || missing.isSequence() || missing.isMap());
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_EQ(missing.line(), 0);
    EXPECT_EQ(missing.text(), "");
  }

  // A mapping keeps the file's order; a list's entries come in order too.
  ContentNode order = root["order"];
  std::string keys;
  for (size_t i = 0; i < order.size(); ++i) keys += order.key(i).text() + "=" + order.value(i).text() + " ";
  EXPECT_EQ(keys, "z=1 a=2 m=3 ");
  std::string sizes;
  for (ContentNode n : canvas["size"]) sizes += n.text() + " ";
  EXPECT_EQ(sizes, "1080 1920 ");
  int entries = 0;
  for (ContentNode n : order) entries += n.isDefined();  // a mapping is not a list
  EXPECT_EQ(entries, 0);
}

// Every value of the reader's tree, in its place: kind, text, order, line.
void expectSame(const YAML::Node& y, const ContentNode& c, const std::string& where) {
  ASSERT_TRUE(c.isDefined()) << where;
  EXPECT_EQ(c.line(), y.Mark().line + 1) << where;
  switch (y.Type()) {
    case YAML::NodeType::Scalar:
      ASSERT_TRUE(c.isScalar()) << where;
      EXPECT_EQ(c.text(), y.Scalar()) << where;
      break;
    case YAML::NodeType::Sequence: {
      ASSERT_TRUE(c.isSequence()) << where;
      ASSERT_EQ(c.size(), y.size()) << where;
      for (size_t i = 0; i < y.size(); ++i) expectSame(y[i], c[i], where + "[" + std::to_string(i) + "]");
      break;
    }
    case YAML::NodeType::Map: {
      ASSERT_TRUE(c.isMap()) << where;
      ASSERT_EQ(c.size(), y.size()) << where;
      size_t i = 0;
      for (auto it = y.begin(); it != y.end(); ++it, ++i) {
        expectSame(it->first, c.key(i), where + " key " + std::to_string(i));
        expectSame(it->second, c.value(i), where + "/" + c.key(i).text());
      }
      break;
    }
    default:
      EXPECT_TRUE(c.isNull()) << where;
      EXPECT_FALSE(c.isScalar() || c.isSequence() || c.isMap()) << where;
  }
}

// The game's own scene files, each kept whole.
TEST(ContentTree, EveryGameSceneFileIsKeptWhole) {
  int files = 0;
  for (const auto& f : std::filesystem::recursive_directory_iterator(std::string(VESK_CONTENT_DIR) + "/scenes")) {
    if (f.path().extension() != ".yaml") continue;
    std::ifstream in(f.path());
    std::stringstream text;
    text << in.rdbuf();
    YAML::Node y = YAML::Load(text.str());
    ContentTree t = treeOf(text.str());
    expectSame(y, t.root(), f.path().filename().string());
    ++files;
  }
  EXPECT_GT(files, 10);
}

// Every scalar reads as the YAML reader's own conversion reads it.
TEST(ContentTree, ReadsScalarsAsTheYamlReaderDoes) {
  const char* texts[] = {"true",  "True",  "TRUE", "tRUE",  "TRue", "false", "yes",   "No",   "ON",    "off",
                         "y",     "N",     "1",    "0",     "",     "maybe", "42",    "-17",  "+5",    "0x1F",
                         "0X1f",  "010",   "08",   "1e3",   "1.5",  "-0.25", ".5",    "5.",   "2.5e-3", " 7",
                         "7 ",    "7x",    ".inf", "-.Inf", "+.INF", ".nan", ".NaN", "nan",  "inf",   "99999999999",
                         "1,5",   "- 3",   "3-",   "1e40",  "0.1",  "fifty", "#fff", "12abc"};
  for (const char* s : texts) {
    ContentTree t = treeOf(std::string("v: '") + s + "'\n");
    ContentNode v = t.root()["v"];
    YAML::Node y(s);
    auto yaml = [&](auto witness) -> std::optional<decltype(witness)> {
      try {
        return y.as<decltype(witness)>();
      } catch (const YAML::Exception&) {
        return std::nullopt;
      }
    };
    bool b = false;
    std::optional<bool> yb = yaml(false);
    EXPECT_EQ(v.to(b), yb.has_value()) << "bool \"" << s << "\"";
    if (yb) {
      EXPECT_EQ(b, *yb) << s;
    }
    int i = 0;
    std::optional<int> yi = yaml(0);
    EXPECT_EQ(v.to(i), yi.has_value()) << "int \"" << s << "\"";
    if (yi) {
      EXPECT_EQ(i, *yi) << s;
    }
    float f = 0;
    std::optional<float> yf = yaml(0.0f);
    EXPECT_EQ(v.to(f), yf.has_value()) << "float \"" << s << "\"";
    if (yf) {
      if (std::isnan(*yf)) {
        EXPECT_TRUE(std::isnan(f)) << s;
      } else {
        EXPECT_EQ(f, *yf) << s;
      }
    }
    std::string text;
    EXPECT_TRUE(v.to(text));
    EXPECT_EQ(text, s);
  }
  // Only a scalar converts; a failed read leaves the value as it was.
  ContentTree t = treeOf("list: [1]\nmap: {a: 1}\nnothing:\nword: lots\n");
  for (const char* key : {"list", "map", "nothing", "missing", "word"}) {
    int i = 7;
    float f = 7;
    EXPECT_FALSE(t.root()[key].to(i)) << key;
    EXPECT_FALSE(t.root()[key].to(f)) << key;
    EXPECT_EQ(i, 7);
    EXPECT_EQ(f, 7);
  }
}

// Aliases are copied out as the values they stand for; one inside its own
// anchor, or aliases multiplying past any scene's size, are refused with the
// line instead of running out of stack or memory.
TEST(ContentTree, AliasesAreCopiedAndRunawayOnesRefused) {
  ContentTree shared = treeOf("base: &b {size: [1, 2]}\nuse: *b\n");
  EXPECT_EQ(shared.root()["use"]["size"][1].text(), "2");

  struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"holds itself", "objects:\n  - &a\n    name: A\n    children: [*a]\n", "a value holds itself"},
      {"multiplies",
       "l0: &l0 [x, x, x, x, x, x, x, x, x, x]\n"
       "l1: &l1 [*l0, *l0, *l0, *l0, *l0, *l0, *l0, *l0, *l0, *l0]\n"
       "l2: &l2 [*l1, *l1, *l1, *l1, *l1, *l1, *l1, *l1, *l1, *l1]\n"
       "l3: &l3 [*l2, *l2, *l2, *l2, *l2, *l2, *l2, *l2, *l2, *l2]\n"
       "l4: &l4 [*l3, *l3, *l3, *l3, *l3, *l3, *l3, *l3, *l3, *l3]\n"
       "l5: &l5 [*l4, *l4, *l4, *l4, *l4, *l4, *l4, *l4, *l4, *l4]\n"
       "l6: &l6 [*l5, *l5, *l5, *l5, *l5, *l5, *l5, *l5, *l5, *l5]\n",
       "aliases repeat more values than a scene file may hold"},
  };
  for (const Case& c : cases) {
    ContentTree t;
    std::string problem;
    int line = 0;
    EXPECT_FALSE(t.assign(YAML::Load(c.text), &problem, &line)) << c.what;
    EXPECT_NE(problem.find(c.says), std::string::npos) << c.what << ": " << problem;
    EXPECT_GT(line, 0) << c.what;
    EXPECT_FALSE(t.root().isDefined()) << c.what;  // nothing half copied is kept
  }
}

}  // namespace
}  // namespace vesk
