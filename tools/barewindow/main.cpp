// The web build's yardstick: the bare SDL program, built against the same SDL library as the
// game, that opens a window and presents one cleared frame. The browser test measures its
// download and first frame beside the game's.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::printf("barewindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                          SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        std::printf("barewindow: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 201, 210, 246, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("barewindow: first frame presented\n");
    return 0;
}
