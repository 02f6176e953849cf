/*
 * Turns SDL's event queue into the game's own input events, with positions in canvas units. poll()
 * drains the queue through handle(), which turns mouse and finger positions into output pixels and
 * passes them to pointer() for the step to the canvas. Mouse input uses pointer 0 and fingers use
 * numbers from 1 up, so the two never share a number. Button, finger and pause state lives in the
 * object between calls, so events must be handled in the order they arrived.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace vesk::platform::sdl {

SdlInput::SdlInput(InputOptions options) : options_(options) {}

// Sizes are asked for again on every call, so a resize takes effect with the next event. With a
// 540-wide window and a 1080-wide output the x factor is 2, and a mouse at x = 100 lands on output
// pixel 200. A window size of zero gives a factor of 1 instead of a division by zero.
CanvasMapping SdlInput::mapping(float* pixelsPerWindowX, float* pixelsPerWindowY) const {
  int ww = options_.windowWidth, wh = options_.windowHeight;
  int ow = options_.outputWidth, oh = options_.outputHeight;
  if (options_.window) SDL_GetWindowSize(options_.window, &ww, &wh);
  if (options_.renderer) SDL_GetRendererOutputSize(options_.renderer, &ow, &oh);
  // Mouse positions are in window coordinates; on a high-density display
  // the output has more pixels than the window has coordinates.
  *pixelsPerWindowX = ww > 0 ? float(ow) / float(ww) : 1.0f;
  *pixelsPerWindowY = wh > 0 ? float(oh) / float(wh) : 1.0f;
  return CanvasMapping::fit(float(ow), float(oh), options_.canvasWidth, options_.canvasHeight);
}

void SdlInput::pointer(InputEvent::Type type, int id, float outputX, float outputY, std::vector<InputEvent>& out) {
  float sx, sy;
  CanvasMapping m = mapping(&sx, &sy);
  Vec2 c = m.toCanvas({outputX, outputY});
  InputEvent e;
  e.type = type;
  e.x = c.x;
  e.y = c.y;
  e.pointer = id;
  out.push_back(e);
}

// Returns 0 for an unknown finger when create is false; 0 can't be a finger's number because
// counting starts at 1. With 1 and 3 taken, a new finger gets 2.
int SdlInput::fingerSlot(int64_t finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  if (!create) return 0;
  int slot = 1;  // the lowest number no finger holds
  while (std::any_of(fingers_.begin(), fingers_.end(), [slot](const auto& f) { return f.second == slot; })) ++slot;
  fingers_[finger] = slot;
  return slot;
}

// The caller must read paused() before changing a flag. If the window is minimised and then loses
// focus, only the first change sends Pause, and Resume waits until both are undone.
void SdlInput::updatePause(bool wasPaused, std::vector<InputEvent>& out) {
  bool now = paused();
  if (now == wasPaused) return;
  InputEvent e;
  e.type = now ? InputEvent::Type::Pause : InputEvent::Type::Resume;
  out.push_back(e);
}

void SdlInput::toggleFullscreen() {
  if (!options_.window) return;
  // The desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test recognises
  // both kinds of fullscreen.
  bool full = SDL_GetWindowFlags(options_.window) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(options_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlInput::handle(const SDL_Event& ev, std::vector<InputEvent>& out) {
  using T = InputEvent::Type;
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      // A release without a press (pressed outside the window) is dropped. A
      // press while the button seems down is a new click whose release was
      // never seen (let go outside the window, or lost while the window had
      // no focus): it goes on, and replaces the old press.
      if (!down && !mouseDown_) break;
      mouseDown_ = down;
      float sx, sy;
      mapping(&sx, &sy);
      pointer(down ? T::PointerDown : T::PointerUp, 0, ev.button.x * sx, ev.button.y * sy, out);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      mouseX_ = ev.motion.x, mouseY_ = ev.motion.y;  // where the wheel turns
      // Hovering stops here, after the position is stored, so the wheel works with no button held.
      if (!mouseDown_) break;
      float sx, sy;
      mapping(&sx, &sy);
      pointer(T::PointerMove, 0, ev.motion.x * sx, ev.motion.y * sy, out);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
      float steps = ev.wheel.preciseY;
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      if (steps == 0) break;
      float sx, sy;
      mapping(&sx, &sy);
      pointer(T::Wheel, 0, float(mouseX_) * sx, float(mouseY_) * sy, out);
      // pointer() has just appended one event, so back() is the wheel event.
      out.back().wheel = steps;
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int id = fingerSlot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (id == 0) break;  // a finger we never saw go down
      T type = ev.type == SDL_FINGERDOWN ? T::PointerDown : ev.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
      int ow = options_.outputWidth, oh = options_.outputHeight;
      if (options_.renderer) SDL_GetRendererOutputSize(options_.renderer, &ow, &oh);
      // SDL gives finger positions as fractions from 0 to 1, so they are scaled by the output
      // size, not by mapping()'s factors: 0.5 of 1080 is 540.
      pointer(type, id, ev.tfinger.x * float(ow), ev.tfinger.y * float(oh), out);
      // Erased only after the release is reported; the number is then free for the next finger.
      if (ev.type == SDL_FINGERUP) fingers_.erase(ev.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN: {
      // Holding a key down gives one Back or one fullscreen switch, not a stream of them.
      if (ev.key.repeat) break;
      SDL_Keycode k = ev.key.keysym.sym;
      if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
        InputEvent e;
        e.type = T::Back;
        out.push_back(e);
      } else if (k == SDLK_F11) {
        toggleFullscreen();
      }
      break;
    }
    case SDL_WINDOWEVENT: {
      bool was = paused();
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        default: break;
      }
      updatePause(was, out);
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
      bool was = paused();
      background_ = ev.type == SDL_APP_WILLENTERBACKGROUND;
      updatePause(was, out);
      break;
    }
    case SDL_QUIT:
    case SDL_APP_TERMINATING: {
      InputEvent e;
      e.type = T::Quit;
      out.push_back(e);
      break;
    }
    default: break;
  }
}

// Appends to out without clearing it, so events already there stay in front.
void SdlInput::poll(std::vector<InputEvent>& out) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) handle(ev, out);
}

}  // namespace vesk::platform::sdl
