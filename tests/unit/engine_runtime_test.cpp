// Delayed calls, timed sequences, tweens, lifecycle moments and taps.
#include <gtest/gtest.h>

#include "engine/tween.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// A component that writes down what happens to it.
class Probe : public Component {
 public:
  std::vector<std::string> events;
  // Points at a vector owned by the test, which must still exist when the probe is destroyed. Null
  // means no copy is made.
  std::vector<std::string>* keepOnDestroy = nullptr;  // the events, copied out before the probe is freed
  std::vector<std::string>* stepsSeen = nullptr;      // the sequence's steps, also written outside the probe
  int ticks = 0;
  void Awake() override { events.push_back("awake"); }
  void OnEnable() override { events.push_back("enable"); }
  void OnDisable() override { events.push_back("disable"); }
  void Start() override { events.push_back("start"); }
  void Update() override { ++ticks; }
  void OnDestroy() override {
    events.push_back("destroy");
    // Copied after "destroy" is pushed, so the copy ends with the destroy moment itself. Reading
    // the probe's own events after this would touch freed memory.
    if (keepOnDestroy) *keepOnDestroy = events;
  }
  void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
  // The frame number in the entry lets a test check when a delayed call ran, not just that it ran.
  void Ping() { events.push_back("ping@" + std::to_string(world().frameCount())); }
  void note(const std::string& step) {
    events.push_back(step);
    if (stepsSeen) stepsSeen->push_back(step);
  }
  // Each note carries the frame it ran in. Started in frame f, the steps are stamped f, f+1, f+1
  // and f+2: EndOfFrame resumes within the same frame, while NextFrame moves on by one.
  Sequence Steps() {
    note("step0@" + std::to_string(world().frameCount()));
    co_await NextFrame{};
    note("step1@" + std::to_string(world().frameCount()));
    co_await EndOfFrame{};
    note("end@" + std::to_string(world().frameCount()));
    co_await NextFrame{};
    note("step2@" + std::to_string(world().frameCount()));
  }
};

// The registry is global to the process while this runs again for each test, so the static flag
// keeps Probe from being added twice. It must run before a scene naming Probe is loaded. The op
// name "Ping" is what Invoke looks up.
void registerProbe() {
  static bool done = false;
  if (done) return;
  done = true;
  TypeRegistry::global().add<Probe>("Probe").op("Ping", &Probe::Ping);
}

// Gives each test a freshly started scene with a probe on Holder and a bare Box to move or switch
// off. By the time the body runs, the probe has been through awake, enable, start and one Update.
class Runtime : public ::testing::Test {
 protected:
  void SetUp() override {
    registerProbe();
    w.scene("s",
            "objects:\n"
            "  - name: Holder\n"
            "    components: [{type: Probe}]\n"
            "  - name: Box\n"
            "    size: [100, 100]\n"
            "    anchor: [0, 0]\n"
            "    pivot: [0, 0]\n",
            false);
    w.start("s");
    probe = w.find("Holder")->GetComponent<Probe>();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use probe without
    // checking it.
    ASSERT_NE(probe, nullptr);
  }
  WorldFixture w;
  // Borrowed from the world, which frees it. After a test destroys the probe or Holder and runs a
  // frame, this pointer must not be followed.
  Probe* probe = nullptr;
};

// Switching the object off stops Update and adds "disable". Switching it back on adds only
// "enable", because awake and start happen once in a component's life.
TEST_F(Runtime, MomentsInOrder) {
  EXPECT_EQ(probe->events, (std::vector<std::string>{"awake", "enable", "start"}));
  EXPECT_EQ(probe->ticks, 1);
  w.find("Holder")->SetActive(false);
  w.frame();
  EXPECT_EQ(probe->ticks, 1);
  w.find("Holder")->SetActive(true);
  w.session->frame({{platform::InputEvent::Type::Pause}});
  w.session->frame({{platform::InputEvent::Type::Resume}});
  EXPECT_EQ(probe->events, (std::vector<std::string>{"awake", "enable", "start", "disable", "enable", "pause",
                                                      "resume"}));
}

