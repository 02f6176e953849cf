// Paragraph spacing of a label: the extra space goes after each line break
// of the text, never between the lines of one wrapped paragraph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

struct ParagraphCase {
  const char* name;
  const char* text;  // YAML double-quoted
  int width;         // the label's width: room for one word a line, or for all
  float spacing;
  // Each drawn line's top, in line heights below the first line's top.
  std::vector<float> lineTops;
  float height;  // the text's height, in line heights
};

class Paragraphs : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(Paragraphs, LinesSitWhereTheirParagraphsPutThem) {
  const ParagraphCase& c = GetParam();
  WorldFixture w;
  // "One" is a single line without spacing: its height is one line height.
  w.scene("t", "objects:\n  - name: One\n    size: [1000, 600]\n    components:\n"
               "      - {type: Text, text: x, fontSize: 40, alignment: upper-left}\n"
               "  - name: Label\n    size: [" + std::to_string(c.width) +
                   ", 600]\n    components:\n      - {type: Text, text: \"" + c.text +
                   "\", fontSize: 40, alignment: upper-left, paragraphSpacing: " + std::to_string(c.spacing) + "}\n");
  w.start("t");
  float lineH = w.find("One")->GetComponent<Text>()->textHeight();
  ASSERT_GT(lineH, 0);
  Text* label = w.find("Label")->GetComponent<Text>();
  EXPECT_NEAR(label->textHeight(), c.height * lineH, 0.5f) << c.name;
  // The baseline of each line with letters: one quad a character, in text
  // order, each letter's quad hanging from its line's baseline (every letter
  // is the same glyph).
  const auto& v = label->vertices();
  const std::string text = label->text();
  std::vector<float> bottoms;
  for (size_t i = 0; i < text.size() && 4 * i < v.size(); ++i) {
    if (text[i] != 'x') continue;
    float y = v[4 * i].y;
    if (bottoms.empty() || y > bottoms.back() + 1) bottoms.push_back(y);
  }
  ASSERT_EQ(bottoms.size(), c.lineTops.size()) << c.name;
  for (size_t i = 0; i < bottoms.size(); ++i)
    EXPECT_NEAR(bottoms[i] - bottoms[0], c.lineTops[i] * lineH, 0.5f) << c.name << ", line " << i;
}

// Every line's letters are the same glyph ("x"), so their quads line up.
INSTANTIATE_TEST_SUITE_P(
    Table, Paragraphs,
    ::testing::Values(
        ParagraphCase{"NoSpacing", "xx\\nxx", 1000, 0, {0, 1}, 2},
        ParagraphCase{"HalfALineAfterABreak", "xx\\nxx", 1000, 0.5f, {0, 1.5f}, 2.5f},
        ParagraphCase{"WrappedLinesOfOneParagraphStayTogether", "xx xx xx\\nxx", 60, 0.5f, {0, 1, 2, 3.5f}, 4.5f},
        ParagraphCase{"AnEmptyLineIsAParagraphToo", "xx\\n\\nxx", 1000, 0.5f, {0, 3}, 4}),
    [](const ::testing::TestParamInfo<ParagraphCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vesk
