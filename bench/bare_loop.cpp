// The floor for a frame: an SDL loop that draws one full-window picture per
// frame and presents it, with the same renderer settings as the game.
//   vesk_bare_loop PICTURE.png FRAMES
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: vesk_bare_loop PICTURE FRAMES\n");
    return 2;
  }
  int frames = std::atoi(argv[2]);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
  SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* t = IMG_LoadTexture(r, argv[1]);
  if (!t) return 1;
  std::clock_t start = std::clock();
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderPresent(r);
  }
  double cpu = double(std::clock() - start) / CLOCKS_PER_SEC;
  std::printf("%.3f\n", cpu * 1000.0 / frames);
  SDL_Quit();
  return 0;
}