// At 0.5 s a frame, a delay of 1.0 s takes two frames, so the ping is stamped now + 2. The second
// half destroys the probe while a call is still pending.
TEST_F(Runtime, DelayedCallsComeDueAndDieWithTheirComponent) {
  w.world().setDeltaTime(0.5f);
  long long now = w.world().frameCount();
  probe->Invoke("Ping", 1.0f);
  EXPECT_TRUE(probe->IsInvoking("Ping"));
  w.frames(3);
  EXPECT_EQ(probe->events.back(), "ping@" + std::to_string(now + 2));
  EXPECT_FALSE(probe->IsInvoking("Ping"));

  probe->Invoke("Ping", 1.0f);
  size_t before = probe->events.size();
  std::vector<std::string> last;
  // The vector is local, so the probe has to be freed before the test returns. The four frames
  // below see to that, and their 2 s also run well past the 1.0 s delay, when a surviving call
  // would have added a ping.
  probe->keepOnDestroy = &last;
  w.world().Destroy(probe);
  probe = nullptr;  // freed at the end of the frame
  w.frames(4);
  // Only the destroy moment was added: the delayed call died with it.
  ASSERT_EQ(last.size(), before + 2);  // disable + destroy
  EXPECT_EQ(last.back(), "destroy");
}

// The checks are that the frames after the bad name still run and that nothing stays pending under
// it.
TEST_F(Runtime, InvokeOfAnUnknownOperationIsLoggedNotFatal) {
  probe->Invoke("NoSuchStep", 0.1f);
  w.frames(2);
  EXPECT_FALSE(probe->IsInvoking("NoSuchStep"));
}

TEST_F(Runtime, SequencesRunOneStepPerFrame) {
  long long f = w.world().frameCount();
  // Started from inside the frame, so step0 runs at once and is stamped f. Two more frames carry
  // the sequence to its end.
  w.frame([&] { probe->StartCoroutine(probe->Steps()); });
  w.frames(2);
  auto at = [&](const char* s, long long n) { return std::string(s) + "@" + std::to_string(n); };
  std::vector<std::string> want = {at("step0", f), at("step1", f + 1), at("end", f + 1), at("step2", f + 2)};
  // Only the last four entries belong to the sequence; those before them are the lifecycle moments
  // from SetUp.
  std::vector<std::string> got(probe->events.end() - 4, probe->events.end());
  EXPECT_EQ(got, want);
}

// The steps are read from a vector outside the probe, since the probe is gone by the time they are
// checked. The object is destroyed while the sequence waits on its first NextFrame.
TEST_F(Runtime, SequencesStopWhenTheirObjectGoes) {
  std::vector<std::string> seen;
  probe->stepsSeen = &seen;
  long long f = w.world().frameCount();
  w.frame([&] { probe->StartCoroutine(probe->Steps()); });
  w.world().Destroy(w.find("Holder"));
  w.frames(3);
  // Only the step before the object went ran (the sanitizers would also see a step on the freed probe).
  EXPECT_EQ(seen, std::vector<std::string>{"step0@" + std::to_string(f)});
}

TEST_F(Runtime, TweensOutQuadAndTheLastToEndDecides) {
  GameObject* box = w.find("Box");
  w.world().setDeltaTime(0.25f);
  w.world().tweens().moveLocal(box, Vec3{100, 0, 0}, 1.0f);
  w.frame();
  // A quarter of the way through, out-quad gives 1 - 0.75 * 0.75 = 0.4375, so x is about 43.75.
  EXPECT_NEAR(box->localPosition.x, 100 * applyEase(Ease::OutQuad, 0.25f), 1e-3);
  // A second move while the first runs: both advance, the longer one ends last.
  w.world().tweens().moveLocal(box, Vec3{0, 50, 0}, 2.0f);
  // Twelve frames of 0.25 s make 3 s, enough for the 0.75 s left of the first move and the 2 s of
  // the second. The second finishes last, so its target (0, 50) stands, and finished tweens leave
  // the list.
  w.frames(12);
  EXPECT_NEAR(box->localPosition.x, 0, 1e-3);
  EXPECT_NEAR(box->localPosition.y, 50, 1e-3);
  EXPECT_EQ(w.world().tweens().count(), 0u);
  // Duration 0 lands at the next update.
  w.world().tweens().moveLocal(box, Vec3{7, 8, 0}, 0);
  EXPECT_NEAR(box->localPosition.x, 0, 1e-3);
  w.frame();
  EXPECT_NEAR(box->localPosition.x, 7, 1e-3);
}

