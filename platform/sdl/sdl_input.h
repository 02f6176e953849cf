// The player's input from SDL events, in canvas units.
//
// Taps come from SDL's finger events and from the left mouse button; the mouse
// events SDL makes up from touches (and the touches it makes up from the
// mouse) are ignored, so one tap is never reported twice. A pointer only
// moves while it is down, as a finger does. Escape and the Android back key
// are Back; the mouse wheel turns over the point the mouse last moved to; minimising, losing focus or going to the background pauses, and
// the game resumes once none of them holds any more. F11 toggles fullscreen.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/canvas_mapping.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace vesk::platform::sdl {

struct InputOptions {
  SDL_Window* window = nullptr;      // for mouse coordinates and fullscreen
  SDL_Renderer* renderer = nullptr;  // its output size is what the canvas is fitted to
  // Without a window or renderer (tests): the sizes to map with.
  int windowWidth = 540, windowHeight = 960;
  int outputWidth = 540, outputHeight = 960;
  float canvasWidth = kCanvasWidth, canvasHeight = kCanvasHeight;
};

class SdlInput : public Input {
 public:
  explicit SdlInput(InputOptions options);

  void poll(std::vector<InputEvent>& out) override;
  // Translates one event (poll() calls it for each pending event).
  void handle(const SDL_Event& event, std::vector<InputEvent>& out);

  bool paused() const { return minimised_ || !focused_ || background_; }

 private:
  CanvasMapping mapping(float* pixelsPerWindowX, float* pixelsPerWindowY) const;
  void pointer(InputEvent::Type type, int id, float outputX, float outputY, std::vector<InputEvent>& out);
  void updatePause(bool wasPaused, std::vector<InputEvent>& out);
  int fingerSlot(int64_t finger, bool create);
  void toggleFullscreen();

  int mouseX_ = 0, mouseY_ = 0;  // window coordinates of the mouse
  InputOptions options_;
  bool mouseDown_ = false;
  std::map<int64_t, int> fingers_;  // SDL finger id -> our pointer number (1, 2, ...)
  bool minimised_ = false, focused_ = true, background_ = false;
};

}  // namespace vesk::platform::sdl
