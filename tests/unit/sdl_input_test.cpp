// SDL events turned into the game's input, fed in by hand (no window needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/sdl_input.h"

namespace vesk::platform::sdl {
namespace {

using Type = InputEvent::Type;

// The zeroed event leaves every field not set here at 0. A `which` of 0 stands for a real mouse; a
// test passes SDL_TOUCH_MOUSEID to imitate a click SDL makes up from a touch.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The motion's button mask stays 0 even in tests where the button is held, so a PointerMove can
// only come from a press that the same SdlInput handled earlier.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the surface, 0 to 1, not as pixels. The default touch
// id 1 is an ordinary device, unlike SDL_MOUSE_TOUCHID, which marks touches made up from the
// mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Builds key presses only. A nonzero `repeat` marks the repeats the system sends while a key is
// held.
SDL_Event key(SDL_Keycode k, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// The window size is the space mouse coordinates arrive in, the output size is in real pixels;
// they differ on high-density displays.
InputOptions sizes(int windowW, int windowH, int outW, int outH) {
  InputOptions o;
  o.windowWidth = windowW;
  o.windowHeight = windowH;
  o.outputWidth = outW;
  o.outputHeight = outH;
  return o;
}

// Hands the events in order to one SdlInput, which carries presses, finger numbers and the mouse
// position from one event to the next, so the order of the list matters. What comes out is
// collected in one vector, and events that give nothing leave no gap in it.
std::vector<InputEvent> feed(SdlInput& in, std::initializer_list<SDL_Event> events) {
  std::vector<InputEvent> out;
  for (const SDL_Event& e : events) in.handle(e, out);
  return out;
}

// Positions are in canvas units, 1080 x 1920, and may be off by a hundredth for float rounding.
void expectPointer(const InputEvent& e, Type type, int pointer, float x, float y) {
  EXPECT_EQ(e.type, type);
  EXPECT_EQ(e.pointer, pointer);
  EXPECT_NEAR(e.x, x, 0.01f);
  EXPECT_NEAR(e.y, y, 0.01f);
}

TEST(SdlInput, MouseClickOnAHighDensityWindowMapsToTheCanvas) {
  // 540 x 960 window coordinates, 1080 x 1920 pixels.
  SdlInput in(sizes(540, 960, 1080, 1920));
  // The output is twice the window and exactly the canvas, so each coordinate doubles: 270, 480
  // becomes 540, 960, and the far corner 540, 960 becomes 1080, 1920.
  auto out = feed(in, {mouseButton(true, 270, 480), mouseMotion(10, 20), mouseButton(false, 540, 960)});
  ASSERT_EQ(out.size(), 3u);
  expectPointer(out[0], Type::PointerDown, 0, 540, 960);
  expectPointer(out[1], Type::PointerMove, 0, 20, 40);
  expectPointer(out[2], Type::PointerUp, 0, 1080, 1920);
}

TEST(SdlInput, PointsInTheBarsFallOutsideTheCanvas) {
  SdlInput in(sizes(1000, 1000, 1000, 1000));
  // The canvas is scaled by 1000 / 1920 and is 562.5 pixels wide, leaving a bar of 218.75 on each
  // side. A release at x = 100 lands at (100 - 218.75) * 1.92 = -228: it is passed on unclamped,
  // so a press is still ended in the bars.
  auto out = feed(in, {mouseButton(true, 500, 500), mouseButton(false, 100, 0)});
  ASSERT_EQ(out.size(), 2u);
  expectPointer(out[0], Type::PointerDown, 0, 540, 960);
  EXPECT_LT(out[1].x, 0);
  EXPECT_NEAR(out[1].y, 0, 0.01f);
}

TEST(SdlInput, MouseCountsOnlyItsOwnLeftButtonAndMovesOnlyWhileDown) {
  SdlInput in(sizes(540, 960, 540, 960));
  auto out = feed(in, {
                          mouseMotion(5, 5),                                     // hovering
                          mouseButton(true, 5, 5, SDL_BUTTON_RIGHT),             // other button
                          mouseButton(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // made up from a touch
                          mouseMotion(6, 6, SDL_TOUCH_MOUSEID),
                          mouseButton(false, 5, 5),                              // release without a press
                      });
  // The last release also shows that neither the right button nor the made-up press was taken as a
  // held pointer, or a PointerUp would come out.
  EXPECT_TRUE(out.empty());
}

// A release the window never saw (let go outside it) must not cost the next
// click: its press and its release both go on.
TEST(SdlInput, AClickAfterALostReleaseIsNotSwallowed) {
  SdlInput in(sizes(540, 960, 540, 960));
  auto out = feed(in, {mouseButton(true, 100, 100), mouseButton(true, 270, 480), mouseButton(false, 270, 480),
                       mouseButton(false, 270, 480)});
  // Four events give three: the second press goes on although the first was never released, and
  // the second release finds nothing held.
  ASSERT_EQ(out.size(), 3u);
  // (a 540 x 960 window shows the 1080 x 1920 canvas at half size)
  expectPointer(out[0], Type::PointerDown, 0, 200, 200);
  expectPointer(out[1], Type::PointerDown, 0, 540, 960);
  expectPointer(out[2], Type::PointerUp, 0, 540, 960);
}

TEST(SdlInput, FingersAreNumberedFromOneAndMapThroughTheOutputSize) {
  SdlInput in(sizes(540, 960, 1080, 1920));
  auto out = feed(in, {
                          finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
                          finger(SDL_FINGERDOWN, 12, 0.25f, 0.75f),
                          finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f),
                          finger(SDL_FINGERUP, 77, 0.5f, 0.25f),
                          finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f),  // takes the freed number 1
                          finger(SDL_FINGERUP, 12, 0.25f, 0.75f),
                          finger(SDL_FINGERMOTION, 999, 0.1f, 0.1f),  // never went down
                          finger(SDL_FINGERDOWN, 6, 0.1f, 0.1f, SDL_MOUSE_TOUCHID),  // made up from the mouse
                      });
  // The unknown finger 999 and the mouse-made touch give nothing, so eight events leave six.
  // Finger 77 gets 1 and finger 12 gets 2; when 77 lifts, finger 5 takes 1 while 12 keeps 2.
  // Number 0 is the mouse's. Fractions scale by the output: 0.25 * 1080 = 270, 0.75 * 1920 = 1440.
  ASSERT_EQ(out.size(), 6u);
  expectPointer(out[0], Type::PointerDown, 1, 540, 960);
  expectPointer(out[1], Type::PointerDown, 2, 270, 1440);
  expectPointer(out[2], Type::PointerMove, 1, 540, 480);
  expectPointer(out[3], Type::PointerUp, 1, 540, 480);
  expectPointer(out[4], Type::PointerDown, 1, 0, 0);
  expectPointer(out[5], Type::PointerUp, 2, 270, 1440);
}

TEST(SdlInput, KeysBackAndQuit) {
  SdlInput in(sizes(540, 960, 540, 960));
  auto out = feed(in, {key(SDLK_ESCAPE), key(SDLK_ESCAPE, 1), key(SDLK_AC_BACK), key(SDLK_F11), key(SDLK_a),
                       plain(SDL_QUIT)});
  // Escape and the phone's back key each give a Back; the repeated Escape, F11 and the letter give
  // nothing.
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, Type::Back);
  EXPECT_EQ(out[1].type, Type::Back);
  EXPECT_EQ(out[2].type, Type::Quit);
}

// The name becomes the suffix of the generated test's name, so it must be unique and hold only
// letters, digits and underscores.
struct PauseCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<Type> expected;
};

class SdlInputPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(SdlInputPause, OnePauseAndOneResumePerAbsence) {
  SdlInput in(sizes(540, 960, 540, 960));
  std::vector<InputEvent> out;
  for (const SDL_Event& e : GetParam().events) in.handle(e, out);
  std::vector<Type> got;
  for (const InputEvent& e : out) got.push_back(e.type);
  // Comparing the whole sequence catches a doubled Pause or Resume as well as a missing one, but
  // not which window event caused it.
  EXPECT_EQ(got, GetParam().expected);
}

// One absence can be announced by two events, in either order, and must still count once. A return
// with no absence before it gives nothing, and a second focus loss after a Resume pauses again.
INSTANTIATE_TEST_SUITE_P(
    Windows, SdlInputPause,
    ::testing::Values(
        PauseCase{"minimise_then_focus",
                  {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_LOST),
                   window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                  {Type::Pause, Type::Resume}},
        PauseCase{"focus_then_minimise",
                  {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
                   window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_RESTORED)},
                  {Type::Pause, Type::Resume}},
        PauseCase{"focus_only",
                  {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED),
                   window(SDL_WINDOWEVENT_FOCUS_LOST)},
                  {Type::Pause, Type::Resume, Type::Pause}},
        PauseCase{"restore_without_minimise", {window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {}},
        PauseCase{"phone_background",
                  {plain(SDL_APP_WILLENTERBACKGROUND), window(SDL_WINDOWEVENT_FOCUS_LOST),
                   window(SDL_WINDOWEVENT_FOCUS_GAINED), plain(SDL_APP_DIDENTERFOREGROUND)},
                  {Type::Pause, Type::Resume}}),
    [](const auto& info) { return std::string(info.param.name); });

// The whole-number field drops any fraction, so a turn of 0.5 would survive only in `preciseY`.
SDL_Event wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.which = which;
  e.wheel.y = static_cast<Sint32>(y);
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  return e;
}

// The wheel turns where the mouse is, whether or not a button is down; a
// flipped wheel (natural scrolling) counts the other way; touch pads that
// pretend to be a mouse and a sideways-only turn give nothing.
TEST(SdlInput, TheWheelTurnsOverTheMouseInSteps) {
  SdlInput in(sizes(540, 960, 1080, 1920));
  auto out = feed(in, {mouseMotion(100, 200), wheel(-2), wheel(1, SDL_MOUSEWHEEL_FLIPPED), wheel(0),
                       wheel(3, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)});
  // The hovering motion gives no event of its own, but its position is remembered and doubled to
  // 200, 400 for both turns. The flipped turn of 1 comes out as -1.
  ASSERT_EQ(out.size(), 2u);
  expectPointer(out[0], Type::Wheel, 0, 200, 400);
  EXPECT_FLOAT_EQ(out[0].wheel, -2);
  expectPointer(out[1], Type::Wheel, 0, 200, 400);
  EXPECT_FLOAT_EQ(out[1].wheel, -1);
}

}  // namespace
}  // namespace vesk::platform::sdl