// Find skips an inactive object while findAny still returns it. FindObjectOfType also passes over
// a component that is disabled on an active object.
TEST_F(Runtime, FindsRespectActiveStates) {
  EXPECT_EQ(w.world().Find("Box"), w.find("Box"));
  w.find("Box")->SetActive(false);
  EXPECT_EQ(w.world().Find("Box"), nullptr);
  EXPECT_NE(w.world().findAny("Box"), nullptr);
  EXPECT_EQ(w.world().FindObjectOfType<Probe>(), probe);
  probe->setEnabled(false);
  EXPECT_EQ(w.world().FindObjectOfType<Probe>(), nullptr);
}

// The first probe in hierarchy order (parents before children, earlier
// siblings first); with activeOnly, none under an object that is switched off
// however deep, and none that is disabled; destroyed ones never.
TEST(FindComponent, FirstInHierarchyOrderPassingTheStates) {
  registerProbe();
  WorldFixture w;
  w.scene("s",
          "objects:\n"
          "  - name: Off\n"
          "    active: false\n"
          "    children:\n"
          "      - name: Deep\n"
          "        children:\n"
          "          - name: DeepProbe\n"
          "            components: [{type: Probe}]\n"
          "  - name: Outer\n"
          "    children:\n"
          "      - name: Inner\n"
          "        components: [{type: Probe}]\n"
          "    components: [{type: Probe}]\n"
          "  - name: Last\n"
          "    components: [{type: Probe}]\n",
          false);
  w.start("s");
  const TypeInfo* type = TypeRegistry::global().typeOf<Probe>();
  auto probeOf = [&](const char* name) { return w.find(name)->GetComponent<Probe>(); };
  // Turns a null result into "none", so a search that finds nothing can be compared like the
  // others.
  auto nameOf = [](Component* c) { return c ? c->gameObject()->name() : std::string("none"); };
  EXPECT_EQ(nameOf(w.world().findComponent(type, false)), "DeepProbe");
  // Outer comes before Inner although the scene text lists its children ahead of its components:
  // the order follows the hierarchy, not the file.
  EXPECT_EQ(nameOf(w.world().findComponent(type, true)), "Outer");
  // Disabling a component hides that one only, so the search goes on to the child. Switching the
  // Outer object off below hides Inner too.
  probeOf("Outer")->setEnabled(false);
  EXPECT_EQ(nameOf(w.world().findComponent(type, true)), "Inner");
  w.find("Outer")->SetActive(false);
  EXPECT_EQ(nameOf(w.world().findComponent(type, true)), "Last");
  w.find("Off")->SetActive(true);
  EXPECT_EQ(nameOf(w.world().findComponent(type, true)), "DeepProbe");
  // No frame runs between these calls and the searches, so destroyed components must drop out at
  // once, before they are freed. Outer is still switched off, which leaves no active probe, but
  // the search that ignores states finds it.
  w.world().Destroy(probeOf("DeepProbe"));
  w.world().Destroy(w.find("Last"));
  EXPECT_EQ(nameOf(w.world().findComponent(type, true)), "none");
  EXPECT_EQ(nameOf(w.world().findComponent(type, false)), "Outer");
}

// The references must read empty right after Destroy, while the memory may still be there. The
// closing frame then lets the destruction finish with both references alive.
TEST_F(Runtime, DestroyedReferencesReadEmpty) {
  Ref<Probe> ref(probe);
  Ref<GameObject> obj(w.find("Holder"));
  w.world().Destroy(w.find("Holder"));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(obj);
  w.frame();
}

}  // namespace
}  // namespace vesk
