// The runtime's frame, lifecycle and scene loading, seen from components.
#include <gtest/gtest.h>

#include "core/fade_manager.h"
#include "core/flag_stores.h"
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

}  // namespace
}  // namespace vesk
