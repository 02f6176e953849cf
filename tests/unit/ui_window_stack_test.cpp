// A window opened over the menu reads as on top: the menu behind it is shaded
// whole while the other is on screen, more as it slides in, and not at all
// when the menu itself is away (the hint window opened from the top bar) or
// the other window is switched off where it stands (the share panel).
#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "support/world_fixture.h"
#include "ui/window_stack_vesk.h"

namespace vesk {
namespace {

using testing::WorldFixture;

const char* kScene =
    "objects:\n"
    "  - name: Canvas\n    size: [1080, 1920]\n    anchor: [0, 0]\n    pivot: [0, 0]\n    children:\n"
    "      - name: Menu\n        position: [3000, 0, 0]\n        size: [1080, 1920]\n        anchor: [0, 0]\n"
    "        pivot: [0, 0]\n        children:\n"
    "          - name: Panel\n            size: [960, 1000]\n            children:\n"
    "              - {name: Shade, active: false, stretch: true, components: [{type: Image, color: '#00000000'}]}\n"
    "      - {name: Links, position: [-6500, 0, 0], size: [1080, 1920], anchor: [0, 0], pivot: [0, 0]}\n"
    "      - {name: Share, active: false, size: [1080, 1920], anchor: [0, 0], pivot: [0, 0]}\n"
    "  - name: Stack\n    components:\n"
    "      - {type: WindowStackVesk, Under: Canvas/Menu, Shade: Canvas/Menu/Panel/Shade,"
    " Over: [Canvas/Links, Canvas/Share], ShadeAlpha: 0.9}\n";

TEST(WindowStack, TheMenuIsShadedWhileAWindowIsOnTopOfIt) {
  struct Case {
    const char* name;
    float menuX, linksX;
    bool shareOn;
    float shade;  // the shade's opacity; 0 means it is hidden
  } cases[] = {
      {"menu alone", 0, -6500, false, 0},
      {"links fully on top", 0, 0, false, 0.9f},
      {"links halfway in", 0, -540, false, 0.45f},
      {"links just off screen", 0, -1080, false, 0},
      {"links from the top bar, no menu", 3000, 0, false, 0},
      {"share panel switched on over the menu", 0, -6500, true, 0.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorldFixture w;
    w.scene("room", kScene);
    w.start("room");
    w.frame([&] {
      w.find("Menu")->localPosition.x = c.menuX;
      w.find("Links")->localPosition.x = c.linksX;
      w.find("Share")->SetActive(c.shareOn);
    });
    w.frame();
    GameObject* shade = w.find("Shade");
    EXPECT_EQ(shade->activeSelf(), c.shade > 0);
    if (c.shade > 0) {
      EXPECT_NEAR(shade->GetComponent<Image>()->color.a, c.shade, 0.01f);
    }
    // and it goes with the window on top
    w.frame([&] {
      w.find("Links")->localPosition.x = -6500;
      w.find("Share")->SetActive(false);
    });
    w.frame();
    EXPECT_FALSE(shade->activeSelf());
  }
}

}  // namespace
}  // namespace vesk
