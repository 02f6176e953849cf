// The runtime's frame, lifecycle and scene loading, seen from components.
#include <gtest/gtest.h>

#include <cmath>

#include "core/fade_manager.h"
#include "core/flag_stores.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "platform/headless/headless_platform.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

TEST(FadeTransition, IntervalTwoAtHalfSecondFrames) {
  WorldFixture w;
  w.scene("a", "objects:\n  - name: X\n");
  w.scene("b", "objects:\n  - name: Y\n");
  w.start("a");
  w.world().setDeltaTime(0.5f);
  w.observer.scenes.clear();
  w.frame([] { fadeTo("b", 2); });
  for (int i = 0; i < 12; ++i) w.frame();
  std::vector<float> want = {0, 0.25f, 0.5f, 0.75f, 1, 1, 0.75f, 0.5f, 0.25f, 0};
  ASSERT_EQ(w.observer.overlays.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(w.observer.overlays[i], want[i], 1e-5) << i;
  EXPECT_EQ(w.observer.scenes, std::vector<std::string>{"b"});
}

// A second transition asked for while the first still brightens the new
// scene (a tap on the title as it comes up): both load their scenes, and the
// overlay moves on smoothly from the shade reached, stays on in every frame
// until the second scene is in and bright, and is never cut short by the
// first one ending.
TEST(FadeTransition, SecondWhileBrighteningKeepsTheOverlayUntilItsEnd) {
  WorldFixture w;
  w.scene("a", "objects:\n  - name: X\n");
  w.scene("b", "objects:\n  - name: Y\n");
  w.scene("c", "objects:\n  - name: Z\n");
  w.start("a");
  w.world().setDeltaTime(0.1f);
  w.observer.scenes.clear();
  w.frame([] { fadeTo("b", 2); });
  while (w.world().currentScene() != "b") w.frame();
  for (int i = 0; i < 8; ++i) w.frame();  // b brightening, the overlay near 0.6
  ASSERT_TRUE(FadeManager::Instance()->isFading);
  ASSERT_GT(FadeManager::Instance()->fadeAlpha, 0.5f);
  w.observer.overlays.clear();
  w.frame([] { fadeTo("c", 1); });
  int frames = 1;
  for (; frames < 200 && FadeManager::Instance()->isFading; ++frames) w.frame();
  ASSERT_FALSE(FadeManager::Instance()->isFading);
  EXPECT_EQ(w.observer.scenes, (std::vector<std::string>{"b", "c"}));
  ASSERT_EQ(static_cast<int>(w.observer.overlays.size()), frames - 1);
  // no frame jumps by more than the quicker fade's own step (0.1 s of 1 s)
  for (size_t i = 1; i < w.observer.overlays.size(); ++i)
    EXPECT_LE(std::fabs(w.observer.overlays[i] - w.observer.overlays[i - 1]), 0.1f + 1e-4) << i;
  float darkest = 0;
  for (float o : w.observer.overlays) darkest = std::max(darkest, o);
  EXPECT_NEAR(darkest, 1, 1e-4);  // c comes in behind a black screen
  EXPECT_LT(w.observer.overlays.back(), 0.1f + 1e-4);
}

TEST(FadeTransition, ZeroIntervalLoadsInTheSecondStep) {
  WorldFixture w;
  w.scene("a", "objects:\n  - name: X\n");
  w.scene("b", "objects:\n  - name: Y\n");
  w.start("a");
  w.frame([] { fadeTo("b", 0); });
  EXPECT_EQ(w.world().currentScene(), "a");
  w.frame();
  EXPECT_EQ(w.world().currentScene(), "b");
  EXPECT_TRUE(FadeManager::Instance()->isFading);
  w.frame();
  EXPECT_FALSE(FadeManager::Instance()->isFading);
}

TEST(FlagStore, SurvivesLoadsAndCopiesRemoveThemselves) {
  WorldFixture w;
  w.scene("a", "objects:\n  - name: X\n");
  w.scene("b", "objects:\n  - name: Y\n");
  w.start("a");
  veskFlagManager* first = veskFlagManager::Instance();
  ASSERT_NE(first, nullptr);
  first->flags[42] = true;
  ASSERT_TRUE(w.world().loadSceneNow("b"));
  w.frame();
  EXPECT_EQ(w.world().countComponents(TypeRegistry::global().typeOf<veskFlagManager>()), 1);
  EXPECT_EQ(veskFlagManager::Instance(), first);
  EXPECT_TRUE(veskFlagManager::Instance()->flags[42]);
}

TEST(FlagStore, MissingStoreLogsTypeNameAndNothing) {
  WorldFixture w;
  w.scene("bare", "objects:\n  - name: X\n", false);
  w.start("bare");
  std::vector<std::string> lines;
  Log::setListener([&](LogLevel, const std::string& t) { lines.push_back(t); });
  EXPECT_EQ(GdManager::Instance(), nullptr);
  Log::setListener(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "GdManageris nothing");
}

// A tap goes to the topmost raycast target under it, in drawing order: a later
// sibling over an earlier one, a child over its parent, nothing that is hidden,
// not a raycast target, or inside a clipped view moved off the canvas.
TEST(Raycast, TopmostTargetInDrawingOrder) {
  WorldFixture w;
  w.scene("s",
          "objects:\n"
          "  - name: Canvas\n"
          "    size: [1080, 1920]\n"
          "    anchor: [0, 0]\n"
          "    pivot: [0, 0]\n"
          "    components: [{type: Image, color: \"#00000000\"}]\n"
          "    children:\n"
          "      - name: Back\n"
          "        position: [0, 0, 0]\n"
          "        size: [600, 600]\n"
          "        anchor: [0, 0]\n"
          "        pivot: [0, 0]\n"
          "        components: [{type: Image}]\n"
          "        children:\n"
          "          - name: Child\n"
          "            position: [50, 50, 0]\n"
          "            size: [100, 100]\n"
          "            anchor: [0, 0]\n"
          "            pivot: [0, 0]\n"
          "            components: [{type: Image}]\n"
          "          - name: Ghost\n"
          "            position: [300, 50, 0]\n"
          "            size: [100, 100]\n"
          "            anchor: [0, 0]\n"
          "            pivot: [0, 0]\n"
          "            components: [{type: Image, raycastTarget: false}]\n"
          "      - name: Front\n"
          "        position: [400, 400, 0]\n"
          "        size: [400, 400]\n"
          "        anchor: [0, 0]\n"
          "        pivot: [0, 0]\n"
          "        components: [{type: Image}]\n"
          "      - name: Hidden\n"
          "        active: false\n"
          "        position: [0, 1000, 0]\n"
          "        size: [300, 300]\n"
          "        anchor: [0, 0]\n"
          "        pivot: [0, 0]\n"
          "        components: [{type: Image}]\n"
          "      - name: Parked\n"
          "        position: [5000, 0, 0]\n"
          "        size: [1080, 1920]\n"
          "        anchor: [0, 0]\n"
          "        pivot: [0, 0]\n"
          "        clip: true\n"
          "        children:\n"
          "          - name: Inside\n"
          "            position: [-5000, 1500, 0]\n"
          "            size: [300, 300]\n"
          "            anchor: [0, 0]\n"
          "            pivot: [0, 0]\n"
          "            components: [{type: Image}]\n",
          false);
  w.start("s");
  struct Case {
    float x, y;
    const char* hit;
  } cases[] = {
      {10, 10, "Back"},       // only the back panel there
      {100, 100, "Child"},    // the child is drawn after its parent
      {350, 100, "Back"},     // the child there takes no taps
      {500, 500, "Front"},    // the later sibling is drawn over the earlier
      {100, 1100, "Canvas"},  // a hidden object takes nothing
      {100, 1600, "Canvas"},  // nor does anything in a view parked off the canvas
  };
  for (const Case& c : cases) {
    GameObject* hit = w.world().raycast(c.x, c.y);
    ASSERT_NE(hit, nullptr) << c.x << "," << c.y;
    EXPECT_EQ(hit->name(), c.hit) << c.x << "," << c.y;
  }
}

// A root drawn over the drawing pass (a full-screen ad) takes the taps over
// every other root, even one made after it.
TEST(Raycast, ARootOverTheDrawingPassTakesTapsFirst) {
  WorldFixture w;
  w.scene("s", "objects:\n  - name: Screen\n    size: [1080, 1920]\n    anchor: [0, 0]\n    pivot: [0, 0]\n"
               "    components: [{type: Image}]\n", false);
  w.start("s");
  GameObject* ad = w.world().createObject("Ad");
  ad->rect = RectLayout{{1080, 1920}, {0, 0}, {0, 0}, false};
  ad->AddComponent<Image>();
  ad->overDrawingPass = true;
  GameObject* later = w.world().createObject("Later");
  later->rect = RectLayout{{300, 300}, {0, 0}, {0, 0}, false};
  later->AddComponent<Image>();
  EXPECT_EQ(w.world().raycast(100, 100)->name(), "Ad");
  ad->SetActive(false);
  EXPECT_EQ(w.world().raycast(100, 100)->name(), "Later");
  EXPECT_EQ(w.world().raycast(500, 1000)->name(), "Screen");
}

// A window on its way out takes no taps: they reach what it uncovers. A window
// on its way in, or parked on screen, takes them as ever.
TEST(Raycast, AWindowSlidingOffTheCanvasLetsTapsThrough) {
  WorldFixture w;
  w.scene("s",
          "objects:\n"
          "  - name: Canvas\n"
          "    size: [1080, 1920]\n"
          "    anchor: [0, 0]\n"
          "    pivot: [0, 0]\n"
          "    children:\n"
          "      - name: Room\n"
          "        size: [1080, 1920]\n"
          "        anchor: [0, 0]\n"
          "        pivot: [0, 0]\n"
          "        components: [{type: Image}]\n"
          "      - name: Window\n"
          "        size: [1080, 1920]\n"
          "        anchor: [0, 0]\n"
          "        pivot: [0, 0]\n"
          "        components: [{type: Image}]\n"
          "        children:\n"
          "          - name: Close\n"
          "            position: [400, 800, 0]\n"
          "            size: [300, 300]\n"
          "            anchor: [0, 0]\n"
          "            pivot: [0, 0]\n"
          "            components: [{type: Image}]\n",
          false);
  w.start("s");
  GameObject* window = w.world().findPath("Canvas/Window");
  ASSERT_NE(window, nullptr);
  auto hitAt = [&](float x, float y) {
    GameObject* hit = w.world().raycast(x, y);
    return hit ? hit->name() : std::string("nothing");
  };
  struct Step {
    Vec3 to;
    float seconds;
    int frames;
    float x, y;
    const char* hit;
  } steps[] = {
      {{3000, 0, 0}, 0.8f, 1, 540, 960, "Room"},    // closing: the window still covers the point, the tap goes through
      {{3000, 0, 0}, 0.8f, 0, 540, 960, "Room"},    // its child too: the whole window is leaving
      {{0, 0, 0}, 0.8f, 1, 1070, 10, "Window"},     // opening again: it takes the taps it covers
      {{-3000, 0, 0}, 0.8f, 60, 540, 960, "Room"},  // parked off screen: nothing of it is there
      {{0, 0, 0}, 0, 1, 500, 900, "Close"},         // parked on screen at once
  };
  for (const Step& st : steps) {
    w.world().tweens().moveLocal(window, st.to, st.seconds);
    for (int i = 0; i < st.frames; ++i) w.frame();
    EXPECT_EQ(hitAt(st.x, st.y), st.hit) << st.to.x << " after " << st.frames << " frames";
  }
  // Two moves: the one that ends last decides where it rests, and so whether it is leaving.
  w.world().tweens().moveLocal(window, Vec3{3000, 0, 0}, 0.8f);
  w.world().tweens().moveLocal(window, Vec3{0, 0, 0}, 0.2f);
  w.frame();
  EXPECT_EQ(hitAt(1070, 10), "Room");
  for (int i = 0; i < 60; ++i) w.frame();
  EXPECT_EQ(hitAt(1070, 10), "Room");
  EXPECT_NEAR(window->localPosition.x, 3000, 0.01);
}

// The hit test passes over a `clip` subtree when the tap is outside its
// rectangle, so in every scene of the game nothing under a clipped view may
// reach outside it (a hotspot sticking out would not take taps there).
TEST(Raycast, NothingOfTheGamesClippedViewsLiesOutsideThem) {
  struct : platform::LogSink {
    void write(platform::LogLevel, const std::string&) override {}
  } quiet;
  platform::HeadlessDevices devices(VESK_CONTENT_DIR, ":memory:", &quiet, platform::Resources(VESK_FLAG_DIR));
  Session session(devices.platform(), VESK_CONTENT_DIR);
  std::vector<std::string> scenes;
  std::vector<ContentError> errors;
  ASSERT_TRUE(session.scenes().readBuild(&scenes, &errors));
  int clipped = 0;
  for (const std::string& name : scenes) {
    std::string err;
    ASSERT_TRUE(session.world().loadSceneNow(name, &err)) << err;
    session.world().forEachObject([&](GameObject* view) {
      if (!view->rect.clip) return;
      ++clipped;
      GameObject::Bounds outer = view->canvasBounds(view->worldTransform());
      std::function<void(GameObject*)> check = [&](GameObject* o) {
        for (auto& ch : o->children()) {
          GameObject::Bounds b = ch->canvasBounds(ch->worldTransform());
          EXPECT_TRUE(b.x0 >= outer.x0 - 0.5f && b.y0 >= outer.y0 - 0.5f && b.x1 <= outer.x1 + 0.5f &&
                      b.y1 <= outer.y1 + 0.5f)
              << name << ": " << ch->path() << " reaches outside " << view->path();
          check(ch.get());
        }
      };
      check(view);
    });
  }
  EXPECT_GT(clipped, 200);  // the room's views and close-ups
}

}  // namespace
}  // namespace vesk
